// Order histories in a whole session against the order test server over
// loopback: the account's stored activity and live executions become
// records with their texts; the records outlive a new session, whose load
// replays the day's journal without recording anything twice.
#include <gtest/gtest.h>

#include "history_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"

namespace historytest {
namespace {

using namespace testservers;

constexpr const char* kWireKey = "B:R:C:1";
constexpr const char* kKey = "B;R;C;1";

class HistorySession : public ordersessiontest::ClientSession {
 protected:
  HistorySession() : ClientSession(ServerOptions()) {}
  // The server takes the client's times for the test's wall clock.
  static OrderServerOptions ServerOptions() {
    OrderServerOptions o;
    o.clientClock = zortest::WallNow;
    return o;
  }
  void SetUp() override {
    server.setScripts({ordersessiontest::ThreeStoredFills(kWireKey)});
    using ordersessiontest::Own;
    ordersessiontest::SessionOptions options;
    options.own = {Own::kAccounts, Own::kHistories};
    options.manualTimers = false;
    // The new session replays the journal of the day the first one wrote:
    // the wall clock stands (the timers run on the real clock) on a working
    // morning, so no midnight or end of the journaling day falls in between.
    options.wallUnixMs = zortest::kWorkdayMorningEastern;
    options.configure = [this] { ASSERT_EQ(client->get_OrderHistories(&records), S_OK); };
    ASSERT_NO_FATAL_FAILURE(OpenSession(events.sink, state, options));
  }
  void TearDown() override {
    records.Release();
    CloseSession();
  }
  // Every record's order number and message, in order.
  std::vector<std::string> Records() {
    std::vector<std::string> out;
    records->LockItems();
    LONG count = 0;
    records->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorOrderHistory> h;
      records->get_Item(i, &h);
      out.push_back(Str(h, &IZorOrderHistory::get_OrderNumber) + Str(h, &IZorOrderHistory::get_Message));
    }
    records->UnlockItems();
    return out;
  }

  Journal journal;
  dispatchtest::RecordingState state{journal};
  HistoryEvents events{journal};
  CComPtr<IZorOrderHistories> records;
};

TEST_F(HistorySession, ANewSessionsReplayRecordsNothingTwice) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey)) << server.summary();
  const std::vector<std::string> stored = {"ORD1   Bought 100 IBM at 10.00", "ORD2   Bought 100 IBM at 10.00",
                                           "ORD3   Bought 100 IBM at 10.00"};
  EXPECT_EQ(Records(), stored);
  ASSERT_TRUE(server.send(ordermsg::fill(kWireKey, 4, "ORD4", "IBM", "2", 50, 10.125)));
  ASSERT_TRUE(journal.WaitFor("OnHistoryAdded ORD4 Executed")) << server.summary();

  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(server.waitForClosed(1)) << server.summary();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey, 2)) << server.summary();
  std::vector<std::string> day = stored;
  day.push_back("ORD4   Sold 50 IBM at 10.125");
  EXPECT_EQ(Records(), day);
  ASSERT_TRUE(server.send(ordermsg::fill(kWireKey, 5, "ORD5", "IBM", "1", 10, 9.5)));
  ASSERT_TRUE(journal.WaitFor("OnHistoryAdded ORD5 Executed")) << server.summary();
  day.push_back("ORD5   Bought 10 IBM at 9.50");
  EXPECT_EQ(Records(), day);
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

}  // namespace
}  // namespace historytest
