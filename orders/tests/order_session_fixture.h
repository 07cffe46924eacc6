// What the session tests against the order test server share: pointing an
// order client at the server with the test login, the one account whose
// stored activity is three fills, and stepping the queue thread through its
// pauses on the manual clock.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "CZorOrderClient.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "testservers/order_server.h"
#include "win/timer_clock.h"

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
inline bool RunQueueUntil(ManualTimerClock& clock, dispatchtest::Journal& journal, const std::string& line) {
  for (int round = 0; round < 400; ++round) {
    if (!WaitForQueuePause(clock, std::chrono::milliseconds(50))) continue;  // a batch runs, or none is due
    if (journal.Contains(line)) return true;
    clock.Advance(30);
  }
  return false;
}

}  // namespace ordersessiontest
