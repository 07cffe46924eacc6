// Accounts in a whole session: the order client with its queue thread logged
// on to the order test server over loopback; the server lists the accounts,
// answers each activity request with its begin and end (or "unavailable"),
// and the accounts load, reload and hold their events as the server drives
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <zortest/signal.h>

#include "accounts_fixture.h"
#include "testservers/order_server.h"

namespace accountstest {
namespace {

using namespace testservers;

// An account record of the list, in the server's ':' form: type 2 (margin).
FixMessage AccountRecord(const std::string& account, int64_t excess = 5000) {
  return FixMessage("BA").add(1, account).add(10005, int64_t{2}).add(10009, int64_t{10000}).add(10032, excess);
}

FixMessage Marker(const std::string& account, const std::string& subscription, const char* text) {
  return FixMessage("x").add(1, account).add(10056, subscription).add(58, text);
}

// What the server answers to one activity request.
enum class Answer { Activity, Unavailable, StaleThenActivity };

class AccountSession : public ::testing::Test {
 protected:
  AccountSession() : server(OrderServerOptions{}) {}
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
    CComBSTR address(("127.0.0.1:" + std::to_string(server.port())).c_str()), user(kOrderTestUser),
        password(kOrderTestPassword), target(kOrderTestTarget);
    ASSERT_EQ(client->put_RemoteAddress(address), S_OK);
    ASSERT_EQ(client->put_UserName(user), S_OK);
    ASSERT_EQ(client->put_Password(password), S_OK);
    ASSERT_EQ(client->Init(target, 0, 0, 0x200000), S_OK);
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

  // The server lists these accounts and answers activity requests as
  // `answers` says for each account (Activity once the list runs out).
  void Serve(std::vector<std::string> list, std::map<std::string, std::vector<Answer>> answers = {}) {
    OrderScript script;
    for (const std::string& account : list) script.afterLogon.push_back(AccountRecord(account));
    script.afterLogon.push_back(ordermsg::accountListEnd());
    plan = std::move(answers);
    script.respond = [this](const ReceivedFix& r) {
      std::vector<FixMessage> out;
      if (r.type != "t") return out;
      const std::string account = r.message.get(1).value_or(""), id = r.message.get(10056).value_or("");
      Answer answer = Answer::Activity;
      {
        std::lock_guard<std::mutex> guard(planLock);
        std::vector<Answer>& queued = plan[account];
        if (!queued.empty()) {
          answer = queued.front();
          queued.erase(queued.begin());
        }
      }
      if (answer == Answer::Unavailable) {
        out.push_back(Marker(account, id, "END").add(380, int64_t{4}).add(340, int64_t{6}));
        return out;
      }
      if (answer == Answer::StaleThenActivity) {
        // Answers to an older request: dropped, so the account stays loading.
        out.push_back(Marker(account, "stale-1", "BEGIN"));
        out.push_back(Marker(account, "stale-1", "END"));
        out.push_back(FixMessage("BA").add(1, account).add(10018, int64_t{1}).add(10056, "stale-1"));
      }
      out.push_back(Marker(account, id, "BEGIN").add(7, int64_t{1}).add(16, int64_t{0}));
      out.push_back(Marker(account, id, "END"));
      return out;
    };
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
  std::mutex planLock;
  std::map<std::string, std::vector<Answer>> plan;
};

TEST_F(AccountSession, ListedAccountsLoadTheirActivityAndThenReportBalances) {
  Serve({"B:R:C:1", "B:R:C:2"});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;2")) << server.summary();
  const std::vector<ReceivedFix> requests = Requests("B:R:C:1");
  ASSERT_EQ(requests.size(), 1u) << server.summary();
  EXPECT_EQ(requests[0].message.get(17), "1") << "from the first execution id";
  EXPECT_FALSE(requests[0].message.get(10056).value_or("").empty());
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
  CZorAccount& a = Account("B;R;C;1");
  double excess = 0, multiplier = 0;
  a.get_CurrentExcess(&excess);
  a.get_MMRMultiplier(&multiplier);
  EXPECT_EQ(excess, 5000.0);
  EXPECT_EQ(multiplier, 4.0);
  const std::vector<std::string> lines = journal.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnBalanceUpdate B;R;C;1"), 0)
      << "the list's balances came before the account loaded";
  server.send(FixMessage("BA").add(1, "B:R:C:1").add(10018, int64_t{250}));
  ASSERT_TRUE(journal.WaitFor("OnBalanceUpdate B;R;C;1")) << server.summary();
  double credit = 0;
  a.get_Credit(&credit);
  EXPECT_EQ(credit, 250.0);
}

// Answers to a superseded request are dropped; "unavailable" parks the
// account until the end of the next account list asks again.
TEST_F(AccountSession, StaleAnswersAreDroppedAndAnUnavailableAccountRetriesAtTheNextListEnd) {
  Serve({"B:R:C:1"}, {{"B:R:C:1", {Answer::StaleThenActivity, Answer::Unavailable, Answer::Activity}}});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  EXPECT_EQ(Account("B;R;C;1").GetState(), asLoaded);
  double credit = -1;
  Account("B;R;C;1").get_Credit(&credit);
  EXPECT_EQ(credit, 0.0) << "the stale balance was dropped";
  const std::vector<std::string> lines = journal.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnAccountLoaded B;R;C;1"), 1) << "the stale END did not load it";

  // A reconnect's list end reloads it; this time the server says unavailable.
  server.send(ordermsg::accountListEnd());
  ASSERT_TRUE(journal.WaitFor("loading.Show Trading temporarily unavailable for account B;R;C;1 5000"))
      << server.summary();
  EXPECT_EQ(Account("B;R;C;1").GetState(), asUnavailable);
  server.send(ordermsg::accountListEnd());
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1", 2)) << server.summary();
  EXPECT_EQ(Requests("B:R:C:1").size(), 3u);
}

TEST_F(AccountSession, RoutingStatusParksAndReloadsTheAccountsOfItsRoutingId) {
  Serve({"B:R:C:1"});
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1")) << server.summary();
  // The account's routing id is the order-server target (the record has no
  // 217); urgency 1 is the routing notice's.
  auto notice = [](int64_t type) {
    return FixMessage("B").add(216, type).add(217, kOrderTestTarget).add(61, int64_t{1}).add(148, "Routing");
  };
  server.send(notice(9));
  ASSERT_TRUE(journal.WaitFor("loading.Show Trading temporarily unavailable for account B;R;C;1 5000"))
      << server.summary();
  server.send(notice(1));
  ASSERT_TRUE(journal.WaitFor("OnAccountLoaded B;R;C;1", 2)) << server.summary();
  EXPECT_EQ(Requests("B:R:C:1").size(), 2u);
}

// In on-demand mode only what a host loaded is reloaded at the list's end.
TEST_F(AccountSession, TheListEndReloadsOnlyTheAccountsAHostLoaded) {
  Serve({"B:R:C:1", "B:R:C:2", "B:R:C:3"});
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
