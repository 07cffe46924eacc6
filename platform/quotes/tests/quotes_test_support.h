// What the quote server tests share: the module registered into the test's
// own registry, the test feed on a loopback port, a host's event sink and a
// subscriber's notify sink that record what reaches them and on which
// thread, a scripted peer for what the test feed will not do, and a pump for
// threads in a single-threaded apartment.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "com/atlbase.h"
#include "com/atlconnect.h"
#include "idl/zorquotes.h"
#include <zortest/com_fake.h>
#include <zortest/pump_until.h>
#include <zortest/temp_dir.h>
#include "testservers/quote_feed.h"
#include "testservers/recorder.h"
#include "win/thread.h"

namespace quotestest {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

// Pumps the calling thread's messages until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, milliseconds timeout = kWait);

struct Event {
  DISPID dispid = 0;
  LONG error = 0;
  enumConnectionState state = csNotConnected;  // asked inside the handler
  DWORD thread = 0;
};

// The host's receiver of _IZorQuotesEvents.
class EventSink final : public zortest::DispatchFake<IDispatch> {
 public:
  explicit EventSink(IZorQuotes* quotes)
      : DispatchFake(zortest::FakeLife::kOwnedByTest, {IID_IDispatch, DIID__IZorQuotesEvents}), m_quotes(quotes) {}
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

  std::optional<Event> WaitFor(DISPID dispid, size_t n = 1, milliseconds timeout = kWait) const {
    return events.waitFor([dispid](const Event& e) { return e.dispid == dispid; }, n, timeout);
  }
  size_t Count(DISPID dispid) const {
    return events.count([dispid](const Event& e) { return e.dispid == dispid; });
  }

  testservers::Recorder<Event> events;

 private:
  IZorQuotes* m_quotes;
};

struct Quote {
  std::string symbol, market;
  double last = 0, bid = 0, ask = 0, close = 0, high = 0, low = 0, open = 0, strike = 0, borrow = 0;
  LONG bidSize = 0, askSize = 0, lastSize = 0, volume = 0, flags = 0, expMonth = 0, expYear = 0, tick = 0;
  DATE time = 0;
  bool symbolNull = true;
  DWORD thread = 0;
};
Quote ReadQuote(const QUOTERECORD& r);

struct Print {
  std::string symbol, market;
  double price = 0;
  LONG size = 0, condition = 0, type = 0, status = 0, conditionEx = 0;
  DATE time = 0;
  DWORD thread = 0;
};

struct Depth {
  std::string symbol;
  double price = 0;
  LONG size = 0;
  enumMarketSide side = msBid;
  DWORD thread = 0;
};

// A subscriber. Counts its references; may run a hook inside OnQuoteData.
class NotifySink : public zortest::UnknownFake<IZorQuotesNotify> {
 public:
  NotifySink() : UnknownFake(zortest::FakeLife::kOwnedByTest, {IID_IZorQuotesNotify}) {}
  HRESULT OnQuoteData(QUOTERECORD* record) override;
  HRESULT OnLevel2Data(LEVEL2RECORD* record) override;
  HRESULT OnTSData(TSRECORD* record) override;
  HRESULT OnOptionsData(OPTIONSRECORD*) override { return E_NOTIMPL; }

  std::optional<Quote> WaitQuote(const std::string& symbol, size_t n = 1, milliseconds timeout = kWait) const {
    return quotes.waitFor([&](const Quote& q) { return q.symbol == symbol; }, n, timeout);
  }

  testservers::Recorder<Quote> quotes;
  testservers::Recorder<Print> prints;
  testservers::Recorder<Depth> depths;
  std::function<void(const Quote&)> onQuote;
};

// A sink that aggregates the free-threaded marshaler: called on any thread.
class FreeThreadedSink final : public NotifySink {
 public:
  FreeThreadedSink();
  ~FreeThreadedSink();
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 private:
  IUnknown* m_ftm = nullptr;
};

// A one-connection feed peer the test drives line by line.
class ScriptedPeer {
 public:
  ScriptedPeer();
  ~ScriptedPeer();
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
  bool Accept(milliseconds timeout = kWait);
  // The next line without its "\n"; nullopt on time-out or close.
  std::optional<std::string> ReadLine(milliseconds timeout = kWait);
  bool Write(const std::string& bytes);
  // True once the other side has closed.
  bool WaitClosed(milliseconds timeout = kWait);

 private:
  int m_listen = -1, m_conn = -1;
  uint16_t m_port = 0;
  std::string m_buffer;
};

inline testservers::QuoteRecord Ibm() {
  testservers::QuoteRecord q;
  q.symbol = "IBM";
  q.market = "NYSE";
  q.last = 101.25;
  q.bid = 101.2;
  q.ask = 101.3;
  q.close = 100;
  q.high = 102;
  q.low = 99.5;
  q.open = 100.1;
  q.bidSize = 300;
  q.askSize = 500;
  q.lastSize = 100;
  q.volume = 120000;
  q.flags = 2;
  q.time = 1700000000.5;
  return q;
}

// Registers the module into a fresh registry, runs the test feed (user
// "demo", password "secret") and creates one quote server in the
// multi-threaded apartment with the host's event sink advised.
class QuotesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Address, user "demo" and the given password, then Connect.
  void ConnectTo(const std::string& address, const char* password = "secret");
  void ConnectAndLogOn();
  testservers::QuoteFeedOptions FeedOptions() const;

  zortest::TempDir dir;
  std::unique_ptr<testservers::QuoteFeed> feed;
  // Declared before the quote server, so that they outlive its references.
  NotifySink sink, other;
  CComPtr<IZorQuotes> quotes;
  std::unique_ptr<EventSink> events;
  DWORD cookie = 0;
};

}  // namespace quotestest
