// The base of the fixtures that drive a real order client with recording
// doubles in its trading state: the test thread stands in for the queue
// thread (the client's own is stopped), so each message handed to Process is
// dispatched there and then. The loading window, administrative channel,
// local API and alerts are always the recording state; a fixture puts its own
// doubles in the other slots (Install) and opens its collection (Open/Close).
// TearDown puts every slot the fixture changed back to its default.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace orderstatetest {

using dispatchtest::Journal;

// A message from its native text ("O|1012=A:B:C:1;1010=ORD1").
inline ZORMessage Msg(const std::string& native) {
  std::string text = native + "\n";
  return ZORMessage(text.c_str(), -1);
}

// COM for the thread, the test's clock, and a new order client (one
// reference, the caller's) whose queue thread is stopped.
inline void StartStoppedClient(const std::shared_ptr<ManualTimerClock>& clock, CComObject<CZorOrderClient>*& client) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  SetTimerClock(clock);
  ZorSetClock(&zortest::KeptWall(clock, zortest::kWorkdayMorningEastern));
  ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
  client->AddRef();
  theApp.EndProcessMessages();
}

// Events: the fixture's sink holder, built from the journal, with a `sink`.
template <class Events>
class OrderStateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartStoppedClient(clock, client));
    TradingState& t = client->Trading();
    m_created = t;
    Install(t);
    t.loading = &state;
    t.admin = &state;
    t.api = &state;
    t.alerts = &state;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    Close();
    accounts.Release();
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);  // what the stopped queue thread's quit would do
    RestoreDefaults(client->Trading());
    client->Release();
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
    CoUninitialize();
  }

  // Puts the fixture's doubles in the slots beyond the four always replaced.
  virtual void Install(TradingState& t) = 0;
  // Gets and releases the collection under test.
  virtual void Open() = 0;
  virtual void Close() = 0;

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

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  Journal journal;
  dispatchtest::RecordingState state{journal};
  Events events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CComPtr<IZorAccounts> accounts;

 private:
  template <class Slot>
  void Restore(Slot TradingState::*slot, TradingState& t, const TradingState& defaults) {
    if (t.*slot != m_created.*slot) t.*slot = defaults.*slot;
  }
  void RestoreDefaults(TradingState& t) {
    const TradingState defaults;
    Restore(&TradingState::accounts, t, defaults);
    Restore(&TradingState::openOrders, t, defaults);
    Restore(&TradingState::positions, t, defaults);
    Restore(&TradingState::histories, t, defaults);
    Restore(&TradingState::loading, t, defaults);
    Restore(&TradingState::admin, t, defaults);
    Restore(&TradingState::api, t, defaults);
    Restore(&TradingState::alerts, t, defaults);
  }
  TradingState m_created;  // the slots as the client made them
};

}  // namespace orderstatetest
