// Accounts in a whole session: the order client with its queue thread logged
// on to the order test server over loopback; the server lists the accounts,
// answers each activity request with its begin and end (or "unavailable"),
// and the accounts load, reload and hold their events as the server drives
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <zortest/signal.h>

#include "accounts_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"

namespace accountstest {
namespace {

using namespace testservers;

// An account of the server's list, type 2 (margin), by its ':' key.
OrderAccount Listed(const std::string& wireKey, std::vector<ActivityAnswer> answers = {ActivityAnswer{}}) {
  OrderAccount a;
  const size_t c1 = wireKey.find(':'), c2 = wireKey.find(':', c1 + 1), c3 = wireKey.find(':', c2 + 1);
  a.bank = wireKey.substr(0, c1);
  a.branch = wireKey.substr(c1 + 1, c2 - c1 - 1);
  a.customer = wireKey.substr(c2 + 1, c3 - c2 - 1);
  a.account = wireKey.substr(c3 + 1);
  a.morningCash = 10000;
  a.currentExcess = 5000;
  a.answers = std::move(answers);
  return a;
}

class AccountSession : public ::testing::Test {
 protected:
  AccountSession() : server() {}
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    server.start();
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    ITradingAccounts* real = client->Trading().accounts;
    state.InstallInto(client->Trading());
    client->Trading().accounts = real;
    CComPtr<IZorAccounts> face;
    ASSERT_EQ(client->get_Accounts(&face), S_OK);
    accounts = static_cast<CZorAccounts*>(face.p);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
    ASSERT_NO_FATAL_FAILURE(ordersessiontest::PointAtServer(client, server));
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    // The queue thread ends (taking the connection with it) before the
    // recording state goes: a batch it is still running holds the client.
    theApp.EndProcessMessages();
    client->Release();
    server.stop();
    CoUninitialize();
  }

  // The server lists these accounts and answers their activity requests.
  void Serve(std::vector<OrderAccount> list) {
    OrderScript script;
    script.accounts = std::move(list);
    server.setScripts({script});
  }
  std::vector<ReceivedFix> Requests(const std::string& account) {
    std::vector<ReceivedFix> out;
    for (const ReceivedFix& r : server.received())
      if (r.type == "t" && r.message.get(1) == account) out.push_back(r);
    return out;
  }
  CZorAccount& Account(const std::string& key) {
    TZorPtr<CZorAccount> found = accounts->FindBySemiDelimited(key);
    EXPECT_TRUE(found) << key;
    return *found;
  }

  OrderServer server;
  Journal journal;
  RecordingState state{journal};
  AccountEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CZorAccounts* accounts = nullptr;
};

TEST_F(AccountSession, ListedAccountsLoadTheirActivityAndThenReportBalances) {
  OrderAccount first = Listed("B:R:C:1");
  first.activity.push_back(ordermsg::fill("B:R:C:1", 1, "ORD1", "IBM", "1", 100, 10.0));
  Serve({first, Listed("B:R:C:2")});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;2")) << server.summary();
  const std::vector<ReceivedFix> requests = Requests("B:R:C:1");
  ASSERT_EQ(requests.size(), 1u) << server.summary();
  EXPECT_EQ(requests[0].message.get(17), "1") << "from the first execution id";
  EXPECT_FALSE(requests[0].message.get(10056).value_or("").empty());
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
  EXPECT_TRUE(journal.WaitFor("loading.ShowWithProgress Loading new activity: account B;R;C;1 1 1 0 -1"));
  EXPECT_TRUE(journal.WaitFor("loading.UpdateProgress 1")) << "the fill moved the progress bar";
  CZorAccount& a = Account("B;R;C;1");
  double excess = 0, multiplier = 0;
  a.get_CurrentExcess(&excess);
  a.get_MMRMultiplier(&multiplier);
  EXPECT_EQ(excess, 5000.0);
  EXPECT_EQ(multiplier, 4.0);
  const std::vector<std::string> lines = journal.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnBalanceUpdate B;R;C;1"), 0)
      << "the list's balances came before the account loaded";
  server.send(ordermsg::creditUpdate("B:R:C:1", 250));
  ASSERT_TRUE(journal.WaitFor("OnBalanceUpdate B;R;C;1")) << server.summary();
  double credit = 0;
  a.get_Credit(&credit);
  EXPECT_EQ(credit, 250.0);
}

// Answers to a superseded request are dropped; "unavailable" parks the
// account until the end of the next account list asks again.
TEST_F(AccountSession, StaleAnswersAreDroppedAndAnUnavailableAccountRetriesAtTheNextListEnd) {
  Serve({Listed("B:R:C:1", {{ActivityReply::Dump, StaleReply::Before},
                             {ActivityReply::Unavailable, StaleReply::None},
                             {ActivityReply::Dump, StaleReply::None}})});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  EXPECT_EQ(Account("B;R;C;1").GetState(), asLoaded);
  // A reconnect's list end reloads it; this time the server says unavailable.
  server.send(ordermsg::accountListEnd());
  ASSERT_TRUE(journal.WaitFor("loading.Show Trading temporarily unavailable for account B;R;C;1 5000"))
      << server.summary();
  EXPECT_EQ(Account("B;R;C;1").GetState(), asUnavailable);
  // Everything of the first answer has been handled by now.
  const std::vector<std::string> lines = journal.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnAccountLoaded B;R;C;1"), 1) << "the stale END loaded it";
  server.send(ordermsg::accountListEnd());
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1", 2)) << server.summary();
  EXPECT_EQ(Requests("B:R:C:1").size(), 3u);
}

TEST_F(AccountSession, RoutingStatusParksAndReloadsTheAccountsOfItsRoutingId) {
  Serve({Listed("B:R:C:1")});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  // The account's routing id is the order-server target (the record has no 217).
  server.send(ordermsg::routingStatus(kOrderTestTarget, false, "Routing down"));
  ASSERT_TRUE(journal.WaitFor("loading.Show Trading temporarily unavailable for account B;R;C;1 5000"))
      << server.summary();
  server.send(ordermsg::routingStatus(kOrderTestTarget, true, "Routing up"));
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1", 2)) << server.summary();
  EXPECT_EQ(Requests("B:R:C:1").size(), 2u);
}

// In on-demand mode only what a host loaded is reloaded at the list's end.
TEST_F(AccountSession, TheListEndReloadsOnlyTheAccountsAHostLoaded) {
  Serve({Listed("B:R:C:1"), Listed("B:R:C:2"), Listed("B:R:C:3")});
  ASSERT_EQ(client->Connect(), S_OK);
  // The list has been handled once every account exists and the logon completed.
  ASSERT_TRUE(zortest::WaitUntil(
      [&] { return client->Trading().accounts->GetCount() == 3 && client->IsLogonComplete(); }, 10000))
      << server.summary();
  ASSERT_EQ(client->Trading().accounts->GetCount(), 3);
  EXPECT_EQ(Account("B;R;C;2").GetState(), asUnloaded);
  ASSERT_EQ(Account("B;R;C;2").Load(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;2")) << server.summary();
  server.send(ordermsg::accountListEnd());
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;2", 2)) << server.summary();
  EXPECT_EQ(Requests("B:R:C:2").size(), 2u);
  EXPECT_TRUE(Requests("B:R:C:1").empty());
  EXPECT_TRUE(Requests("B:R:C:3").empty());
  EXPECT_EQ(Account("B;R;C;1").GetState(), asUnloaded);
}

}  // namespace
}  // namespace accountstest

namespace accountstest {
namespace {

// The request continues after the last execution id the day's journal holds.
TEST_F(AccountSession, ActivityIsAskedForAfterTheJournalsLastExecutionId) {
  RecordingJournals journals(journal, 4);
  SetAccountJournals(&journals);
  Serve({Listed("B:R:C:1")});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  const bool loaded = journal.WaitFor("OnAccountLoaded B;R;C;1");
  const std::optional<ActivityRequest> request = server.waitForActivityRequest("B;R;C;1");
  theApp.EndProcessMessages();  // no account is made after the journals go
  SetAccountJournals(nullptr);
  ASSERT_TRUE(loaded) << server.summary();
  ASSERT_TRUE(request) << server.summary();
  EXPECT_EQ(request->from, 5);
  EXPECT_TRUE(journal.WaitFor("journal.Load B;R;C;1"));
}

}  // namespace
}  // namespace accountstest
