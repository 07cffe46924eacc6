// The order server over loopback with a plain socket client: the logon and
// its answer, every check on a wrong message, the connection scripts, the
// injected messages and the waitable record.
#include "testservers/order_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include <zortest/line_client.h>

namespace testservers {
namespace {

using test::LineClient;
using namespace std::chrono_literals;

class OrderServerTest : public ::testing::Test {
 protected:
  OrderServerTest() : server_(options()) { server_.start(); }

  OrderServerOptions options() {
    OrderServerOptions o;
    o.events = [this](const std::string& line) {
      {
        std::lock_guard lock(eventsMutex_);
        events_.push_back(line);
      }
      eventsChanged_.notify_all();
    };
    return o;
  }

  std::unique_ptr<LineClient> connect() { return std::make_unique<LineClient>(server_.address(), server_.port()); }

  // A message as the client sends it: 49 user, 56 target, 34, 52.
  static std::string clientMessage(const FixMessage& m, int32_t seq) {
    return encodeFix(m, FixHeader{kOrderTestUser, kOrderTestTarget, seq, {}});
  }
  static FixMessage logon(std::string_view password = kOrderTestPassword) {
    return FixMessage("A").add(fixtag::Password, orderPasswordDigest(password)).add(10026, "Y");
  }

  static ParsedFix read(LineClient& c) {
    std::optional<std::string> line = c.readLine();
    if (!line) return ParsedFix{};
    return parseFix(*line);
  }

  bool sawEvent(const std::string& line) {
    std::lock_guard lock(eventsMutex_);
    return std::find(events_.begin(), events_.end(), line) != events_.end();
  }

  // The server's number for the client's connection, read off its Connected
  // event by the client's port (0 when none comes): another program on the
  // machine may connect to the port too, so the k-th client need not be
  // connection k.
  int32_t connectionOf(const LineClient& client) {
    const std::string prefix = "Connected server=orders connection=";
    const std::string peer = " peer=" + server_.address() + ":" + std::to_string(client.localPort());
    std::unique_lock lock(eventsMutex_);
    int32_t id = 0;
    eventsChanged_.wait_for(lock, kDefaultWait, [&] {
      for (const std::string& e : events_)
        if (e.rfind(prefix, 0) == 0 && e.size() > peer.size() &&
            e.compare(e.size() - peer.size(), peer.size(), peer) == 0)
          id = std::atoi(e.c_str() + prefix.size());
      return id != 0;
    });
    return id;
  }

  std::mutex eventsMutex_;
  std::condition_variable eventsChanged_;
  std::vector<std::string> events_;
  OrderServer server_;
};

TEST_F(OrderServerTest, AcceptsTheLogonWithItsVersionAndNumbersItsOwnMessages) {
  OrderScript script;
  script.afterLogon.push_back(FixMessage("t").add(1, "1:2:3:4"));
  server_.setScripts({script});
  auto client = connect();
  client->send(clientMessage(logon(), 1));

  ParsedFix ack = read(*client);
  EXPECT_TRUE(ack.problems.empty());
  EXPECT_EQ(ack.type(), "A");
  EXPECT_EQ(ack.get(fixtag::ServerVersion), "ZORX-3.2");
  EXPECT_EQ(ack.get(fixtag::SenderCompID), kOrderTestTarget);
  EXPECT_EQ(ack.get(fixtag::TargetCompID), kOrderTestUser);
  EXPECT_EQ(ack.get(fixtag::MsgSeqNum), "1");
  ParsedFix account = read(*client);
  EXPECT_EQ(account.type(), "t");
  EXPECT_EQ(account.get(1), "1:2:3:4");
  EXPECT_EQ(account.get(fixtag::MsgSeqNum), "2");
  EXPECT_TRUE(sawEvent("LogonAccepted server=orders user=demo connection=1"));

  auto got = server_.waitForMessage("A");
  ASSERT_TRUE(got) << server_.summary();
  EXPECT_TRUE(got->logonAccepted);
  EXPECT_TRUE(got->problems.empty()) << got->problems.front();
  EXPECT_EQ(got->connection, 1);
  EXPECT_EQ(got->get(10026), "Y");

  // Injected messages carry the server's next numbers; raw text goes as given.
  EXPECT_TRUE(server_.send(FixMessage("8").add(150, "0").add(37, "ORD1")));
  ParsedFix exec = read(*client);
  EXPECT_TRUE(exec.problems.empty());
  EXPECT_EQ(exec.get(fixtag::MsgSeqNum), "3");
  EXPECT_EQ(exec.get(37), "ORD1");
  EXPECT_TRUE(server_.sendRaw("not fix at all"));
  EXPECT_EQ(client->readLine(), "not fix at all");

  client->send(clientMessage(FixMessage("D").add(55, "IBM").add(fixtag::TransactTime, fixUtcNow()), 2));
  auto order = server_.waitForMessage("D");
  ASSERT_TRUE(order) << server_.summary();
  EXPECT_TRUE(order->problems.empty()) << order->problems.front();
  EXPECT_EQ(order->get(55), "IBM");
  EXPECT_TRUE(server_.problems().empty());
  EXPECT_EQ(server_.summary(), "1:A 1:D");
}

// Each case: what the client sends on a fresh connection, after its logon
// or in place of it, and the start of the problem the server must record.
struct WrongMessage {
  const char* name;
  std::function<std::string()> bytes;
  bool logonFirst;
  std::string problem;
};

TEST_F(OrderServerTest, RecordsEveryFailedCheck) {
  auto stamped = [](const std::string& time) {
    return [time] { return encodeFix(FixMessage("D"), FixHeader{kOrderTestUser, kOrderTestTarget, 2, time}); };
  };
  const std::string eastern = fixUtcTime(std::chrono::system_clock::now() - 4h);
  const WrongMessage cases[] = {
      {"user", [] { return encodeFix(logon(), FixHeader{"mallory", kOrderTestTarget, 1, {}}); }, false,
       "49 is 'mallory', expected 'demo'"},
      {"target", [] { return encodeFix(logon(), FixHeader{kOrderTestUser, "ORDS2", 1, {}}); }, false,
       "56 is 'ORDS2', expected 'ORDS1'"},
      {"password", [] { return clientMessage(logon("wrong"), 1); }, false, "554 is not the SHA-256 of the password"},
      {"lower-case digest",
       [] {
         std::string digest = orderPasswordDigest(kOrderTestPassword);
         std::transform(digest.begin(), digest.end(), digest.begin(), ::tolower);
         return clientMessage(FixMessage("A").add(fixtag::Password, digest), 1);
       },
       false, "554 is not in upper-case hexadecimal"},
      {"no digest", [] { return clientMessage(FixMessage("A"), 1); }, false, "no 554"},
      {"digest outside the logon",
       [] { return clientMessage(FixMessage("D").add(fixtag::Password, orderPasswordDigest("demo")), 2); }, true,
       "554 outside the logon"},
      {"first number", [] { return clientMessage(logon(), 0); }, false, "34 is 0, expected 1"},
      {"skipped number", [] { return clientMessage(FixMessage("D"), 3); }, true, "34 is 3, expected 2"},
      {"repeated number", [] { return clientMessage(FixMessage("D"), 1); }, true, "34 is 1, expected 2"},
      {"sending time form", stamped("20260101 12:00:00"), true, "52 is '20260101 12:00:00', not a UTC timestamp"},
      {"sending time zone", stamped(eastern), true, "52 is '" + eastern + "', not the UTC time"},
      {"transact time", [] { return clientMessage(FixMessage("D").add(fixtag::TransactTime, "06/30/2008"), 2); },
       true, "60 is '06/30/2008', not a UTC timestamp"},
      {"order before logon", [] { return clientMessage(FixMessage("D"), 1); }, false,
       "35=D before the logon was accepted"},
      {"checksum",
       [] {
         std::string m = clientMessage(FixMessage("D"), 2);
         char& digit = m[m.size() - 3];
         digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
         return m;
       },
       true, "10 is "},
  };
  // Someone else's connection to the port, open throughout.
  auto stray = connect();
  int32_t passwordConnection = 0;
  for (const WrongMessage& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = connect();
    const int32_t connection = connectionOf(*client);
    ASSERT_NE(connection, 0) << "no Connected event for the client's port";
    if (c.problem.rfind("554 is not the SHA-256", 0) == 0) passwordConnection = connection;
    if (c.logonFirst) {
      client->send(clientMessage(logon(), 1));
      ASSERT_EQ(read(*client).type(), "A");
    }
    const std::string bytes = c.bytes();
    client->send(bytes);
    const std::string line = bytes.substr(0, bytes.size() - 1);
    auto got = server_.waitFor([&](const ReceivedFix& r) { return r.connection == connection && r.line == line; });
    ASSERT_TRUE(got) << server_.summary();
    auto found = std::find_if(got->problems.begin(), got->problems.end(),
                              [&](const std::string& p) { return p.rfind(c.problem, 0) == 0; });
    EXPECT_NE(found, got->problems.end()) << (got->problems.empty() ? "no problem found" : got->problems.front());
    if (!c.logonFirst && got->type == "A") {
      EXPECT_FALSE(got->logonAccepted);
      ParsedFix refusal = read(*client);
      EXPECT_EQ(refusal.type(), "5");
      EXPECT_EQ(refusal.get(fixtag::Text), "Invalid user name or password.");
    }
    // The digest never reaches an event line.
    std::lock_guard lock(eventsMutex_);
    for (const std::string& e : events_) EXPECT_EQ(e.find(orderPasswordDigest(kOrderTestPassword)), std::string::npos);
  }
  EXPECT_TRUE(sawEvent("MessageMalformed server=orders connection=" + std::to_string(passwordConnection) +
                       " type=A problem=\"554 is not the SHA-256 of the password\""));
}

TEST_F(OrderServerTest, FollowsEachConnectionsScript) {
  OrderScript ignore;
  ignore.logon = LogonReply::Ignore;
  OrderScript refuse;
  refuse.logon = LogonReply::Refuse;
  refuse.refuseText = "User logged in elsewhere";
  OrderScript refuseAndClose = refuse;
  refuseAndClose.closeAfterRefusal = true;
  OrderScript drop;
  drop.logon = LogonReply::Drop;
  OrderScript reset;
  reset.refuseConnection = true;
  OrderScript quiet;
  quiet.answerTestRequests = false;
  quiet.serverVersion.clear();
  quiet.respond = [](const ReceivedFix& r) { return std::vector<FixMessage>{FixMessage("j").add(58, r.type)}; };
  server_.setScripts({ignore, refuse, refuseAndClose, drop, reset, quiet});

  {  // An ignored logon gets no answer: the test request's answer comes first.
    auto c = connect();
    c->send(clientMessage(logon(), 1) + clientMessage(FixMessage("1").add(fixtag::TestReqID, "T7"), 2));
    ParsedFix heartbeat = read(*c);
    EXPECT_EQ(heartbeat.type(), "0");
    EXPECT_EQ(heartbeat.get(fixtag::TestReqID), "T7");
    EXPECT_EQ(heartbeat.get(fixtag::MsgSeqNum), "1");
  }
  {
    auto c = connect();
    c->send(clientMessage(logon(), 1));
    ParsedFix refusal = read(*c);
    EXPECT_EQ(refusal.type(), "5");
    EXPECT_EQ(refusal.get(fixtag::Text), "User logged in elsewhere");
    c->send(clientMessage(FixMessage("1"), 2));  // still open
    EXPECT_EQ(read(*c).type(), "0");
  }
  {
    auto c = connect();
    c->send(clientMessage(logon(), 1));
    EXPECT_EQ(read(*c).type(), "5");
    EXPECT_TRUE(c->waitClosed());
  }
  {
    auto c = connect();
    c->send(clientMessage(logon(), 1));
    EXPECT_TRUE(c->waitClosed());
    EXPECT_TRUE(sawEvent("LogonDropped server=orders user=demo connection=4"));
  }
  {
    auto c = connect();
    EXPECT_TRUE(c->waitClosed());
    EXPECT_TRUE(server_.waitForClosed(5));
  }
  for (int32_t connection : {6, 7}) {  // the last script serves every later connection
    auto c = connect();
    c->send(clientMessage(logon(), 1));
    ParsedFix ack = read(*c);
    EXPECT_EQ(ack.type(), "A");
    EXPECT_FALSE(ack.get(fixtag::ServerVersion));
    // An unanswered test request: the next line is the hook's answer to the order.
    c->send(clientMessage(FixMessage("1"), 2) + clientMessage(FixMessage("D"), 3));
    ParsedFix reply = read(*c);
    EXPECT_EQ(reply.type(), "j");
    EXPECT_EQ(reply.get(58), "D");
    EXPECT_EQ(reply.get(fixtag::MsgSeqNum), "2");
    EXPECT_TRUE(sawEvent("TestRequest server=orders connection=" + std::to_string(connection) + " answered=no"));
  }
  EXPECT_TRUE(server_.problems().empty()) << server_.problems().front();
}

TEST_F(OrderServerTest, DropsStopsAndListensAgainOnThePort) {
  auto first = connect();
  first->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*first).type(), "A");
  auto second = connect();
  ASSERT_TRUE(server_.waitForConnections(2));
  server_.drop();  // the newest connection
  EXPECT_TRUE(second->waitClosed());
  EXPECT_TRUE(server_.send(FixMessage("0")));
  EXPECT_EQ(read(*first).type(), "0");
  server_.drop(1, true);
  EXPECT_TRUE(first->waitClosed());
  EXPECT_FALSE(server_.send(FixMessage("0")));

  const uint16_t port = server_.port();
  server_.stop();
  EXPECT_THROW(LineClient(server_.address(), port), std::runtime_error);
  server_.start();
  EXPECT_EQ(server_.port(), port);
  auto third = connect();
  third->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*third).type(), "A");
  auto logon3 = server_.waitForMessage("A", 2);
  ASSERT_TRUE(logon3) << server_.summary();
  EXPECT_EQ(logon3->connection, 3);  // numbers carry on after a restart
}

// A script's flood follows the logon; the client reads it at its own pace
// (the server waits for it) and gets every report, numbered in order.
TEST_F(OrderServerTest, FloodsALoggedOnConnectionInOrderAtTheClientsPace) {
  constexpr int64_t kCount = 20000;
  OrderScript script;
  script.flood = OrderFlood{.count = kCount};
  server_.setScripts({script});
  auto client = connect();
  client->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*client).type(), "A");
  for (int64_t n = 1; n <= kCount; ++n) {
    ParsedFix report = read(*client);
    ASSERT_TRUE(report.problems.empty()) << "report " << n;
    ASSERT_EQ(report.get(37), "FLOOD" + std::to_string(n));
    ASSERT_EQ(report.get(fixtag::ExecID), std::to_string(n));
    ASSERT_EQ(report.get(fixtag::MsgSeqNum), std::to_string(n + 1));
    ASSERT_EQ(report.get(150), "0") << "the default report is an acknowledgement";
  }
  EXPECT_EQ(server_.waitForFloodEnd(), kCount);
  EXPECT_EQ(server_.floodSent(), kCount);
  EXPECT_TRUE(sawEvent("FloodStarted server=orders connection=1 count=20000"));
  EXPECT_TRUE(sawEvent("FloodEnded server=orders connection=1 sent=20000"));
}

TEST_F(OrderServerTest, AFloodDropsItsConnectionWhereThePlanSays) {
  auto client = connect();
  client->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*client).type(), "A");
  OrderFlood plan{.count = 1000, .dropAfter = 300};
  plan.message = [](int64_t n) { return FixMessage("8").add(150, "0").add(37, "X" + std::to_string(n)); };
  ASSERT_TRUE(server_.flood(plan));
  for (int n = 1; n <= 300; ++n) ASSERT_EQ(read(*client).get(37), "X" + std::to_string(n));
  EXPECT_TRUE(client->waitClosed());
  EXPECT_EQ(server_.waitForFloodEnd(), 300);
  EXPECT_TRUE(sawEvent("Dropping server=orders connection=1"));
  EXPECT_TRUE(sawEvent("FloodEnded server=orders connection=1 sent=300"));
}

TEST_F(OrderServerTest, RefusesAFloodWithoutALoggedOnConnectionOrWhileOneRuns) {
  EXPECT_FALSE(server_.flood(OrderFlood{.count = 1}));
  auto client = connect();
  ASSERT_TRUE(server_.waitForConnections(1));
  EXPECT_FALSE(server_.flood(OrderFlood{.count = 1}));
  EXPECT_TRUE(sawEvent("FloodRefused server=orders connection=1 reason=\"not logged on\""));
  client->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*client).type(), "A");
  // Far more than the sockets hold: it runs until the client reads.
  ASSERT_TRUE(server_.flood(OrderFlood{.count = 1000000}));
  EXPECT_FALSE(server_.flood(OrderFlood{.count = 1}));
  EXPECT_TRUE(sawEvent("FloodRefused server=orders connection=1 reason=\"a flood runs\""));
  client.reset();  // the flood ends with its connection
  EXPECT_TRUE(server_.waitForFloodEnd());
}

TEST_F(OrderServerTest, StopsListeningButKeepsItsConnection) {
  OrderScript last;
  last.stopListening = true;
  server_.setScripts({OrderScript{}, last, OrderScript{}});
  auto first = connect();
  auto second = connect();  // its script closes the listener
  second->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*second).type(), "A");
  EXPECT_THROW(LineClient(server_.address(), server_.port()), std::runtime_error);

  server_.listenAgain();
  auto third = connect();
  third->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*third).type(), "A");
  server_.stopListening();  // from the test's thread
  EXPECT_THROW(LineClient(server_.address(), server_.port()), std::runtime_error);
  first->send(clientMessage(logon(), 1));
  EXPECT_EQ(read(*first).type(), "A");
  EXPECT_EQ(server_.openConnections(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(OrderServerTest, WaitsBoundedForTheNthMessageOfAType) {
  auto client = connect();
  client->send(clientMessage(logon(), 1));
  ASSERT_EQ(read(*client).type(), "A");
  EXPECT_FALSE(server_.waitForMessage("D", 1, 50ms));
  for (int32_t seq = 2; seq <= 4; ++seq) client->send(clientMessage(FixMessage("D").add(11, seq), seq));
  auto third = server_.waitForMessage("D", 3);
  ASSERT_TRUE(third) << server_.summary();
  EXPECT_EQ(third->get(11), "4");
  EXPECT_EQ(server_.count("D"), 3u);
  EXPECT_FALSE(server_.waitForMessage("D", 4, 50ms));
  EXPECT_EQ(server_.summary(), "1:A 1:D 1:D 1:D");
}

}  // namespace
}  // namespace testservers
