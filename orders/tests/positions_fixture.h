// A real order client with its real accounts and positions; its loading
// window, administrative channel, local API, alerts, open orders and
// histories are recording doubles. The test thread stands in for the queue
// thread (the client's own is stopped): each message handed to Process is
// dispatched there and then. Position and balance events land in the
// journal as lines ("OnPositionAdded A;B;C;1 IBM 100").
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

namespace positionstest {

using dispatchtest::Journal;

// A message from its native text ("F|1012=A:B:C:1;1003=IBM").
inline ZORMessage Msg(const std::string& native) {
  std::string text = native + "\n";
  return ZORMessage(text.c_str(), -1);
}

inline std::string KeyOf(IZorAccount* account) {
  CComBSTR key;
  if (account) account->get_SemiDelimited(&key);
  return account ? key.ToUtf8() : "(none)";
}

inline std::string Describe(IZorPosition* position) {
  CComPtr<IZorAccount> account;
  CComBSTR symbol;
  LONG aggregate = 0;
  position->get_Account(&account);
  position->get_Symbol(&symbol);
  position->get_AggregatePosition(&aggregate);
  return KeyOf(account) + " " + symbol.ToUtf8() + " " + std::to_string(aggregate);
}

class PositionEvents : public OrderClientEvents {
 public:
  explicit PositionEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnPositionAdded(IZorPosition* p) override {
    m_journal.Add("OnPositionAdded " + Describe(p));
    if (onPosition) onPosition(p);
  }
  void OrderClient_OnPositionUpdated(IZorPosition* p) override {
    m_journal.Add("OnPositionUpdated " + Describe(p));
    if (onPosition) onPosition(p);
  }
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override {
    m_journal.Add("OnBalanceUpdate " + KeyOf(a));
    if (onBalance) onBalance(a);
  }

  // Run inside each position or balance event, on the firing thread.
  std::function<void(IZorPosition*)> onPosition;
  std::function<void(IZorAccount*)> onBalance;

 private:
  Journal& m_journal;

 public:
  COrdersSink2<PositionEvents> sink;
};

class PositionsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    SetTimerClock(clock);
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    theApp.EndProcessMessages();
    TradingState& t = client->Trading();
    t.openOrders = &state;
    t.histories = &state;
    t.loading = &state;
    t.admin = &state;
    t.api = &state;
    t.alerts = &state;
    ASSERT_EQ(client->get_Positions(&positions), S_OK);
    ASSERT_TRUE(positions);
    ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    positions.Release();
    accounts.Release();
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);  // what the stopped queue thread's quit would do
    const TradingState defaults;
    TradingState& t = client->Trading();
    t.openOrders = defaults.openOrders;
    t.histories = defaults.histories;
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
  void Process(ZORMessage msg) { client->ProcessMessage(msg); }

  // An account from its balance message (key with ':'), loaded unless
  // asked otherwise; the journal starts empty afterwards.
  CComPtr<IZorAccount> AddAccount(const std::string& key, const std::string& fields = "5004=10000;127=1",
                                  bool load = true) {
    Process("B|1012=" + key + ";" + fields);
    if (load) {
      Process("0|9992=9964;1012=" + key);
      Process("M|1012=" + key + ";1011=END");
    }
    journal.Take();
    return Account(key);
  }
  CComPtr<IZorAccount> Account(std::string key) {
    for (char& c : key)
      if (c == ':') c = ';';
    CComPtr<IZorAccount> found;
    CComBSTR bstr(key.c_str());
    accounts->FindBySemiDelimited(bstr, &found);
    return found;
  }
  CComPtr<IZorPosition> Find(IZorAccount* account, const char* symbol) {
    CComPtr<IZorPosition> found;
    CComBSTR bstr(symbol);
    EXPECT_EQ(positions->Find(account, bstr, &found), S_OK);
    return found;
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  Journal journal;
  dispatchtest::RecordingState state{journal};
  PositionEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CComPtr<IZorPositions> positions;
  CComPtr<IZorAccounts> accounts;
};

}  // namespace positionstest
