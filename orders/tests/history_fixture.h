// A real order client with its real accounts and order histories; its
// loading window, administrative channel, local API, alerts, positions and
// (unless a test wants the real ones) open orders are recording doubles. The test thread stands in for the queue
// thread (the client's own is stopped): each message handed to Process is
// dispatched there and then. OnHistoryAdded lands in the journal as
// "OnHistoryAdded <order number> <event>", OnAccountLoaded as
// "OnAccountLoaded <key>".
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "win/timer_clock.h"

namespace historytest {

using dispatchtest::Journal;

// A message from its native text ("E|1012=A:B:C:1;1010=ORD1").
inline ZORMessage Msg(const std::string& native) {
  std::string text = native + "\n";
  return ZORMessage(text.c_str(), -1);
}

inline std::string Str(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(BSTR*)) {
  CComBSTR text;
  EXPECT_EQ((h->*get)(&text), S_OK);
  return text.ToUtf8();
}
inline LONG Long(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(LONG*)) {
  LONG v = -12345;
  EXPECT_EQ((h->*get)(&v), S_OK);
  return v;
}
inline double Dbl(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(double*)) {
  double v = -12345;
  EXPECT_EQ((h->*get)(&v), S_OK);
  return v;
}

class HistoryEvents : public OrderClientEvents {
 public:
  explicit HistoryEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnHistoryAdded(IZorOrderHistory* h) override {
    m_journal.Add("OnHistoryAdded " + Str(h, &IZorOrderHistory::get_OrderNumber) + " " +
                  Str(h, &IZorOrderHistory::get_Event));
    if (onHistory) onHistory(h);
  }
  void OrderClient_OnAccountLoaded(IZorAccount* a) override {
    CComBSTR key;
    if (a) a->get_SemiDelimited(&key);
    m_journal.Add("OnAccountLoaded " + key.ToUtf8());
  }
  // Run inside each history event, on the firing thread.
  std::function<void(IZorOrderHistory*)> onHistory;

 private:
  Journal& m_journal;

 public:
  COrdersSink2<HistoryEvents> sink;
};

class HistoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    SetTimerClock(clock);
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    theApp.EndProcessMessages();
    TradingState& t = client->Trading();
    if (!realOpenOrders) t.openOrders = &state;
    t.positions = &state;
    t.loading = &state;
    t.admin = &state;
    t.api = &state;
    t.alerts = &state;
    ASSERT_EQ(client->get_OrderHistories(&histories), S_OK);
    ASSERT_TRUE(histories);
    ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    histories.Release();
    accounts.Release();
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);  // what the stopped queue thread's quit would do
    const TradingState defaults;
    TradingState& t = client->Trading();
    if (!realOpenOrders) t.openOrders = defaults.openOrders;
    t.positions = defaults.positions;
    t.loading = defaults.loading;
    t.admin = defaults.admin;
    t.api = defaults.api;
    t.alerts = defaults.alerts;
    client->Release();
    SetTimerClock(nullptr);
    CoUninitialize();
  }

  void Process(const std::string& native) {
    ZORMessage msg = Msg(native);
    client->ProcessMessage(msg);
  }

  // An account from its balance message (key with ':'), loaded unless asked
  // otherwise; the journal starts empty afterwards.
  void AddAccount(const std::string& key, bool load = true) {
    Process("B|1012=" + key + ";5004=10000;127=1");
    if (load) {
      Process("0|9992=9964;1012=" + key);
      Process("M|1012=" + key + ";1011=END");
    }
    journal.Take();
  }

  LONG Count() {
    LONG count = -1;
    EXPECT_EQ(histories->get_Count(&count), S_OK);
    return count;
  }
  CComPtr<IZorOrderHistory> Item(LONG index) {
    CComPtr<IZorOrderHistory> item;
    EXPECT_EQ(histories->get_Item(index, &item), S_OK);
    return item;
  }
  CComPtr<IZorOrderHistory> Last() { return Item(Count() - 1); }

  bool realOpenOrders = false;  // set before SetUp
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  Journal journal;
  dispatchtest::RecordingState state{journal};
  HistoryEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CComPtr<IZorOrderHistories> histories;
  CComPtr<IZorAccounts> accounts;
};

}  // namespace historytest
