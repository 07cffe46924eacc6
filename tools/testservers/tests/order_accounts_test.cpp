// The order server's accounts: the bytes of each message of the account
// protocol, and over loopback with a plain socket client the account list,
// the activity dialogue (dump, unavailable, stale subscription ids) and the
// checks of a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <zortest/line_client.h>

#include "testservers/order_server.h"

namespace testservers {
namespace {

using test::LineClient;

// Lets expected bytes be written with '|' for the separator, and adds the newline that follows
// each encoded message. No expected value may itself contain '|', as it would be turned into a
// separator too.
std::string soh(std::string text) {
  std::replace(text.begin(), text.end(), '|', kSoh);
  return text + "\n";
}

// Sets the two quantities and leaves prices, margin and the rest at their defaults, for tests that
// look at whether a position is sent and not at its figures.
OrderPosition holding(std::string symbol, int64_t overnight, int64_t intraday) {
  OrderPosition p;
  p.symbol = std::move(symbol);
  p.overnight = overnight;
  p.intraday = intraday;
  return p;
}

// Names the account and leaves the rest at the defaults of OrderAccount. Tests below rely on
// these: an untouched account is sent with 10005=2, 10024=1 and 10009=100000.
OrderAccount demoAccount() {
  OrderAccount a;
  a.bank = "DEMO";
  a.branch = "01";
  a.customer = "C100";
  a.account = "A1001";
  return a;
}

struct BytesCase {
  const char* name;
  FixMessage message;
  const char* bytes;  // "|" for SOH
};

// Compares whole encoded messages, so a change in field order, number format, body length or
// checksum shows up here.
TEST(OrderAccountMessages, AreWrittenByteForByte) {
  OrderAccount full = demoAccount();
  full.acctType = 2;
  full.permissions = 3;
  full.morningCash = 100000.0;
  full.morningExcess = 50000.0;
  full.currentExcess = 45000.5;
  full.morningEquity = 100000.0;
  full.credit = 250.0;
  full.multiplier = 0.25;
  full.commissionPlan = 1.5;
  full.currency = "USD";
  full.routingId = "ORDS1";
  // Optional values that are reset vanish from the record; they are not sent as 0. The three
  // resets clear defaults, and what remains after the header is the account key alone.
  OrderAccount bare = demoAccount();
  bare.account = "A1002";
  bare.recordType = "BA";
  bare.acctType.reset();
  bare.permissions.reset();
  bare.morningCash.reset();
  // A quantity left unset here is still sent, as 10000=0 shows, unlike the optional fields of an
  // account record.
  OrderPosition p;
  p.symbol = "XYZ";
  p.overnight = 100;
  p.overnightPrice = 10.5;
  p.intraday = -30;
  p.intradayPrice = 11.25;
  p.margin = 2500;
  p.pendingSell = 20;
  p.realizedPnl = -15.5;
  p.averagePrice2 = 10.75;
  p.commission = 1.25;
  p.currentExcess = 44000;
  p.overnightExcess = 88000;
  const std::string key = full.wireKey();

  // Tag 9 counts the bytes from 35= up to the separator before 10=. For the end of the list these
  // are 5 + 9 + 8 + 5 + 25 + 15 = 67. The checksum in 10 has three digits, padded with zeros as in
  // 057.
  const BytesCase cases[] = {
      {"full record", ordermsg::accountRecord(full),
       "8=FIX.4.1|9=186|35=t|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|10005=2|10024=3|"
       "10009=100000|10040=50000|10032=45000.5|10020=100000|10018=250|10031=0.25|12=1.5|15=USD|217=ORDS1|10=187|"},
      {"bare BA record", ordermsg::accountRecord(bare),
       "8=FIX.4.1|9=74|35=BA|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1002|10=153|"},
      {"end of list", ordermsg::accountListEnd(),
       "8=FIX.4.1|9=67|35=t|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=CLIENTLOADED|10=232|"},
      {"credit update", ordermsg::creditUpdate(key, -12.75),
       "8=FIX.4.1|9=86|35=t|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|10018=-12.75|10=238|"},
      {"position", ordermsg::position(key, p),
       "8=FIX.4.1|9=208|35=p|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|55=XYZ|10013=100|"
       "10014=10.5|10011=-30|10012=11.25|10015=2500|10000=0|10001=20|10004=-15.5|640=10.75|10034=1.25|10032=44000|"
       "10048=88000|10=089|"},
      {"begin", ordermsg::activityBegin(key, "1a-2", 3, 9),
       "8=FIX.4.1|9=102|35=x|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|58=BEGIN|7=3|16=9|"
       "10056=1a-2|10=118|"},
      {"end", ordermsg::activityEnd(key, "1a-2"),
       "8=FIX.4.1|9=91|35=x|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|58=END|10056=1a-2|"
       "10=057|"},
      {"unavailable", ordermsg::accountUnavailable(key, "1a-2"),
       "8=FIX.4.1|9=111|35=x|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|1=DEMO:01:C100:A1001|58=UNAVAILABLE|"
       "380=4|340=6|10056=1a-2|10=199|"},
      {"routing down", ordermsg::routingStatus("ORDS1", false, "Route ORDS1 down"),
       "8=FIX.4.1|9=94|35=B|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|216=9|217=ORDS1|61=1|148=Route ORDS1 down|"
       "10=081|"},
      {"fill", ordermsg::fill(key, 7, "ORD7", "XYZ", "1", 100, 10.5),
       "8=FIX.4.1|9=152|35=8|49=ORDS1|56=demo|34=2|52=20261231-07:00:00.000|150=2|39=2|17=7|37=ORD7|11=ORD7|55=XYZ|"
       "54=1|38=100|32=100|31=10.5|14=100|151=0|1=DEMO:01:C100:A1001|10=081|"},
  };
  // The header is the server's own, with a fixed sequence number and time, so the bytes are the
  // same on each run.
  for (const BytesCase& c : cases)
    EXPECT_EQ(encodeFix(c.message, FixHeader{kOrderTestTarget, kOrderTestUser, 2, "20261231-07:00:00.000"}),
              soh(c.bytes))
        << c.name;
}

TEST(OrderAccountMessages, KeysAndLargeBalancesKeepTheirForm) {
  // An account has two spellings: key() joins its parts with ';' for the test's side, wireKey()
  // with ':' for messages. wireKeyOf() turns the first into the second.
  OrderAccount a = demoAccount();
  EXPECT_EQ(a.key(), "DEMO;01;C100;A1001");
  EXPECT_EQ(a.wireKey(), "DEMO:01:C100:A1001");
  EXPECT_EQ(wireKeyOf("DEMO;01;C100;A1001"), "DEMO:01:C100:A1001");
  a.morningCash = 25000000.0;  // never "2.5e+07"
  EXPECT_EQ(ordermsg::accountRecord(a).get(10009), "25000000");
  EXPECT_EQ(ordermsg::routingStatus("R", true, "up").get(216), "1");
}

// Only the stored messages from the position asked for, each with the
// account and the subscription id, between BEGIN and END; then positions.
TEST(OrderAccountMessages, ADumpHoldsTheActivityFromThePositionAskedFor) {
  OrderAccount a = demoAccount();
  // The stored ExecIDs are 1, 2 and 4. The gap shows that a position is compared with the ids and
  // is not an index, and the last message brings a subscription id of its own.
  a.activity = {ordermsg::fill(a.wireKey(), 1, "O1", "XYZ", "1", 100, 10.0),
                FixMessage("8").add(150, "2").add(fixtag::ExecID, int64_t{2}).add(55, "ABC"),
                FixMessage("8").add(150, "2").add(fixtag::ExecID, int64_t{4}).add(fixtag::SubscriptionID, "own")};
  a.positions = {holding("XYZ", 100, 0)};

  std::vector<FixMessage> dump = activityAnswer(a, 2, "s-1", ActivityReply::Dump);
  // BEGIN, the messages 2 and 4, END and one position. BEGIN gives the range as 7=2, the position
  // asked for, and 16=4, the last stored id.
  ASSERT_EQ(dump.size(), 5u);
  EXPECT_EQ(dump[0].type(), "x");
  EXPECT_EQ(dump[0].get(fixtag::Text), "BEGIN");
  EXPECT_EQ(dump[0].get(fixtag::BeginSeqNo), "2");
  EXPECT_EQ(dump[0].get(fixtag::EndSeqNo), "4");
  EXPECT_EQ(dump[1].get(55), "ABC");
  EXPECT_EQ(dump[1].get(fixtag::Account), "DEMO:01:C100:A1001");
  EXPECT_EQ(dump[1].get(fixtag::SubscriptionID), "s-1");
  // A subscription id already in the stored message is kept; the request's id is added where there
  // is none. That allows a script to send a foreign one.
  EXPECT_EQ(dump[2].get(fixtag::SubscriptionID), "own");
  EXPECT_EQ(dump[3].get(fixtag::Text), "END");
  EXPECT_EQ(dump[3].get(fixtag::SubscriptionID), "s-1");
  EXPECT_EQ(dump[4].type(), "p");
  EXPECT_FALSE(dump[4].get(fixtag::SubscriptionID));

  // Asking past the end is no fault: 7=5 lies above 16=4, nothing stands between BEGIN and END,
  // and the position still follows.
  std::vector<FixMessage> none = activityAnswer(a, 5, "s-2", ActivityReply::Dump);
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[0].get(fixtag::BeginSeqNo), "5");
  EXPECT_EQ(none[0].get(fixtag::EndSeqNo), "4");
  EXPECT_TRUE(activityAnswer(a, 1, "s-3", ActivityReply::Ignore).empty());
  ASSERT_EQ(activityAnswer(a, 1, "s-4", ActivityReply::Unavailable).size(), 1u);
}

// Runs a server for each test and talks to it over a real connection. A test sets its scripts
// before logOn(), since the account list follows the logon at once.
class OrderAccountsTest : public ::testing::Test {
 protected:
  OrderAccountsTest() : server_() { server_.start(); }

  // Connects and logs on; the acknowledgement is read.
  std::unique_ptr<LineClient> logOn() {
    // The password goes out as a digest. The first message back must be the acknowledgement;
    // whatever the script sends next is left for the test to read.
    auto c = std::make_unique<LineClient>(server_.address(), server_.port());
    send(*c, FixMessage("A").add(fixtag::Password, orderPasswordDigest(kOrderTestPassword)));
    EXPECT_EQ(read(*c).type(), "A");
    return c;
  }
  // Sender and target are the reverse of the server's header. Each call uses up one sequence
  // number, so all messages of a test have to go through here.
  void send(LineClient& c, const FixMessage& m) {
    c.send(encodeFix(m, FixHeader{kOrderTestUser, kOrderTestTarget, seq_++, {}}));
  }
  // Asks for the activity of key from ExecID from onwards. The subscription id comes back in the
  // answer, which tells the answers to several requests apart.
  void request(LineClient& c, std::string_view key, int64_t from, std::string_view subscription) {
    send(c, FixMessage("t").add(fixtag::ExecID, from).add(fixtag::Account, key).add(fixtag::SubscriptionID, subscription));
  }
  static ParsedFix read(LineClient& c) {
    // When no line comes, an empty message is returned, so the caller's comparison fails instead
    // of an empty optional being read. A line that does not parse soundly fails the test here.
    std::optional<std::string> line = c.readLine();
    if (!line) return ParsedFix{};
    ParsedFix m = parseFix(*line);
    EXPECT_TRUE(m.problems.empty()) << *line;
    return m;
  }
  // The next n messages as "type:1:58:10056" each, for comparing a whole answer.
  static std::vector<std::string> readShapes(LineClient& c, size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) {
      ParsedFix m = read(c);
      // An absent field leaves its place empty: an execution without text gives "8:key::5-1", a
      // position "p:key::".
      out.push_back(m.type() + ":" + m.get(fixtag::Account).value_or("") + ":" + m.get(fixtag::Text).value_or("") +
                    ":" + m.get(fixtag::SubscriptionID).value_or(""));
    }
    return out;
  }
  // Nothing more arrived before the answer to a test request.
  void expectNothingMore(LineClient& c) {
    // Answers arrive in order on one connection, so a stray message sent earlier would be read
    // here in place of the "0".
    send(c, FixMessage("1").add(fixtag::TestReqID, "probe"));
    ParsedFix next = read(c);
    EXPECT_EQ(next.type(), "0");
    EXPECT_EQ(next.get(fixtag::TestReqID), "probe");
  }

  // The client's next sequence number. A test that connects again has to set it back to 1.
  int32_t seq_ = 1;
  OrderServer server_;
};

// The order is fixed: acknowledgement, the script's afterLogon messages, one record per account,
// end of list. These are the server's messages 1 to 5 here, hence 34=5 on the last.
TEST_F(OrderAccountsTest, SendsOneRecordPerAccountAndEndsTheListAfterTheLogon) {
  OrderAccount first = demoAccount();
  OrderAccount second = demoAccount();
  second.account = "A1002";
  second.recordType = "BA";
  second.permissions = 8;
  OrderScript script;
  script.afterLogon = {FixMessage("B").add(58, "notice")};
  script.accounts = std::vector<OrderAccount>{first, second};
  server_.setScripts({script});

  auto c = logOn();
  EXPECT_EQ(read(*c).type(), "B");
  ParsedFix one = read(*c);
  EXPECT_EQ(one.type(), "t");
  EXPECT_EQ(one.get(fixtag::Account), "DEMO:01:C100:A1001");
  EXPECT_EQ(one.get(10005), "2");
  EXPECT_EQ(one.get(10024), "1");
  EXPECT_EQ(one.get(10009), "100000");
  ParsedFix two = read(*c);
  EXPECT_EQ(two.type(), "BA");
  EXPECT_EQ(two.get(10024), "8");
  ParsedFix end = read(*c);
  EXPECT_EQ(end.get(fixtag::Account), "CLIENTLOADED");
  EXPECT_EQ(end.get(fixtag::MsgSeqNum), "5");
  expectNothingMore(*c);
  // The message after << is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(server_.problems().empty()) << server_.problems().front();
}

TEST_F(OrderAccountsTest, AnswersEachRequestOfAnAccountByItsTurnThenUnavailable) {
  OrderAccount a = demoAccount();
  a.activity = {ordermsg::fill(a.wireKey(), 1, "O1", "XYZ", "1", 100, 10.0),
                ordermsg::fill(a.wireKey(), 2, "O2", "XYZ", "2", 40, 11.0)};
  a.positions = {holding("XYZ", 0, 60)};
  // Each request of the account takes the next entry, and the last entry stays in force once the
  // list is used up.
  a.answers = {{ActivityReply::Dump}, {ActivityReply::Unavailable}};
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{a};
  server_.setScripts({script});
  auto c = logOn();
  // Reads past the one account record and the end of the list.
  readShapes(*c, 2);

  request(*c, "DEMO:01:C100:A1001", 2, "5-1");
  const std::string key = "DEMO:01:C100:A1001";
  // Asked from 2, the server leaves out the first fill. The position comes after END and carries
  // no subscription id.
  EXPECT_EQ(readShapes(*c, 4), (std::vector<std::string>{"x:" + key + ":BEGIN:5-1", "8:" + key + "::5-1",
                                                          "x:" + key + ":END:5-1", "p:" + key + "::"}));
  request(*c, key, 3, "5-2");
  ParsedFix unavailable = read(*c);
  EXPECT_EQ(unavailable.type(), "x");
  EXPECT_EQ(unavailable.get(380), "4");
  EXPECT_EQ(unavailable.get(340), "6");
  EXPECT_EQ(unavailable.get(fixtag::SubscriptionID), "5-2");
  request(*c, key, 3, "5-3");  // the last answer serves every later request
  EXPECT_EQ(read(*c).get(380), "4");
  expectNothingMore(*c);

  // The recorded requests are looked up by the ';' key although the client sent the ':' form. The
  // number counts this account's requests from 1.
  auto second = server_.waitForActivityRequest("DEMO;01;C100;A1001", 2);
  ASSERT_TRUE(second) << server_.summary();
  EXPECT_EQ(second->from, 3);
  EXPECT_EQ(second->subscription, "5-2");
  EXPECT_EQ(server_.activityRequests().size(), 3u);
  EXPECT_TRUE(server_.problems().empty()) << server_.problems().front();
}

// A stale dump is an extra BEGIN and END under the id of the account's previous request, sent
// before or after the real answer. The first request has no predecessor, so its stale dump carries
// 0-0; the second one's carries 7-1. The position follows the real dump and not the stale one.
TEST_F(OrderAccountsTest, StaleDumpsCarryTheAccountsPreviousSubscriptionWithoutPositions) {
  OrderAccount a = demoAccount();
  a.positions = {holding("XYZ", 0, 0)};
  a.answers = {{ActivityReply::Dump, StaleReply::Before}, {ActivityReply::Unavailable, StaleReply::After}};
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{a};
  server_.setScripts({script});
  auto c = logOn();
  readShapes(*c, 2);
  const std::string key = a.wireKey();

  request(*c, key, 1, "7-1");
  EXPECT_EQ(readShapes(*c, 5),
            (std::vector<std::string>{"x:" + key + ":BEGIN:0-0", "x:" + key + ":END:0-0", "x:" + key + ":BEGIN:7-1",
                                      "x:" + key + ":END:7-1", "p:" + key + "::"}));
  request(*c, key, 1, "7-2");
  EXPECT_EQ(readShapes(*c, 3), (std::vector<std::string>{"x:" + key + ":UNAVAILABLE:7-2",
                                                          "x:" + key + ":BEGIN:7-1", "x:" + key + ":END:7-1"}));
  expectNothingMore(*c);
}

// Each connection counts the requests of an account afresh.
TEST_F(OrderAccountsTest, ALaterConnectionFollowsItsOwnScript) {
  OrderAccount down = demoAccount();
  down.answers = {{ActivityReply::Unavailable}};
  OrderAccount up = demoAccount();
  OrderScript first, second;
  first.accounts = std::vector<OrderAccount>{down};
  second.accounts = std::vector<OrderAccount>{up};
  // Scripts are handed out by connection: the first to the first logon, the second to the next.
  // Both accounts have the same key, so the answers alone tell the scripts apart.
  server_.setScripts({first, second});
  {
    auto c = logOn();
    readShapes(*c, 2);
    request(*c, up.wireKey(), 1, "1-1");
    EXPECT_EQ(read(*c).get(fixtag::Text), "UNAVAILABLE");
  }
  // The block's end closed the first connection; the new one numbers its messages from 1 again.
  seq_ = 1;
  auto c = logOn();
  readShapes(*c, 2);
  request(*c, up.wireKey(), 1, "1-2");
  EXPECT_EQ(readShapes(*c, 2)[0], "x:" + up.wireKey() + ":BEGIN:1-2");
}

struct BadRequestCase {
  const char* name;
  FixMessage request;
  const char* problem;
};

// A faulty request is noted in problems() and gets no answer. The key has to be in its ':' form:
// the same account spelled with ';' counts as unknown.
TEST_F(OrderAccountsTest, RecordsAFaultyRequestAndAnswersNothing) {
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{demoAccount()};
  server_.setScripts({script});
  auto c = logOn();
  readShapes(*c, 2);
  const BadRequestCase cases[] = {
      {"unknown account", FixMessage("t").add(17, int64_t{1}).add(1, "X:Y:Z:W").add(10056, "1-1"),
       "an activity request for 'X:Y:Z:W', an account the script does not hold"},
      {"semicolons", FixMessage("t").add(17, int64_t{1}).add(1, "DEMO;01;C100;A1001").add(10056, "1-1"),
       "an activity request for 'DEMO;01;C100;A1001', an account the script does not hold"},
      {"no account", FixMessage("t").add(17, int64_t{1}).add(10056, "1-1"), "an activity request without 1"},
      {"no position", FixMessage("t").add(1, "DEMO:01:C100:A1001").add(10056, "1-1"), "an activity request without 17"},
      {"position 0", FixMessage("t").add(17, int64_t{0}).add(1, "DEMO:01:C100:A1001").add(10056, "1-1"),
       "17 is '0', not a journal position"},
      {"no subscription", FixMessage("t").add(17, int64_t{1}).add(1, "DEMO:01:C100:A1001"),
       "an activity request without 10056"},
  };
  for (const BadRequestCase& bad : cases) {
    size_t before = server_.problems().size();
    send(*c, bad.request);
    // The probe also serves as a barrier: once it is answered, the request before it has been
    // handled and its problem recorded, so the list can be read.
    expectNothingMore(*c);
    std::vector<std::string> problems = server_.problems();
    ASSERT_EQ(problems.size(), before + 1) << bad.name << ": " << server_.summary();
    EXPECT_NE(problems.back().find(bad.problem), std::string::npos) << bad.name << ": " << problems.back();
  }
}

// Activity is selected by ExecID, so each stored message needs a numeric one. The check is made in
// setScripts(), before the server is started.
TEST(OrderAccountScripts, RefuseStoredActivityWhosePositionIsNoNumber) {
  OrderServer server;
  OrderAccount a = demoAccount();
  a.activity = {FixMessage("8").add(fixtag::ExecID, "seven")};
  OrderScript script;
  script.accounts = std::vector<OrderAccount>{a};
  EXPECT_THROW(server.setScripts({script}), std::invalid_argument);
}

}  // namespace
}  // namespace testservers
