// What the data-object tests share: a history manager of this process (its
// windows deliver on the test thread while it pumps) handed a real quote
// server logged on to the test quote feed on loopback; data objects made
// as the manager makes them, whose reply the test stands in for (Put: the
// records a reply would have given, the object then ready for updates); and
// a notify sink that records each event with the object's newest record as
// the handler saw it.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "CLock.h"
#include "CZorHistApp.h"
#include "CZorHistDayBar.h"
#include "CZorHistMgr.h"
#include "CZorHistMinBar.h"
#include "CZorHistTick.h"
#include "com/atlbase.h"
#include "testservers/quote_feed.h"
#include "testservers/recorder.h"
#include <zortest/com_fake.h>
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>

namespace histtest {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

// Pumps the calling thread's messages until done() holds or the time is up,
// looking again every poll for what no message announces.
bool PumpUntil(const std::function<bool()>& done, milliseconds timeout = kWait,
               milliseconds poll = milliseconds::max());

// A data object whose reply the test gives.
template <class T>
class Probe : public T {
 public:
  template <class Record>
  void Put(std::vector<Record> records) {
    {
      CLock lock(this->HistLock(), TRUE);
      this->m_records = std::move(records);
      this->SetHasData();
      this->ShowAllRecords();
    }
    this->SetReadyForUpdates();
  }
  // The records stored, shown to the client or not yet.
  LONG Stored() {
    CLock lock(this->HistLock(), TRUE);
    return this->RecordCount();
  }
};

struct Delivery {
  LONG requestId = 0;
  bool error = false;
  LONG code = 0;  // the event or the error
  LONG count = 0;
  double close = 0;  // of the newest record (bars), its price (ticks)
  DWORD thread = 0;
};

class NotifySink final : public zortest::UnknownFake<IZorHistNotify> {
 public:
  NotifySink() : UnknownFake(zortest::FakeLife::kOwnedByTest, {IID_IZorHistNotify}) {}
  HRESULT OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) override;
  HRESULT OnError(LONG requestId, IDispatch* hist, enumHistErrorType err) override;

  size_t Count(LONG code) const {
    return deliveries.count([code](const Delivery& d) { return !d.error && d.code == code; });
  }

  testservers::Recorder<Delivery> deliveries;
  std::function<void()> onData;  // runs inside OnDataEvent
};

class HistDataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object of the manager's, its notify interface the sink.
  template <class T>
  CComPtr<CComObject<Probe<T>>> Make() {
    CComObject<Probe<T>>* object = nullptr;
    EXPECT_EQ(CComObject<Probe<T>>::CreateInstance(&object), S_OK);
    CComPtr<CComObject<Probe<T>>> held(object);
    held->SetParent(static_cast<CZorHistMgr*>(mgr.p));
    held->SetNotifyInterface(&sink);
    return held;
  }
  // A print of the quote feed, on its way to the subscribers.
  void Print(const std::string& symbol, double price, int32_t size, double time, int32_t condition = 0);

  zortest::TempDir dir;
  std::unique_ptr<testservers::QuoteFeed> feed;
  NotifySink sink;  // outlives the objects that call it
  CComPtr<IZorQuotes> quotes;
  CComPtr<IZorHistMgr> mgr;
};

}  // namespace histtest
