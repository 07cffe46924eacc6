// The journal in a whole session against the order test server over
// loopback: the stored activity and live executions are journaled as they
// arrive; a reload after the list's end and a new session after a reconnect
// ask for what follows the journal, the new session replaying it first.
#include <gtest/gtest.h>

#include <vector>

#include <zortest/fixed_wall.h>
#include <zortest/following_wall.h>
#include <zortest/signal.h>

#include "CZorAccountJournal.h"
#include "accounts_fixture.h"
#include "journal_messages.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"

namespace journaltest {
namespace {

using namespace testservers;
using accountstest::AccountEvents;

constexpr const char* kWireKey = "B:R:C:1";
constexpr const char* kKey = "B;R;C;1";

// The execution ids of the day's journal lines, in order.
std::vector<int32_t> JournaledIds() {
  return journaltest::JournaledIds(CZorAccountJournal::TodaysPath(kOrderTestUser, kKey));
}

class JournalSession : public ::testing::Test {
 protected:
  JournalSession() : server(Options()) {}
  // The server takes the client's times for the test's wall clock.
  static OrderServerOptions Options() {
    OrderServerOptions o;
    o.clientClock = zortest::WallNow;
    return o;
  }
  // The server's script: the account B:R:C:1 and its stored activity.
  virtual OrderScript Script() { return ordersessiontest::ThreeStoredFills(kWireKey); }
  // Whether the client keeps its own open orders (else they record).
  virtual bool RealOpenOrders() { return false; }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    server.setScripts({Script()});
    server.start();
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    const TradingState made = client->Trading();
    state.InstallInto(client->Trading());
    client->Trading().accounts = made.accounts;
    if (RealOpenOrders()) client->Trading().openOrders = made.openOrders;
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
    ASSERT_NO_FATAL_FAILURE(ordersessiontest::PointAtServer(client, server));
    ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    theApp.EndProcessMessages();
    client->Release();
    server.stop();
    CoUninitialize();
  }
  int64_t RequestFrom(size_t n) {
    std::optional<ActivityRequest> request = server.waitForActivityRequest(kKey, n);
    return request ? request->from : -1;
  }

  // The day's journal is named at each load and looked for by the test: the
  // wall clock stands on a working morning, so no midnight or end of the
  // journaling day falls in between.
  zortest::InstalledWall wall{zortest::kWorkdayMorningEastern};
  OrderServer server;
  dispatchtest::Journal journal;
  dispatchtest::RecordingState state{journal};
  AccountEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
};

TEST_F(JournalSession, ReloadsAndNewSessionsAskForWhatFollowsTheJournal) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey)) << server.summary();
  EXPECT_EQ(RequestFrom(1), 1);
  EXPECT_EQ(JournaledIds(), (std::vector<int32_t>{1, 2, 3})) << "the stored activity";
  ASSERT_TRUE(server.send(ordermsg::fill(kWireKey, 4, "ORD4", "IBM", "1", 100, 10.5)));
  EXPECT_TRUE(zortest::WaitUntil([] { return JournaledIds().size() == 4; })) << "a live execution";
  // A reconnect's list end reloads the account: no replay, the request goes on.
  ASSERT_TRUE(server.send(ordermsg::accountListEnd()));
  EXPECT_EQ(RequestFrom(2), 5) << server.summary();
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey, 2)) << server.summary();
  // A new session rebuilds the accounts: the load replays the journal first.
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(server.waitForClosed(1)) << server.summary();
  ASSERT_EQ(client->Connect(), S_OK);
  EXPECT_EQ(RequestFrom(3), 5) << server.summary();
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey, 3)) << server.summary();
  EXPECT_TRUE(journal.WaitFor(std::string("loading.ShowWithProgress Loading cached activity: account ") + kKey +
                              " 0 " + std::to_string(ReadFile(CZorAccountJournal::TodaysPath(kOrderTestUser, kKey)).size()) +
                              " 0 -1"));
  EXPECT_EQ(JournaledIds(), (std::vector<int32_t>{1, 2, 3, 4})) << "the replay wrote nothing again";
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

// The dump's messages carry the subscription id of the request they answer,
// and the journal keeps them as received; its replay in a later session
// (whose account has asked nothing yet) applies each of them, none taken for
// the answer to a superseded request.
TEST_F(JournalSession, AReplayAppliesTheLinesThatCarryAnOldSubscriptionId) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey)) << server.summary();
  const std::string content = ReadFile(CZorAccountJournal::TodaysPath(kOrderTestUser, kKey));
  EXPECT_NE(content.find(";1101=" + server.activityRequests().front().subscription), std::string::npos) << content;
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(server.waitForClosed(1)) << server.summary();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey, 2)) << server.summary();
  EXPECT_EQ(RequestFrom(2), 4) << "the replayed lines are the account's";
  for (const char* order : {"ORD1", "ORD2", "ORD3"})
    EXPECT_TRUE(journal.WaitFor(std::string("orders.Exec 1010=") + order, 2)) << order << " live, then replayed";
}

// Orders whose numbers look like numbers, in the stored activity.
class JournalReplaySession : public JournalSession {
 protected:
  // An execution report of the order (150 and 39 the same), 100 IBM at 25.10.
  static FixMessage Report(int64_t execId, const char* number, const char* token, const char* execType) {
    return FixMessage("8")
        .add(150, execType)
        .add(39, execType)
        .add(17, execId)
        .add(37, number)
        .add(11, token)
        .add(55, "IBM")
        .add(54, "1")
        .add(38, int64_t{100})
        .add(40, "2")
        .add(44, 25.1)
        .add(14, int64_t{0})
        .add(151, int64_t{100})
        .add(1, kWireKey);
  }
  OrderScript Script() override {
    OrderScript script = ordersessiontest::ThreeStoredFills(kWireKey);
    script.accounts->front().activity = {Report(1, "0012345", "T1", "0"), Report(2, "12345678901234", "T2", "0")};
    return script;
  }
  bool RealOpenOrders() override { return true; }
  bool Listed(const char* number) {
    CComPtr<IZorOpenOrders> orders;
    client->get_OpenOrders(&orders);
    CComPtr<IZorOpenOrder> order;
    CComBSTR bstr(number);
    if (orders) orders->FindByOrderNumber(bstr, &order);
    return order != nullptr;
  }
};

TEST_F(JournalReplaySession, AReplayGivesBackTheOrderNumbersAsReceivedAndALiveCancelFindsThem) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey)) << server.summary();
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(server.waitForClosed(1)) << server.summary();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor(std::string("OnAccountLoaded ") + kKey, 2)) << server.summary();
  EXPECT_EQ(RequestFrom(2), 3) << "both orders came from the journal";
  EXPECT_TRUE(Listed("0012345"));
  EXPECT_TRUE(Listed("12345678901234"));
  EXPECT_FALSE(Listed("12345"));
  EXPECT_FALSE(Listed("2147483647"));

  // The server's cancel finds the order, and the client's cancel names it
  // as the server does.
  ASSERT_TRUE(server.send(Report(3, "0012345", "T1", "4")));
  EXPECT_TRUE(zortest::WaitUntil([&] { return !Listed("0012345"); })) << server.summary();
  CComBSTR number("12345678901234");
  BSTR message = SysAllocString(CComBSTR(""));
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(client->Cancel(number, &message, &ok), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(message), "Success");
  SysFreeString(message);
  std::optional<ReceivedFix> cancel = server.waitForMessage("F");
  ASSERT_TRUE(cancel) << server.summary();
  EXPECT_EQ(cancel->get(37), "12345678901234");
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

}  // namespace
}  // namespace journaltest
