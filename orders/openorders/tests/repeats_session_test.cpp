// Activity the order server sends again, in a whole session against the
// order test server over loopback: once the day's journal stops taking
// activity (23:50 Eastern, with the wall clock set there, or another process
// holding the journal), a reload asks again for what was applied, and the
// client applies none of it twice: a working replacement stays listed, and
// fills sent again are not carried into the replacement. The order client
// runs its own queue thread on a manual clock that the wall clock follows;
// its accounts, positions and open orders are real.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CZorAccountJournal.h"
#include "CZorOrderClient.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "journal_messages.h"
#include "openorders_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/fake_settings.h>
#include <zortest/following_wall.h>

namespace repeatstest {
namespace {

using namespace testservers;
using dispatchtest::Journal;

constexpr const char* kKey = "B;R;C;1";

constexpr int64_t Utc(int y, unsigned m, unsigned d, int h, int mi, int s = 0) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(sys_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{h} +
                                     minutes{mi} + seconds{s})
      .count();
}
// 15 June 2026 in New York (daylight time): 23:49:50, ten seconds before the
// end of journaling; 14:00, far from it; the next day's 23:50.
constexpr int64_t kBefore2350 = Utc(2026, 6, 16, 3, 49, 50);
constexpr int64_t k2350 = Utc(2026, 6, 16, 3, 50);
constexpr int64_t kNext2350 = Utc(2026, 6, 17, 3, 50);
constexpr int64_t kAfternoon = Utc(2026, 6, 15, 18, 0);

using openorderstest::Describe;

// The order events ("OnExecute 1 60/100") and each account loaded.
class Events : public openorderstest::OrderEvents {
 public:
  explicit Events(Journal& journal) : OrderEvents(journal), m_journal(journal) {}
  void OrderClient_OnAccountLoaded(IZorAccount* a) override {
    CComBSTR key;
    a->get_SemiDelimited(&key);
    m_journal.Add("OnAccountLoaded " + key.ToUtf8());
  }

 private:
  Journal& m_journal;
};

// The execution ids of the day's journal lines, in order.
std::vector<int32_t> JournaledIds() {
  return journaltest::JournaledIds(CZorAccountJournal::TodaysPath(kOrderTestUser, kKey));
}

class RepeatedActivity : public ordersessiontest::ClientSession {
 protected:
  RepeatedActivity() : ClientSession(Options()) {}
  static OrderServerOptions Options() {
    OrderServerOptions o;
    o.orders = OrderPolicy{};
    o.clockTolerance = std::chrono::seconds(0);  // the wall clock is set
    return o;
  }
  void TearDown() override {
    CloseSession();
    if (prefs) prefs->Release();
    if (heldJournal >= 0) ::close(heldJournal);
  }

  // The wall clock at `wallUnixMs` (before the client: its queue thread
  // arms 23:50 from it), the server with one account and no stored
  // activity, and a client logged on with that account loaded.
  void Start(int64_t wallUnixMs) {
    OrderAccount account;
    account.bank = "B", account.branch = "R", account.customer = "C", account.account = "1";
    OrderScript script;
    script.accounts = std::vector<OrderAccount>{account};
    server.setScripts({script});
    using ordersessiontest::Own;
    ordersessiontest::SessionOptions options;
    options.own = {Own::kAccounts, Own::kOpenOrders, Own::kPositions, Own::kApi};
    options.wallUnixMs = wallUnixMs;
    options.configure = [this] {
      ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
      prefs->AddRef();
      prefs->confirmChange = 0;
      ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
    };
    ASSERT_NO_FATAL_FAILURE(OpenSession(events.sink, state, options));
  }
  void Connect() {
    ASSERT_EQ(client->Connect(), S_OK);
    ASSERT_TRUE(RunUntil(std::string("OnAccountLoaded ") + kKey)) << server.summary();
  }
  // Another process of the user has the day's journal: this one runs
  // without a cache.
  void HoldJournal() {
    const std::string path = CZorAccountJournal::TodaysPath(kOrderTestUser, kKey);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    heldJournal = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(heldJournal, 0);
    ASSERT_EQ(::flock(heldJournal, LOCK_EX | LOCK_NB), 0);
  }

  // Lets the queue thread run until `line` is journaled (from the last
  // Take on), and returns in the pause after that batch.
  bool RunUntil(const std::string& line) { return ordersessiontest::RunQueueUntil(*clock, journal, line); }
  // Lets the queue thread run batch after batch (a message may come before
  // the timer is served) until a timer is armed for `due`.
  bool RunUntilArmed(uint64_t due) {
    for (int round = 0; round < 400; ++round) {
      if (clock->WaitForArmed([due](uint64_t at) { return at == due; }, std::chrono::milliseconds(20))) return true;
      if (ordersessiontest::WaitForQueuePause(*clock, std::chrono::milliseconds(20))) clock->Advance(30);
    }
    return false;
  }
  // The reload that a second end of the account list makes: the account
  // asks for its activity again and is loaded at the dump's end.
  bool Reload() {
    journal.Take();
    if (!server.send(ordermsg::accountListEnd())) return false;
    return RunUntil(std::string("OnAccountLoaded ") + kKey);
  }
  // The order the host knows by `number` as it stands, or "none".
  std::string Listed(const char* number) {
    CComPtr<IZorOpenOrders> orders;
    client->get_OpenOrders(&orders);
    CComPtr<IZorOpenOrder> order;
    CComBSTR bstr(number);
    if (orders) orders->FindByOrderNumber(bstr, &order);
    return order ? Describe(order) : "none";
  }
  LONG OrdersListed() {
    CComPtr<IZorOpenOrders> orders;
    client->get_OpenOrders(&orders);
    LONG count = -1;
    if (orders) orders->get_Count(&count);
    return count;
  }
  // The account's trades, cancels and shares of the day.
  std::vector<LONG> Day() {
    CComPtr<IZorAccounts> accounts;
    client->get_Accounts(&accounts);
    CComPtr<IZorAccount> account;
    CComBSTR key(kKey);
    if (accounts) accounts->FindBySemiDelimited(key, &account);
    std::vector<LONG> day(3, -1);
    if (!account) return day;
    account->get_TradesToday(-1, &day[0]);
    account->get_CancelsToday(-1, &day[1]);
    account->get_SharesToday(-1, &day[2]);
    return day;
  }
  std::vector<int64_t> RequestsFrom() {
    std::vector<int64_t> from;
    for (const ActivityRequest& r : server.activityRequests()) from.push_back(r.from);
    return from;
  }

  // A buy of 100 IBM at 25.10 through the client's send path, order 1 of
  // the desk, which has it pending and accepts it (execution ids 1 and 2).
  void Place() {
    journal.Take();
    ZORMessage order;
    order.SetMessageType('O');
    order.SetMessageField(1000, "place-1");
    order.SetMessageField(1001, 10000);
    order.SetMessageField(1002, 100);
    order.SetMessageField(1003, "IBM");
    order.SetMessageField(1004, 25.1);
    order.SetMessageField(1005, 10011);
    order.SetMessageField(1007, 10030);
    order.SetMessageField(1012, kKey);
    order.SetMessageField(1013, "ZORX");
    order.SetMessageField(1018, "-15");
    ASSERT_TRUE(client->SendMessage(order));
    ASSERT_TRUE(server.desk().waitForOrder(1)) << server.summary();
    ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/100")) << server.summary();
  }
  void Fill(int64_t quantity, const std::string& event) {
    journal.Take();
    ASSERT_TRUE(server.desk().fill(1, quantity, 25.1));
    ASSERT_TRUE(RunUntil(event)) << server.summary();
  }
  void Replace(LONG quantity) {
    journal.Take();
    CComBSTR number("1");
    BSTR message = SysAllocString(CComBSTR(""));
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(client->Replace(number, quantity, 0, 10030, 10011, 25.5, 0, 0, 0, &message, &ok), S_OK);
    EXPECT_EQ(ZorUtf8FromBstr(message), "Success");
    SysFreeString(message);
    ASSERT_TRUE(server.desk().waitForReport("5")) << server.summary();
    ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/" + std::to_string(quantity))) << server.summary();
  }

  // The day after the journal stopped taking activity: a fill, a reload
  // that sends it again, a replace, a reload that sends the replace again,
  // and a last live fill.
  void StoryAfterTheJournalStopped() {
    ASSERT_NO_FATAL_FAILURE(Fill(60, "OnExecute 1 60/100"));
    ASSERT_TRUE(Reload()) << server.summary();
    EXPECT_EQ(Listed("1"), "1 60/100") << "the fill sent again counts once";

    // The replacement takes over what was filled, once.
    ASSERT_NO_FATAL_FAILURE(Replace(100));
    EXPECT_EQ(Listed("1"), "1 60/100") << ::testing::PrintToString(journal.Lines());

    ASSERT_TRUE(Reload()) << server.summary();
    EXPECT_EQ(Listed("1"), "1 60/100") << "the replace sent again leaves the replacement working: "
                                        << ::testing::PrintToString(journal.Lines());
    EXPECT_EQ(OrdersListed(), 1);

    ASSERT_NO_FATAL_FAILURE(Fill(40, "OnRemove 1 100/100"));
    EXPECT_EQ(Listed("1"), "none");
    EXPECT_EQ(OrdersListed(), 0);
    EXPECT_EQ(Day(), (std::vector<LONG>{1, 1, 100})) << "trades, cancels (the replace) and shares, each once";
    EXPECT_TRUE(server.problems().empty()) << server.problems().front();
  }

  Journal journal;
  dispatchtest::RecordingState state{journal};
  Events events{journal};
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  int heldJournal = -1;
};

TEST_F(RepeatedActivity, AReloadAfterJournalingEndedAt2350AppliesNothingTwice) {
  ASSERT_NO_FATAL_FAILURE(Start(kBefore2350));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(Place());
  EXPECT_EQ(JournaledIds(), (std::vector<int32_t>{1, 2}));
  // 23:50 Eastern: the queue thread ends the day's journaling and arms the
  // next day's instant.
  ASSERT_LT(wall->NowUnixMs(), k2350);
  clock->Advance(wall->TimerAt(k2350) - clock->NowMs());
  ASSERT_TRUE(RunUntilArmed(wall->TimerAt(kNext2350)));

  ASSERT_NO_FATAL_FAILURE(StoryAfterTheJournalStopped());
  EXPECT_EQ(JournaledIds(), (std::vector<int32_t>{1, 2})) << "nothing was cached after 23:50";
  EXPECT_EQ(RequestsFrom(), (std::vector<int64_t>{1, 3, 3}));
}

TEST_F(RepeatedActivity, AReloadWhileAnotherProcessHoldsTheJournalAppliesNothingTwice) {
  ASSERT_NO_FATAL_FAILURE(Start(kAfternoon));
  ASSERT_NO_FATAL_FAILURE(HoldJournal());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(Place());
  ASSERT_NO_FATAL_FAILURE(StoryAfterTheJournalStopped());
  EXPECT_EQ(JournaledIds(), std::vector<int32_t>{});
  // Every reload asks for the whole day again, the new order among it.
  EXPECT_EQ(RequestsFrom(), (std::vector<int64_t>{1, 1, 1}));
}

}  // namespace
}  // namespace repeatstest
