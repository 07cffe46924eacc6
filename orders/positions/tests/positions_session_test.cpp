// Positions in a whole session: the order client with its queue thread
// logged on to the order test server over loopback loads its accounts (not
// on demand), receives their positions after each activity dump and later
// ones as they come, and reports them as events; the accounts' totals take
// the positions' margin, realized P&L and commission. The timers run on a
// manual clock; the test lets the queue thread's pause after each batch go.
#include <gtest/gtest.h>

#include <algorithm>

#include "com/atlbstr.h"
#include "positions_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"
#include "win/timer_clock.h"

namespace positionstest {
namespace {

using namespace testservers;

class PositionsSession : public ordersessiontest::ClientSession {
 protected:
  void SetUp() override {
    using ordersessiontest::Own;
    ordersessiontest::SessionOptions options;
    options.own = {Own::kAccounts, Own::kPositions, Own::kApi};
    ASSERT_NO_FATAL_FAILURE(OpenSession(events.sink, state, options));
  }
  void TearDown() override { CloseSession(); }
  bool WaitForPause(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    return ordersessiontest::WaitForQueuePause(*clock, bound);
  }
  bool Journaled(const std::string& line) { return journal.Contains(line); }
  // Lets the queue thread run batch after batch until `line` is journaled.
  bool RunUntil(const std::string& line) { return ordersessiontest::RunQueueUntil(*clock, journal, line); }
  // The event lines, in order.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const std::string& line : journal.Lines())
      if (line.rfind("OnPosition", 0) == 0 || line.rfind("OnBalanceUpdate", 0) == 0) out.push_back(line);
    return out;
  }

  Journal journal;
  dispatchtest::RecordingState state{journal};
  PositionEvents events{journal};
};

TEST_F(PositionsSession, PositionsArriveAfterTheActivityAndAsTheyChange) {
  OrderAccount account;
  account.bank = "1";
  account.branch = "2";
  account.customer = "3";
  account.account = "4";
  account.acctType = 1;
  account.morningCash = 10000;
  account.morningEquity = 20000;
  OrderPosition ibm;
  ibm.symbol = "IBM";
  ibm.overnight = 100;
  ibm.intraday = -30;
  ibm.pendingSell = 20;
  ibm.margin = 1000;
  ibm.realizedPnl = 12.5;
  ibm.commission = 1.5;
  ibm.currentExcess = 9000;
  account.positions = {ibm};
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{account};
  server.setScripts({script});

  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(RunUntil("OnPositionAdded 1;2;3;4 IBM 70")) << server.summary();
  ibm.intraday = 0;
  ibm.pendingSell = 0;
  ibm.margin = 2000;
  ibm.realizedPnl = 40;
  ASSERT_TRUE(server.send(ordermsg::position(account.wireKey(), ibm)));
  ASSERT_TRUE(RunUntil("OnPositionUpdated 1;2;3;4 IBM 100")) << server.summary();
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnBalanceUpdate 1;2;3;4", "OnPositionAdded 1;2;3;4 IBM 70",
                                                "OnBalanceUpdate 1;2;3;4", "OnPositionUpdated 1;2;3;4 IBM 100"}));

  CComPtr<IZorAccounts> accounts;
  ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
  CComPtr<IZorAccount> found;
  CComBSTR key(L"1;2;3;4"), symbol(L"IBM");
  ASSERT_EQ(accounts->FindBySemiDelimited(key, &found), S_OK);
  ASSERT_TRUE(found);
  CComPtr<IZorPositions> positions;
  ASSERT_EQ(client->get_Positions(&positions), S_OK);
  CComPtr<IZorPosition> position;
  ASSERT_EQ(positions->Find(found, symbol, &position), S_OK);
  ASSERT_TRUE(position);
  LONG closeable = 0;
  EXPECT_EQ(position->get_CloseableShares(&closeable), S_OK);
  EXPECT_EQ(closeable, 100);
  double mmrUsed = 0, realized = 0, equity = 0, excess = 0;
  found->get_MMRUsed(&mmrUsed);
  found->get_DailyRealizedPL(&realized);
  found->get_CurrentEquity(&equity);
  found->get_CurrentExcess(&excess);
  EXPECT_DOUBLE_EQ(mmrUsed, 2000);
  EXPECT_DOUBLE_EQ(realized, 40);
  EXPECT_DOUBLE_EQ(equity, 20000 + 40 - 1.5);
  EXPECT_DOUBLE_EQ(excess, 9000);
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

}  // namespace
}  // namespace positionstest
