// What the session tests against the order test server share: pointing an
// order client at the server with the test login, the one account whose
// stored activity is three fills, stepping the queue thread through its
// pauses on the manual clock, and the session's client made and ended
// (ClientSession).
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace ordersessiontest {

// Sets the server's loopback address and the test login, then Init with the
// test target, the login type and the trade permissions; the caller connects
// when it wants to.
inline void PointAtServer(CZorOrderClient* client, const testservers::OrderServer& server, LONG loginType = 0,
                          ULONG tradePerms = 0x200000) {
  using namespace testservers;
  CComBSTR address(("127.0.0.1:" + std::to_string(server.port())).c_str()), user(kOrderTestUser),
      password(kOrderTestPassword), target(kOrderTestTarget);
  ASSERT_EQ(client->put_RemoteAddress(address), S_OK);
  ASSERT_EQ(client->put_UserName(user), S_OK);
  ASSERT_EQ(client->put_Password(password), S_OK);
  ASSERT_EQ(client->Init(target, loginType, 0, tradePerms), S_OK);
}

// Account B:R:C:1 (wireKey) whose stored activity buys 100 IBM at 10.00 as
// ORD1..ORD3 (execution ids 1..3).
inline testservers::OrderScript ThreeStoredFills(const char* wireKey) {
  using namespace testservers;
  OrderAccount account;
  account.bank = "B", account.branch = "R", account.customer = "C", account.account = "1";
  for (int32_t id = 1; id <= 3; ++id)
    account.activity.push_back(ordermsg::fill(wireKey, id, "ORD" + std::to_string(id), "IBM", "1", 100, 10.0));
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{account};
  return script;
}

// True once the queue thread has armed the 30 ms pause that follows a batch
// (the batch has let go of its reference on the client) within `bound`.
inline bool WaitForQueuePause(ManualTimerClock& clock, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  const uint64_t due = clock.NowMs() + 30;
  return clock.WaitForArmed([due](uint64_t at) { return at == due; }, bound).has_value();
}

// Lets the queue thread run batch after batch until `line` is journaled,
// and returns in the pause after the batch that journaled it.
inline bool RunQueueUntil(ManualTimerClock& clock, dispatchtest::Journal& journal, const std::string& line,
                          size_t times = 1) {
  for (int round = 0; round < 400; ++round) {
    if (!WaitForQueuePause(clock, std::chrono::milliseconds(50))) continue;  // a batch runs, or none is due
    if (journal.Contains(line, times)) return true;
    clock.Advance(30);
  }
  return false;
}

// The parts of the trading state a session's client keeps its own; the
// others record into the test's RecordingState.
enum class Own { kAccounts, kOpenOrders, kPositions, kHistories, kApi };

// How a session's client is made: the parts of its trading state it keeps
// its own (the others record into the test's RecordingState), the timers on
// the fixture's manual clock (else the real one), the wall clock following
// it from wallUnixMs when given, the login, and what runs before the client
// is made (registry settings) and once it is (its services).
struct SessionOptions {
  std::vector<Own> own;
  bool manualTimers = true;
  std::optional<int64_t> wallUnixMs;
  LONG loginType = 0;
  ULONG tradePerms = 0x200000;
  std::function<void()> beforeClient;
  std::function<void()> configure;
};

// A session test's order client against the order test server, on the test
// thread's multithreaded apartment. OpenSession starts the server (with the
// scripts set before), makes the client as `options` say, advises the test's
// event sink, and points the client at the server to load its accounts at
// the logon; the test connects. CloseSession undoes it in reverse, the
// client's final release off the queue thread.
class ClientSession : public ::testing::Test {
 protected:
  explicit ClientSession(testservers::OrderServerOptions options = {}) : server(std::move(options)) {}

  template <class Sink>
  void OpenSession(Sink& sink, dispatchtest::RecordingState& state, const SessionOptions& options) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    m_apartment = true;
    m_manualTimers = options.manualTimers;
    if (m_manualTimers) SetTimerClock(clock);
    if (options.wallUnixMs) SetWall(*options.wallUnixMs);
    server.start();
    if (options.beforeClient) {
      ASSERT_NO_FATAL_FAILURE(options.beforeClient());
    }
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    if (options.configure) {
      ASSERT_NO_FATAL_FAILURE(options.configure());
    }
    TradingState& t = client->Trading();
    const TradingState made = t;
    state.InstallInto(t);
    for (Own part : options.own) {
      switch (part) {
        case Own::kAccounts: t.accounts = made.accounts; break;
        case Own::kOpenOrders: t.openOrders = made.openOrders; break;
        case Own::kPositions: t.positions = made.positions; break;
        case Own::kHistories: t.histories = made.histories; break;
        case Own::kApi: t.api = made.api; break;
      }
    }
    ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
    m_unadvise = [this, &sink] { sink.DispEventUnadvise(client->GetUnknown()); };
    ASSERT_NO_FATAL_FAILURE(PointAtServer(client, server, options.loginType, options.tradePerms));
    ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  }

  // From now on the wall clock reads `unixMs`, and moves with the timers.
  void SetWall(int64_t unixMs) {
    wall = &zortest::KeptWall(clock, unixMs);
    ZorSetClock(wall);
  }

  void CloseSession() {
    if (m_unadvise) m_unadvise();
    m_unadvise = nullptr;
    if (client) {
      // The queue thread's batch holds the client: it lets go in the pause
      // after the batch, or the thread ends first.
      if (m_manualTimers)
        EXPECT_TRUE(WaitForQueuePause(*clock));
      else
        theApp.EndProcessMessages();
      client->Release();  // the queue thread ends and takes the connection with it
      client = nullptr;
    }
    server.stop();
    if (wall) ZorSetClock(nullptr);
    if (m_manualTimers) SetTimerClock(nullptr);
    if (m_apartment) CoUninitialize();
    m_apartment = false;
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  zortest::FollowingWall* wall = nullptr;
  testservers::OrderServer server;
  CComObject<CZorOrderClient>* client = nullptr;

 private:
  bool m_apartment = false;
  bool m_manualTimers = true;
  std::function<void()> m_unadvise;
};

}  // namespace ordersessiontest
