// The order desk of the order server: the bytes of its reports, and over
// loopback with a plain socket client the order life cycles (accept, fill,
// reject, cancel, replace and their rejects), drop copies, trade breaks,
// balance adjustments, auto-fills at the source's prices, and the replay
// of an account's day from any ExecId after a reconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>

#include <zortest/line_client.h>

#include "testservers/order_server.h"

namespace testservers {
namespace {

using test::LineClient;

// Turns the '|' of the expected bytes into separators and ends them with the newline that
// encodeFix() writes.
std::string soh(std::string text) {
  std::replace(text.begin(), text.end(), '|', kSoh);
  return text + "\n";
}

// A limit order filled in part: 100 of 300 are done, so reports show 39=1 and 151=200. number and
// root are equal as long as an order has not been replaced.
DeskOrder sampleOrder() {
  DeskOrder o;
  o.number = o.root = 7;
  o.token = "1a-demo-3";
  o.account = "DEMO:01:C100:A1001";
  o.symbol = "XYZ";
  o.side = "1";
  o.type = "2";
  o.timeInForce = "0";
  o.quantity = 300;
  o.filled = 100;
  o.price = 10.5;
  o.averagePrice = 10.25;
  o.status = OrderStatus::Working;
  return o;
}

TEST(OrderDeskMessages, AreWrittenByteForByte) {
  DeskOrder partial = sampleOrder();
  // With number 9 and root 7 the report names both, 37=9 and 10017=7; an order that was not
  // replaced has no 10017. Likewise 76 appears here because a route is set, and 39 falls back to 0
  // because nothing is filled.
  DeskOrder replaced = sampleOrder();
  replaced.number = 9;
  replaced.route = "DEMO";
  replaced.filled = 0;
  replaced.averagePrice = 0;
  const char* const time = "20261231-07:00:00.000";
  // Two ExecIDs meet in the trade break: 17=7 is the break's own and 19=4 the fill it undoes, with
  // that fill's quantity and price in 38 and 44.
  struct Case {
    const char* name;
    FixMessage message;
    const char* bytes;  // "|" for SOH
  } const cases[] = {
      {"partial fill", ordermsg::execution(partial, "1", 4, time, 100, 10.25),
       "8=FIX.4.1|9=208|35=8|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|150=1|39=1|17=4|37=7|11=1a-demo-3|"
       "1=DEMO:01:C100:A1001|55=XYZ|54=1|38=300|40=2|44=10.5|59=0|32=100|31=10.25|14=100|151=200|6=10.25|"
       "60=20261231-07:00:00.000|10=230|"},
      {"replaced", ordermsg::execution(replaced, "5", 5, time),
       "8=FIX.4.1|9=202|35=8|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|150=5|39=0|17=5|37=9|10017=7|"
       "11=1a-demo-3|1=DEMO:01:C100:A1001|55=XYZ|54=1|38=300|40=2|44=10.5|59=0|76=DEMO|14=0|151=300|6=0|"
       "60=20261231-07:00:00.000|10=050|"},
      {"cancel reject", ordermsg::cancelReject(partial, "1a-demo-4", false, 6, time, "Too late to cancel"),
       "8=FIX.4.1|9=166|35=9|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|39=1|17=6|37=7|11=1a-demo-4|"
       "1=DEMO:01:C100:A1001|55=XYZ|54=1|434=1|60=20261231-07:00:00.000|58=Too late to cancel|10=247|"},
      {"trade break", ordermsg::tradeBreak(partial, 4, 100, 10.25, 7, time, "Wrong price"),
       "8=FIX.4.1|9=180|35=8|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|150=H|39=1|17=7|37=7|11=1a-demo-3|"
       "1=DEMO:01:C100:A1001|55=XYZ|54=1|38=100|44=10.25|19=4|60=20261231-07:00:00.000|58=Wrong price|10=117|"},
      {"balance adjustment", ordermsg::balanceAdjustment("DEMO:01:C100:A1001", -25.5, 8, time, "Fee"),
       "8=FIX.4.1|9=140|35=8|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|150=K|39=0|17=8|1=DEMO:01:C100:A1001|"
       "55=BALADJ|44=-25.5|60=20261231-07:00:00.000|58=Fee|10=167|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(encodeFix(c.message, FixHeader{kOrderTestTarget, kOrderTestUser, 2, time}), soh(c.bytes)) << c.name;
}

OrderAccount demoAccount() {
  OrderAccount a;
  a.bank = "DEMO";
  a.branch = "01";
  a.customer = "C100";
  a.account = "A1001";
  return a;
}

// The wire form of demoAccount()'s key; the two have to be changed together.
const char* const kKey = "DEMO:01:C100:A1001";

// "tag=value" of each tag asked for ("tag=-" when absent), for comparing
// the parts of a report that matter.
std::string fields(const ParsedFix& m, std::initializer_list<int32_t> tags) {
  std::string out = "35=" + m.type();
  // The dash keeps an absent tag apart from one with an empty value.
  for (int32_t t : tags) out += " " + std::to_string(t) + "=" + m.get(t).value_or("-");
  return out;
}

// Runs a server whose desk answers orders. The policy is set before the start, so it holds for the
// first connection; a test that needs another one replaces it before it sends orders.
class OrderDeskTest : public ::testing::Test {
 protected:
  OrderDeskTest() : server_() {
    OrderScript script;
    OrderAccount a = demoAccount();
    // Two fills from before the desk's time, with ExecIDs 1 and 2. The desk numbers its reports
    // after them, so the first report in each test has 17=3.
    a.activity = {ordermsg::fill(kKey, 1, "OLD1", "ABC", "1", 10, 5.0), ordermsg::fill(kKey, 2, "OLD2", "ABC", "2", 10, 5.5)};
    script.accounts = std::vector<OrderAccount>{a};
    server_.setScripts({script});
    // Setting a policy is what switches the desk on. With this default one an order is answered
    // with 150=A and 150=0 and then waits for the test to fill it.
    server_.desk().setPolicy(OrderPolicy{});
    server_.start();
  }

  // Connects and logs on; the acknowledgement, the account and the list's end are read.
  std::unique_ptr<LineClient> logOn() {
    auto c = std::make_unique<LineClient>(server_.address(), server_.port());
    // Starting from 1 here lets a test log on again on a new connection.
    seq_ = 1;
    send(*c, FixMessage("A").add(fixtag::Password, orderPasswordDigest(kOrderTestPassword)));
    EXPECT_EQ(read(*c).type(), "A");
    // Reads the whole start of the session, so the next message a test reads is the answer to its
    // own request.
    EXPECT_EQ(read(*c).get(fixtag::Account), kKey);
    EXPECT_EQ(read(*c).get(fixtag::Account), "CLIENTLOADED");
    return c;
  }
  // Takes the next sequence number, so requests have to be sent in the order in which they are
  // built into the test.
  void send(LineClient& c, const FixMessage& m) {
    c.send(encodeFix(m, FixHeader{kOrderTestUser, kOrderTestTarget, seq_++, {}}));
  }
  static FixMessage order(std::string_view token, std::string_view side, int64_t quantity, std::string_view type,
                          double price = 0) {
    // Builds a complete order for account kKey, with 59=0 and route DEMO. Tag 44 is sent even for
    // a market order, as 0; a limit order with that price is refused. Tests needing an incomplete
    // order build the message by hand.
    FixMessage m("D");
    m.add(11, token).add(fixtag::Account, kKey).add(55, "XYZ").add(54, side).add(38, quantity).add(40, type);
    return m.add(44, price).add(59, "0").add(76, "DEMO").add(10016, type == "1" || type == "2" ? "251" : "255");
  }
  // A cancel has a token of its own in 11 and names the order by number in 37. Account, symbol,
  // side and route are repeated and must agree with the order.
  static FixMessage cancelOf(std::string_view token, std::string_view number, std::string_view side, int64_t quantity) {
    return FixMessage("F").add(11, token).add(37, number).add(1, kKey).add(55, "XYZ").add(54, side).add(38, quantity).add(76, "DEMO");
  }
  // Names order 1 as its target and makes it a limit order with the given quantity and price. The
  // quantity is the new total, including what is already filled.
  static FixMessage replaceOf(std::string_view token, std::string_view side, int64_t quantity, double price) {
    return FixMessage("G").add(11, token).add(37, "1").add(1, kKey).add(55, "XYZ").add(54, side).add(38, quantity)
        .add(44, price).add(40, "2").add(76, "DEMO").add(10016, "251");
  }
  static ParsedFix read(LineClient& c) {
    std::optional<std::string> line = c.readLine();
    // An empty message stands for "no answer", so that a missing report shows as a failed
    // comparison.
    if (!line) return ParsedFix{};
    ParsedFix m = parseFix(*line);
    EXPECT_TRUE(m.problems.empty()) << *line;
    return m;
  }
  // The next n messages, each as fields(m, tags).
  static std::vector<std::string> readReports(LineClient& c, size_t n, std::initializer_list<int32_t> tags) {
    std::vector<std::string> out;
    // With no tags given this simply reads past n messages, still checking that each one parses.
    for (size_t i = 0; i < n; ++i) out.push_back(fields(read(c), tags));
    return out;
  }
  // Nothing more arrived before the answer to a test request.
  void expectNothingMore(LineClient& c) {
    // The server answers in order, so a report sent earlier than this answer would be read first
    // and fail the type check.
    send(c, FixMessage("1").add(fixtag::TestReqID, "probe"));
    ParsedFix next = read(c);
    EXPECT_EQ(next.type(), "0");
    EXPECT_EQ(next.get(fixtag::TestReqID), "probe");
  }
  void expectNoProblems() {
    // Works on a copy of the list; front() is evaluated if the check fails, and then the list is
    // not empty.
    std::vector<std::string> problems = server_.problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
  }

  // Number of the client's next message; logOn() sets it back to 1.
  int32_t seq_ = 1;
  std::mutex quoteMutex_;  // quote_, read by the price source on the server's thread
  OrderQuote quote_;
  // Declared last so that it is destroyed first: the price source given to the desk uses
  // quoteMutex_ and quote_, which have to outlive the server.
  OrderServer server_;
};

TEST_F(OrderDeskTest, AnOrderGoesPendingAcceptedPartlyAndFullyFilledNumberedAfterTheStoredActivity) {
  auto c = logOn();
  send(*c, order("t-1", "1", 300, "2", 10.5));
  // The two reports of a new order differ in 150, 39 and 17 alone. Order numbers in 37 start at 1,
  // apart from the ExecIDs, which go on from the stored 2.
  EXPECT_EQ(readReports(*c, 2, {150, 39, 17, 37, 11, 1, 55, 54, 38, 40, 44, 59, 76, 14, 151}),
            (std::vector<std::string>{
                "35=8 150=A 39=A 17=3 37=1 11=t-1 1=DEMO:01:C100:A1001 55=XYZ 54=1 38=300 40=2 44=10.5 59=0 76=DEMO 14=0 151=300",
                "35=8 150=0 39=0 17=4 37=1 11=t-1 1=DEMO:01:C100:A1001 55=XYZ 54=1 38=300 40=2 44=10.5 59=0 76=DEMO 14=0 151=300"}));
  std::optional<DeskOrder> placed = server_.desk().waitForOrder(1);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->status, OrderStatus::Working);
  EXPECT_EQ(placed->connection, 1);

  EXPECT_TRUE(server_.desk().fill(1, 100, 10.25));
  EXPECT_FALSE(server_.desk().fill(1, 201, 10.5));  // more than is left
  // Without a price the fill takes the order's limit, 10.5, as there is no price source.
  EXPECT_TRUE(server_.desk().fill(1, 200));         // at the limit: no price source
  EXPECT_FALSE(server_.desk().fill(1, 1, 10.5));    // done
  // Average price after both fills: (100 * 10.25 + 200 * 10.5) / 300 = 3125 / 300 = 10.41666...;
  // the refused fills left no report and used up no ExecID.
  EXPECT_EQ(readReports(*c, 2, {150, 39, 17, 37, 32, 31, 14, 151, 6}),
            (std::vector<std::string>{"35=8 150=1 39=1 17=5 37=1 32=100 31=10.25 14=100 151=200 6=10.25",
                                      "35=8 150=2 39=2 17=6 37=1 32=200 31=10.5 14=300 151=0 6=10.416666666666666"}));
  expectNothingMore(*c);
  EXPECT_EQ(server_.desk().order(1)->status, OrderStatus::Filled);
  // Counts the desk's own reports, 3 to 6; the two fills from the script are not among them.
  EXPECT_EQ(server_.desk().activity(demoAccount().key()).size(), 4u);
  expectNoProblems();
}

// text is what the client is told, problem what the server records. An order refused on demand has
// the first but not the second.
struct RejectCase {
  const char* name;
  FixMessage request;
  const char* text;  // 58 of the 150=8
  const char* problem;  // "" when the request is sound
};

TEST_F(OrderDeskTest, RejectsTheNextOrderWhenToldAndFaultyOrdersAlways) {
  auto c = logOn();
  // Holds for one order. It meets the sound order of the first case, so the other cases are
  // refused for their own faults.
  server_.desk().rejectNextOrder("No shorts today");
  // The told case has to come first: it expects an empty problem list, and the list grows with
  // each faulty order after it.
  const RejectCase cases[] = {
      {"told", order("t-1", "5", 100, "1"), "No shorts today", ""},
      {"no side", FixMessage("D").add(11, "t-2").add(1, kKey).add(55, "XYZ").add(38, int64_t{5}).add(40, "1"),
       "Invalid order: no 54", "order: no 54"},
      {"limit without price", order("t-3", "1", 100, "2"), "Invalid order: 44 is '0', not a price above 0",
       "order: 44 is '0', not a price above 0"},
      {"no quantity", order("t-4", "1", 0, "1"), "Invalid order: 38 is '0', not a whole number above 0",
       "order: 38 is '0', not a whole number above 0"},
  };
  for (const RejectCase& r : cases) {
    send(*c, r.request);
    ParsedFix m = read(*c);
    EXPECT_EQ(fields(m, {150, 39, 151}), "35=8 150=8 39=8 151=0") << r.name;
    EXPECT_EQ(m.get(fixtag::Text), r.text) << r.name;
    std::vector<std::string> problems = server_.problems();
    // Tests the first character, so "" stands for a sound request.
    if (*r.problem)
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const std::string& p) { return p.find(r.problem) != std::string::npos; }))
          << r.name;
    else
      EXPECT_TRUE(problems.empty()) << r.name;
  }
  send(*c, order("t-5", "1", 100, "1"));  // the one-shot is used up
  EXPECT_EQ(readReports(*c, 2, {150}), (std::vector<std::string>{"35=8 150=A", "35=8 150=0"}));
  // The refused order was given number 1 and can still be looked up.
  EXPECT_EQ(server_.desk().order(1)->status, OrderStatus::Rejected);
}

TEST_F(OrderDeskTest, CancelsAndRejectsCancelsOfUnknownFinishedOrOnRequest) {
  auto c = logOn();
  send(*c, order("t-1", "2", 100, "2", 20.0));
  readReports(*c, 2, {});
  // The order is working, so this cancel would succeed without the one-shot. The reject leaves the
  // order as it was, which is why 39 is still 0.
  server_.desk().rejectNextCancel();
  send(*c, cancelOf("t-2", "1", "2", 100));
  EXPECT_EQ(fields(read(*c), {39, 17, 37, 11, 434, 58}), "35=9 39=0 17=5 37=1 11=t-2 434=1 58=Too late to cancel");

  // A cancel is reported twice, pending with 151=100 and then done with 151=0. Both reports carry
  // the cancel's token t-3, not the order's t-1.
  send(*c, cancelOf("t-3", "1", "2", 100));
  EXPECT_EQ(readReports(*c, 2, {150, 39, 17, 37, 11, 14, 151}),
            (std::vector<std::string>{"35=8 150=6 39=6 17=6 37=1 11=t-3 14=0 151=100",
                                      "35=8 150=4 39=4 17=7 37=1 11=t-3 14=0 151=0"}));
  EXPECT_EQ(server_.desk().order(1)->status, OrderStatus::Cancelled);

  // A finished order is reported with its final status, 39=4; an unknown number has no order
  // behind it, so the reject shows 39=8 and repeats the number asked for. Each reject uses an
  // ExecID: 5, then 8 and 9.
  send(*c, cancelOf("t-4", "1", "2", 100));
  EXPECT_EQ(fields(read(*c), {39, 37, 434, 58}), "35=9 39=4 37=1 434=1 58=Order not open");
  send(*c, cancelOf("t-5", "99", "2", 100));
  EXPECT_EQ(fields(read(*c), {39, 17, 37, 434, 58}), "35=9 39=8 17=9 37=99 434=1 58=Unknown order");
  expectNothingMore(*c);
  // Late or unknown cancels are ordinary refusals to the client, and none of them is recorded as a
  // problem.
  expectNoProblems();
}

// Here the request itself is at fault, so each refusal is also recorded as a problem, and the
// order must stay untouched.
TEST_F(OrderDeskTest, RefusesCancelsAndReplacesThatDoNotNameTheOrderAsItStandsAndTokensUsedTwice) {
  auto c = logOn();
  send(*c, order("t-1", "1", 100, "2", 10.0));
  readReports(*c, 2, {});
  // add() appends and does not overwrite, so the first case holds tag 1 twice, and the repeat is
  // what gets reported. The token t-3 is first used by a refused cancel; refusal does not free it,
  // so the later order with t-3 is turned down as well.
  struct Case {
    const char* name;
    FixMessage request;
    const char* text;  // 58 of the 35=9, 150=8 for a new order
  } const cases[] = {
      {"other account", cancelOf("t-2", "1", "1", 100).add(1, "DEMO:01:C100:A1002"),
       "Invalid cancel: 1 appears more than once"},
      {"other side", cancelOf("t-3", "1", "2", 100), "Invalid cancel: 54 is '2', the order's is '1'"},
      {"other route", FixMessage("G").add(11, "t-4").add(37, "1").add(1, kKey).add(55, "XYZ").add(54, "1")
                          .add(38, int64_t{200}).add(44, 10.0).add(40, "2").add(76, "ELSE").add(10016, "251"),
       "Invalid replace: 76 is 'ELSE', the order's is 'DEMO'"},
      {"fractional quantity", FixMessage("F").add(11, "t-5").add(37, "1").add(1, kKey).add(55, "XYZ").add(54, "1")
                                  .add(38, 100.5).add(76, "DEMO"),
       "Invalid cancel: 38 is '100.5', not a whole number above 0"},
      {"token of the order", cancelOf("t-1", "1", "1", 100), "Invalid cancel: 11 't-1' was used before"},
      {"token of a refused cancel", order("t-3", "1", 100, "2", 10.0), "Invalid order: 11 't-3' was used before"},
      {"account not held", FixMessage("D").add(11, "t-6").add(1, "DEMO:01:C100:A9999").add(55, "XYZ").add(54, "1")
                               .add(38, int64_t{5}).add(40, "1").add(44, 0.0).add(59, "0").add(76, "DEMO").add(10016, "251"),
       "Invalid order: 1 is 'DEMO:01:C100:A9999', an account the server does not hold"},
  };
  for (const Case& k : cases) {
    send(*c, k.request);
    ParsedFix m = read(*c);
    EXPECT_EQ(m.get(fixtag::Text).value_or("-"), k.text) << k.name << ": " << fields(m, {150, 434, 11});
    // A refused new order comes back as an execution with 150=8. A refused cancel or replace comes
    // back as a cancel reject, where 434 tells them apart: 1 for a cancel, 2 for a replace.
    EXPECT_EQ(m.get(k.request.type() == "D" ? 150 : 434), k.request.type() == "D" ? "8" : k.request.type() == "F" ? "1" : "2")
        << k.name;
  }
  EXPECT_TRUE(server_.desk().order(1)->open());
  EXPECT_EQ(server_.problems().size(), std::size(cases));
  // Proves that the refusals changed nothing: the same order can still be cancelled once the
  // request names it correctly.
  send(*c, cancelOf("t-9", "1", "1", 100));  // as the order stands
  EXPECT_EQ(readReports(*c, 2, {150}), (std::vector<std::string>{"35=8 150=6", "35=8 150=4"}));
  expectNothingMore(*c);
}

TEST_F(OrderDeskTest, TellsOfSuspensionsRestatementsAndEndsTheServerDecides) {
  auto c = logOn();
  send(*c, order("t-1", "1", 100, "2", 10.0));
  readReports(*c, 2, {});
  // All rows act on the same order, one after another, so "C", which ends it, has to be last. The
  // others leave 151 at 100, and after "9" the status goes back to 0 with the next report.
  struct Case {
    const char* type;
    const char* report;  // 150 39 151
    bool open;           // afterwards
  } const cases[] = {{"9", "35=8 150=9 39=9 151=100", true},
                     {"R", "35=8 150=R 39=0 151=100", true},
                     {"D", "35=8 150=D 39=0 151=100", true},
                     {"C", "35=8 150=C 39=C 151=0", false}};
  for (const Case& k : cases) {
    ASSERT_TRUE(server_.desk().notify(1, k.type)) << k.type;
    EXPECT_EQ(fields(read(*c), {150, 39, 151}), k.report);
    EXPECT_EQ(server_.desk().order(1)->open(), k.open) << k.type;
  }
  EXPECT_FALSE(server_.desk().notify(1, "3"));  // no longer open
  send(*c, order("t-2", "1", 100, "2", 10.0));
  readReports(*c, 2, {});
  // Order 2 is open here, so it is the type that is refused: a fill needs a quantity and a price,
  // which notify() does not take.
  EXPECT_FALSE(server_.desk().notify(2, "2"));  // fills go through fill()
  // A cancel the server decides on has no pending step: a single 150=4 follows, with the text.
  EXPECT_TRUE(server_.desk().cancel(2, "Done away"));
  EXPECT_EQ(fields(read(*c), {150, 39, 151, 58}), "35=8 150=4 39=4 151=0 58=Done away");
  expectNothingMore(*c);
}

TEST_F(OrderDeskTest, AReplaceMovesTheOrderToANewNumberThatLaterReportsCarryWithTheClientsOne) {
  auto c = logOn();
  send(*c, order("t-1", "1", 300, "2", 10.0));
  readReports(*c, 2, {});
  // Needed for the refusals below: with 100 filled, the status in them is 39=1, and there is a
  // quantity a replace may not go down to.
  ASSERT_TRUE(server_.desk().fill(1, 100, 10.0));
  read(*c);
  server_.desk().rejectNextReplace("Not now");
  send(*c, replaceOf("t-2", "1", 400, 10.1));
  EXPECT_EQ(fields(read(*c), {39, 37, 11, 434, 58}), "35=9 39=1 37=1 11=t-2 434=2 58=Not now");
  // The one-shot reject is used up, so this refusal is the desk's own: a new total of 100 would
  // leave nothing to work, as 100 are filled.
  send(*c, replaceOf("t-3", "1", 100, 10.1));
  EXPECT_EQ(fields(read(*c), {39, 37, 434, 58}), "35=9 39=1 37=1 434=2 58=Invalid quantity");  // not above the filled

  // The order takes number 2 and keeps 1 in 10017. Its fills go with it: of the new total of 400,
  // 100 are done, so 151=300.
  send(*c, replaceOf("t-4", "1", 400, 10.2));
  EXPECT_EQ(readReports(*c, 2, {150, 39, 37, 10017, 11, 38, 44, 14, 151}),
            (std::vector<std::string>{"35=8 150=E 39=E 37=2 10017=1 11=t-4 38=400 44=10.2 14=100 151=300",
                                      "35=8 150=5 39=1 37=2 10017=1 11=t-4 38=400 44=10.2 14=100 151=300"}));
  // Either number finds it; a cancel naming the client's number by 10017 too.
  EXPECT_TRUE(server_.desk().fill(1, 50, 10.2));
  EXPECT_TRUE(server_.desk().fill(2, 50, 10.2));
  EXPECT_EQ(readReports(*c, 2, {150, 37, 10017, 14}),
            (std::vector<std::string>{"35=8 150=1 37=2 10017=1 14=150", "35=8 150=1 37=2 10017=1 14=200"}));
  // No order has the number 7777, so the match comes from 10017=1. The 200 still open are 400 less
  // the 100 + 50 + 50 filled.
  send(*c, cancelOf("t-5", "7777", "1", 200).add(10017, "1"));
  EXPECT_EQ(readReports(*c, 2, {150, 37, 10017, 11, 151}),
            (std::vector<std::string>{"35=8 150=6 37=2 10017=1 11=t-5 151=200", "35=8 150=4 37=2 10017=1 11=t-5 151=0"}));
  expectNothingMore(*c);
  expectNoProblems();
}

TEST_F(OrderDeskTest, DropCopiesTradeBreaksAndBalanceAdjustmentsGoToTheAccount) {
  auto c = logOn();
  // An order that reaches the account without a request from this client. It therefore has no
  // token, and the report carries no 11; with no route set, 76 is missing too.
  DropCopy copy;
  copy.account = demoAccount().key();
  copy.symbol = "QRS";
  copy.side = "2";
  copy.quantity = 500;
  copy.fillQuantity = 200;
  copy.price = 8.5;
  const int64_t number = server_.desk().dropCopy(copy);
  // The copy arrives with 200 of 500 filled, so its first report is already a partial fill, with
  // no pending or accepted step before it.
  EXPECT_EQ(fields(read(*c), {150, 39, 17, 37, 11, 1, 55, 54, 38, 32, 31, 14, 151, 76}),
            "35=8 150=1 39=1 17=3 37=1 11=- 1=DEMO:01:C100:A1001 55=QRS 54=2 38=500 32=200 31=8.5 14=200 151=300 76=-");
  std::optional<DeskOrder> taken = server_.desk().waitForOrder(1);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->dropCopy);
  EXPECT_EQ(taken->number, number);

  // Trades are named by account and ExecID. The desk can undo fills it reported itself; ExecID 1
  // came with the script and has no order on the desk.
  EXPECT_FALSE(server_.desk().breakTrade(kKey, 1));  // the script's, not the desk's
  EXPECT_TRUE(server_.desk().breakTrade(kKey, 3, "Bad print"));
  // The break takes the 200 back out of the order: 39 returns to 0 and filled to 0, while 38 and
  // 44 show the trade undone.
  EXPECT_EQ(fields(read(*c), {150, 39, 17, 37, 38, 44, 19, 58}), "35=8 150=H 39=0 17=4 37=1 38=200 44=8.5 19=3 58=Bad print");
  EXPECT_EQ(server_.desk().order(number)->filled, 0);
  // Returns the ExecID of its report. The account may be given in either spelling: with ';' here,
  // with ':' in breakTrade() above.
  EXPECT_EQ(server_.desk().adjustBalance(demoAccount().key(), 125.0, "Interest"), 5);
  EXPECT_EQ(fields(read(*c), {150, 17, 1, 55, 44, 58}), "35=8 150=K 17=5 1=DEMO:01:C100:A1001 55=BALADJ 44=125 58=Interest");
  expectNothingMore(*c);
}

TEST_F(OrderDeskTest, AutoFillFillsMarketOrdersAtTheQuoteAndLimitOrdersOnlyWhenMarketable) {
  OrderPolicy policy;
  // Accept leaves out the pending report, so 150=0 comes first. InTwo splits a fill in half and
  // puts the odd share in the second part: 101 becomes 50 and 51.
  policy.newOrders = NewOrderReply::Accept;
  policy.fill = AutoFill::InTwo;
  server_.desk().setPolicy(policy);
  // Set without the lock, which is all right as no price source has been given to the desk yet.
  quote_ = {9.9, 10.1, 10.0};
  // Called on the server's thread, hence the lock. A symbol without a quote gives nullopt.
  server_.desk().setPriceSource([this](const std::string& symbol) -> std::optional<OrderQuote> {
    std::lock_guard lock(quoteMutex_);
    if (symbol != "XYZ") return std::nullopt;
    return quote_;
  });
  auto c = logOn();
  // A market buy is filled at the 10.1 of the quote, not at the bid.
  send(*c, order("t-1", "1", 101, "1"));
  EXPECT_EQ(readReports(*c, 3, {150, 32, 31, 14}),
            (std::vector<std::string>{"35=8 150=0 32=- 31=- 14=0", "35=8 150=1 32=50 31=10.1 14=50",
                                      "35=8 150=2 32=51 31=10.1 14=101"}));
  // A sell at 10.0 needs a bid of at least that, and the bid is 9.9, so the order is accepted and
  // rests.
  send(*c, order("t-2", "2", 10, "2", 10.0));  // the bid is below the limit
  EXPECT_EQ(fields(read(*c), {150}), "35=8 150=0");
  EXPECT_EQ(server_.desk().matchNow(), 0u);
  {
    // The block frees the mutex before matchNow(), because the price source locks it again and
    // std::mutex must not be locked twice by one thread.
    std::lock_guard lock(quoteMutex_);
    quote_.bid = 10.05;
  }
  // The tick or this call fills it; either way two fills follow.
  server_.desk().matchNow();
  // The fills are made at the bid of 10.05, which is better than the limit of 10.0.
  EXPECT_EQ(readReports(*c, 2, {150, 32, 31}),
            (std::vector<std::string>{"35=8 150=1 32=5 31=10.05", "35=8 150=2 32=5 31=10.05"}));
  expectNothingMore(*c);
  expectNoProblems();
}

TEST_F(OrderDeskTest, FillsMoveTheAccountsPositionWhenAsked) {
  OrderPolicy policy;
  // With this set, each fill is followed by a 35=p with the account's new position, so two
  // messages have to be read per fill.
  policy.reportPositions = true;
  server_.desk().setPolicy(policy);
  auto c = logOn();
  send(*c, order("t-1", "1", 300, "2", 10.0));
  send(*c, order("t-2", "2", 400, "2", 12.0));
  readReports(*c, 4, {});
  const std::initializer_list<int32_t> shown = {1, 55, 10013, 10011, 10012, 640};
  // The rows build on each other. Adding averages the price: (100 * 10 + 100 * 10.5) / 200 =
  // 10.25. Selling 100 of the 200 leaves it at 10.25. Selling 300 against the 100 left goes
  // through zero to -200, and the new short side starts at the price of that fill, 12.5.
  struct Step {
    int64_t order, quantity;
    double price;
    const char* position;  // the 35=p after the fill
  } const steps[] = {
      {1, 100, 10.0, "35=p 1=DEMO:01:C100:A1001 55=XYZ 10013=0 10011=100 10012=10 640=10"},
      {1, 100, 10.5, "35=p 1=DEMO:01:C100:A1001 55=XYZ 10013=0 10011=200 10012=10.25 640=10.25"},
      {2, 100, 12.0, "35=p 1=DEMO:01:C100:A1001 55=XYZ 10013=0 10011=100 10012=10.25 640=10.25"},  // reduced: same price
      {2, 300, 12.5, "35=p 1=DEMO:01:C100:A1001 55=XYZ 10013=0 10011=-200 10012=12.5 640=12.5"},  // crossed
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(server_.desk().fill(s.order, s.quantity, s.price));
    read(*c);  // the execution
    EXPECT_EQ(fields(read(*c), shown), s.position);
  }
  EXPECT_EQ(server_.desk().position(kKey, "XYZ")->intraday, -200);
  expectNothingMore(*c);
  expectNoProblems();
}

TEST_F(OrderDeskTest, AReconnectingClientIsReplayedFromAnyExecIdIncludingReportsMadeWhileAway) {
  std::unique_ptr<LineClient> c = logOn();
  send(*c, order("t-1", "1", 100, "2", 10.0));
  readReports(*c, 2, {});
  c.reset();
  // Waits until the server has seen the close. Without this the fill could still be sent on the
  // old connection and not count as made while away.
  ASSERT_TRUE(server_.waitForClosed(1));
  ASSERT_TRUE(server_.desk().fill(1, 100, 10.0));  // stored only
  // Finds the report by its 150 value. It has taken ExecID 5, after 3 and 4 for the order, though
  // no client was there to get it.
  std::optional<DeskReport> away = server_.desk().waitForReport("2");
  ASSERT_TRUE(away);
  EXPECT_FALSE(away->sent);
  EXPECT_EQ(away->execId, 5);

  c = logOn();
  // Starts inside the script's part of the day, so the replay has to join both sources: fill 2
  // from the script and then 3 to 5 from the desk. 16=5 counts the report made while away.
  send(*c, FixMessage("t").add(fixtag::ExecID, int64_t{2}).add(fixtag::Account, kKey).add(fixtag::SubscriptionID, "9-1"));
  EXPECT_EQ(readReports(*c, 6, {150, 17, 37, 58, 7, 16, 10056}),
            (std::vector<std::string>{"35=x 150=- 17=- 37=- 58=BEGIN 7=2 16=5 10056=9-1",
                                      "35=8 150=2 17=2 37=OLD2 58=- 7=- 16=- 10056=9-1",
                                      "35=8 150=A 17=3 37=1 58=- 7=- 16=- 10056=9-1",
                                      "35=8 150=0 17=4 37=1 58=- 7=- 16=- 10056=9-1",
                                      "35=8 150=2 17=5 37=1 58=- 7=- 16=- 10056=9-1",
                                      "35=x 150=- 17=- 37=- 58=END 7=- 16=- 10056=9-1"}));
  // The position asked for is included: from 5 gives report 5 itself.
  send(*c, FixMessage("t").add(fixtag::ExecID, int64_t{5}).add(fixtag::Account, kKey).add(fixtag::SubscriptionID, "9-2"));
  EXPECT_EQ(readReports(*c, 3, {17, 58}),
            (std::vector<std::string>{"35=x 17=- 58=BEGIN", "35=8 17=5 58=-", "35=x 17=- 58=END"}));
  // Live reports go to the new connection and number on.
  ASSERT_TRUE(server_.desk().adjustBalance(kKey, -1.0) == 6);
  EXPECT_EQ(fields(read(*c), {150, 17}), "35=8 150=K 17=6");
  expectNothingMore(*c);
  expectNoProblems();
}

// The desk's policy is not set here. The order lacks nearly all its fields, yet it is neither
// answered nor recorded as a problem, as the checks belong to the desk.
TEST(OrderDeskOff, WithoutAPolicyOrdersAreOnlyRecorded) {
  OrderServer server;
  server.start();
  LineClient c(server.address(), server.port());
  c.send(encodeFix(FixMessage("A").add(fixtag::Password, orderPasswordDigest(kOrderTestPassword)),
                   FixHeader{kOrderTestUser, kOrderTestTarget, 1, {}}));
  // Reads the acknowledgement, so that the next line can only answer what is sent after it.
  ASSERT_TRUE(c.readLine());
  c.send(encodeFix(FixMessage("D").add(11, "t-1"), FixHeader{kOrderTestUser, kOrderTestTarget, 2, {}}));
  c.send(encodeFix(FixMessage("1").add(fixtag::TestReqID, "probe"), FixHeader{kOrderTestUser, kOrderTestTarget, 3, {}}));
  std::optional<std::string> next = c.readLine();
  ASSERT_TRUE(next);
  // The answer to the probe comes first, which shows that the order before it got none.
  EXPECT_EQ(parseFix(*next).type(), "0");
  EXPECT_TRUE(server.desk().orders().empty());
  EXPECT_TRUE(server.problems().empty());
}

}  // namespace
}  // namespace testservers
