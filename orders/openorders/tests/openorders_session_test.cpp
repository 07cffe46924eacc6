// Open orders against what a hostile or broken order server may send: the
// order client with its queue thread, its real accounts and open orders,
// logged on to the order test server over loopback, receives execution
// reports with quantities at and past the ends of 32 bits. Reports whose
// quantities cannot be a fill are refused and change nothing; sums of good
// ones stop at the largest count. The timers and the wall clock run on a
// manual clock; the test lets the queue thread's pause after each batch go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "com/atlbstr.h"
#include "openorders_fixture.h"
#include "order_session_fixture.h"
#include "testservers/order_server.h"
#include "win/clock.h"
#include "win/timer_clock.h"
#include <zortest/following_wall.h>

namespace openorderstest {
namespace {

using namespace testservers;

constexpr int64_t kMax = INT32_MAX, kMin = INT32_MIN;
constexpr const char* kWireKey = "B:R:C:1";
constexpr int64_t kTuesdayNoonEastern = 1773158400000;  // 2026-03-10 16:00 UTC

// The order events and the account's loading, as journal lines.
class SessionEvents : public OrderEvents {
 public:
  explicit SessionEvents(Journal& journal) : OrderEvents(journal), m_journal(journal) {}
  void OrderClient_OnAccountLoaded(IZorAccount* a) override {
    CComBSTR key;
    a->get_SemiDelimited(&key);
    m_journal.Add("OnAccountLoaded " + Str(key));
  }

 private:
  Journal& m_journal;
};

class HostileQuantities : public ordersessiontest::ClientSession {
 protected:
  HostileQuantities() : ClientSession(Options()) {}
  static OrderServerOptions Options() {
    OrderServerOptions o;
    o.clockTolerance = std::chrono::seconds(0);  // the client's wall clock is the test's
    return o;
  }
  void SetUp() override {
    OrderAccount account;
    account.bank = "B", account.branch = "R", account.customer = "C", account.account = "1";
    OrderScript script;
    script.accounts = std::vector<OrderAccount>{account};
    server.setScripts({script});
    using ordersessiontest::Own;
    ordersessiontest::SessionOptions options;
    options.own = {Own::kAccounts, Own::kOpenOrders};
    options.wallUnixMs = kTuesdayNoonEastern;
    ASSERT_NO_FATAL_FAILURE(OpenSession(events.sink, state, options));
  }
  void TearDown() override { CloseSession(); }
  bool RunUntil(const std::string& line, size_t times = 1) {
    return ordersessiontest::RunQueueUntil(*clock, journal, line, times);
  }

  // 35=8 reports of order `number` in IBM on ISLD, each with an execution id
  // of its own.
  FixMessage Report(const char* execType, const std::string& number) {
    return FixMessage("8")
        .add(150, execType)
        .add(39, execType)
        .add(fixtag::ExecID, ++execId)
        .add(37, number)
        .add(11, "T" + number)
        .add(55, "IBM")
        .add(54, "1")
        .add(76, "ISLD")
        .add(fixtag::Account, kWireKey);
  }
  FixMessage Ack(const std::string& number, int64_t quantity) {
    return Report("0", number).add(38, quantity).add(40, "2").add(44, 10.0);
  }
  FixMessage Fill(const std::string& number, int64_t last, int64_t cumulative, int64_t leaves) {
    return Report(leaves == 0 ? "2" : "1", number).add(32, last).add(31, 10.0).add(14, cumulative).add(151, leaves);
  }
  // A replace of `old` under the new number: placed, then done.
  FixMessage Replace(const char* execType, const std::string& number, const std::string& old, int64_t quantity) {
    return Report(execType, number).add(10017, old).add(41, "T" + old).add(38, quantity).add(40, "2").add(44, 10.0);
  }

  LONG SharesToday(IZorAccount* account, const char* routeName) {
    LONG index = -1;
    if (routeName) {
      CComPtr<IZorRoutes> routes;
      EXPECT_EQ(client->get_Routes(&routes), S_OK);
      LONG count = 0;
      routes->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IZorRoute> route;
        CComBSTR name;
        if (SUCCEEDED(routes->get_Item(i, &route)) && route && SUCCEEDED(route->get_Name(&name)) &&
            Str(name) == routeName)
          index = i;
      }
      EXPECT_GE(index, 0) << routeName;
    }
    LONG shares = -1;
    EXPECT_EQ(account->get_SharesToday(index, &shares), S_OK);
    return shares;
  }

  Journal journal;
  dispatchtest::RecordingState state{journal};
  SessionEvents events{journal};
  int64_t execId = 100;
};

struct Sent {
  const char* what;
  std::vector<FixMessage> reports;
  std::vector<std::string> events;  // the order events they fire, in order
};

TEST_F(HostileQuantities, ReportsPastTheEndsOf32BitsAreRefusedAndSumsStopAtTheLargestCount) {
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(RunUntil("OnAccountLoaded B;R;C;1")) << server.summary();
  journal.Take();

  const Sent sent[] = {
      {"a drop copy whose filled and left overflow", {Fill("D1", 1, kMax, kMax)}, {}},
      {"... by one", {Fill("D2", 1, kMax, 1)}, {}},
      {"a drop copy of the largest quantity",
       {Fill("D3", kMax - 1, kMax - 1, 1)},
       {"OnSubmit D3 0/2147483647", "OnExecute D3 2147483646/2147483647"}},
      {"negative quantities leave a working order as it was",
       {Ack("L1", 100), Fill("L1", -1, 0, 100), Fill("L1", kMin, 0, 100), Fill("L1", 10, -1, 90),
        Fill("L1", 10, 10, kMin), Fill("L1", 10, 10, 90)},
       {"OnSubmit L1 0/100", "OnAcknowledge L1 0/100", "OnExecute L1 10/100"}},
      {"fills whose sum passes the largest count fill the largest order",
       {Ack("S1", kMax), Fill("S1", 2000000000, 2000000000, kMax - 2000000000), Fill("S1", 2000000000, kMax, 0)},
       {"OnSubmit S1 0/2147483647", "OnAcknowledge S1 0/2147483647", "OnExecute S1 2000000000/2147483647",
        "OnExecute S1 2147483647/2147483647", "OnRemove S1 2147483647/2147483647"}},
      // The replacement takes the filled count that the client kept for the
      // replaced order, the sum of its fills.
      {"a replacement takes the replaced order's filled count",
       {Replace("E", "R1", "S1", kMax), Replace("5", "R1", "S1", kMax)},
       {"OnSubmit S1 0/2147483647", "OnAcknowledge S1 0/2147483647", "OnRemove S1 2147483647/2147483647"}},
  };
  std::vector<std::string> expected;
  for (const Sent& s : sent) {
    for (const FixMessage& report : s.reports) ASSERT_TRUE(server.send(report)) << s.what;
    expected.insert(expected.end(), s.events.begin(), s.events.end());
  }
  // The last event also ends an earlier group: wait for each time it comes.
  const auto times = static_cast<size_t>(std::count(expected.begin(), expected.end(), expected.back()));
  ASSERT_TRUE(RunUntil(expected.back(), times)) << server.summary();

  std::vector<std::string> fired;
  for (const std::string& line : journal.Take())
    if (line.rfind("On", 0) == 0 && line.rfind("OnBalanceUpdate", 0) != 0) fired.push_back(line);
  EXPECT_EQ(fired, expected);

  CComPtr<IZorOpenOrders> orders;
  ASSERT_EQ(client->get_OpenOrders(&orders), S_OK);
  std::vector<std::string> listed;
  LONG count = 0;
  orders->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IZorOpenOrder> order;
    ASSERT_EQ(orders->get_Item(i, &order), S_OK);
    listed.push_back(Describe(order));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"D3 2147483646/2147483647", "L1 10/100"}));

  // The day's shares stop at the largest count; the trades count each
  // order's first fill.
  CComPtr<IZorAccounts> accounts;
  ASSERT_EQ(client->get_Accounts(&accounts), S_OK);
  CComPtr<IZorAccount> account;
  ASSERT_EQ(accounts->FindBySemiDelimited(CComBSTR(L"B;R;C;1"), &account), S_OK);
  ASSERT_TRUE(account);
  EXPECT_EQ(SharesToday(account, nullptr), kMax);
  EXPECT_EQ(SharesToday(account, "ISLD"), kMax);
  LONG trades = -1;
  account->get_TradesToday(-1, &trades);
  EXPECT_EQ(trades, 3);
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

}  // namespace
}  // namespace openorderstest
