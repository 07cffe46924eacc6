// The order-server session of one connection object against the order test
// server over loopback TCP: the logon, sends before the acknowledgement, the
// order-type folding and account forms on the wire, the receive path, the
// liveness test request and the drop after it, the loss of the connection,
// a refused connection, and what reaches the log.
#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "CClientImpl.h"
#include "CDataClient.h"
#include "ZOROrderClient.h"
#include "connection_fixture.h"
#include "win/timer_clock.h"

namespace ordertest {
namespace {

// The 1011 text of an order that `send` refused; "sent" when it was sent.
template <class Send>
std::string RefusalOf(Send send) {
  // A new order for each call, so a 1011 text left by an earlier refusal cannot pass for this
  // one's.
  ZORMessage order = Order();
  if (send(order)) return "sent";
  std::string text;
  order.GetMessageField(1011, text);
  return text;
}

// The server is already listening when a test body runs, so Open can ask it for its port. The
// client is a local of the test body and goes before TearDown stops the server.
class Session : public OrderServerTest {
 protected:
  std::unique_ptr<CClientImpl> Open(const char* user = kOrderTestUser) {
    auto client = std::make_unique<CClientImpl>("127.0.0.1", server.port(), user, Digest(), kOrderTestTarget,
                                                nullptr);
    // The result goes into a member because the object itself is returned either way: a failed
    // Start still yields a client, which the refused-connection test examines.
    started = client->Start();
    return client;
  }
  // A session whose logon the server has acknowledged and the client has seen.
  std::unique_ptr<CClientImpl> LoggedOn() {
    auto client = Open();
    EXPECT_TRUE(started);
    // The acknowledgement is taken off the queue here, so the first NextQueued of a test sees only
    // what came after the logon. The checks are EXPECT, as gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    auto ack = NextQueued();
    EXPECT_TRUE(ack && ack->GetMessageType() == 'G') << server.summary();
    return client;
  }
  bool started = false;
};

TEST_F(Session, TheLogonCarriesUserTargetSequenceOneDigestAndFlagInAFrameThatHolds) {
  auto client = Open();
  ASSERT_TRUE(started);
  auto logon = server.waitForMessage("A");
  ASSERT_TRUE(logon) << server.summary();
  EXPECT_TRUE(logon->logonAccepted) << (logon->problems.empty() ? "" : logon->problems.front());
  ExpectFrameHolds(logon->line);
  const ParsedFix& m = logon->message;
  EXPECT_EQ(m.get(49), kOrderTestUser);
  EXPECT_EQ(m.get(56), kOrderTestTarget);
  EXPECT_EQ(m.get(34), "1");
  EXPECT_EQ(m.get(554), Digest());
  EXPECT_EQ(m.get(10026), "Y");
  // These two are time stamps whose values change from run to run, so only their presence is
  // checked.
  EXPECT_TRUE(m.get(52) && m.get(60));

  // The order below must wait for this: until the client has handled the acknowledgement it
  // refuses to send, as the next test shows.
  auto ack = NextQueued();
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->GetMessageType(), 'G');
  EXPECT_TRUE(client->IsLoggedIn());
  // The first message after the logon carries 34 = 2.
  ZORMessage order = Order(10030);
  EXPECT_TRUE(client->SendMessage(order));
  auto sent = server.waitForMessage("D");
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(34), "2");
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

TEST_F(Session, ASendBeforeTheLogonIsAnsweredIsRefusedAndLogged) {
  // With this script the connection stands but the logon stays unanswered, which holds the client
  // between connected and ready.
  OrderScript silent;
  silent.logon = LogonReply::Ignore;
  server.setScripts({silent});
  auto client = Open();
  ASSERT_TRUE(started);
  ASSERT_TRUE(server.waitForMessage("A"));
  ZORMessage order = Order(10030);
  EXPECT_FALSE(client->SendMessage(order));
  // No waiting time is given: the line must already be in the log when SendMessage returns.
  EXPECT_TRUE(zortest::WaitForLogged("Connection not ready - did not send order.", std::chrono::milliseconds(0)));
  std::string text;
  EXPECT_FALSE(order.GetMessageField(1011, text)) << "1011 is left alone: " << text;
  // GetSequenceNumber gives the number the next message will carry. The logon took 1, so 2 here
  // shows that the refusal used none up.
  EXPECT_EQ(client->GetDataClient()->GetSequenceNumber(), 2) << "the refused message took no number";

  // The acknowledgement, late, makes the session ready.
  ASSERT_TRUE(server.send(FixMessage("A").add(10027, kOrderServerVersion)));
  auto ack = NextQueued();
  ASSERT_TRUE(ack && ack->GetMessageType() == 'G');
  // The very object that was refused goes out now and carries 34 = 2, directly after the logon's
  // 1.
  EXPECT_TRUE(client->SendMessage(order));
  auto sent = server.waitForMessage("D");
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(34), "2");
  EXPECT_EQ(server.count("D"), 1u);
}

// The folding table and the account forms, as the server reads them. The
// expected wire values are written out here, not taken from the client.
TEST_F(Session, OrderTypesAreFoldedAndAccountsJoinedByColonsOnTheWire) {
  struct Row {
    char type;
    int32_t orderType;
    const char* fix40;  // 40 on the wire
    const char* text58;  // nullptr: absent
    const char* market100;
  };
  const Row rows[] = {
      {'O', 10035, "3", "COND", nullptr},   {'O', 10036, "4", "COND", nullptr},   {'O', 10037, "4", nullptr, "OCO"},
      {'O', 10038, "1", nullptr, "OPN"},    {'O', 10050, "2", "TTOLMT", nullptr}, {'O', 10051, "1", "TTOMKT", nullptr},
      {'O', 10052, "2", "TTORSV", nullptr}, {'O', 10053, "3", "TTOSTP", nullptr}, {'O', 10054, "2", "TRLLMT", nullptr},
      {'O', 10055, "1", "TRLMKT", nullptr}, {'O', 10056, "2", nullptr, "OPN"},    {'O', 10064, "2", "STPLMT", nullptr},
      {'O', 10065, "3", "TRLSTP", nullptr}, {'O', 10067, "4", "TTOSLT", nullptr}, {'O', 10068, "4", "TRLSLT", nullptr},
      {'T', 10056, "2", nullptr, "OPN"},    {'T', 10035, "3", "COND", nullptr},   {'O', 10030, "2", nullptr, nullptr},
      {'O', 10031, "1", nullptr, nullptr},  {'C', 10056, "2", nullptr, nullptr},
  };
  auto client = LoggedOn();
  size_t sent = 1;  // the logon
  // Counts per wire type, since waitForMessage is asked for the nth message of one type, while
  // `sent` counts all messages and predicts field 34. The 20 rows bring `sent` from 1 to 21, with
  // 17 "D", two "G" and one "F".
  std::map<std::string, size_t> sentOfType;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " " << row.orderType);
    ZORMessage m = Order(row.orderType);
    m.SetMessageType(row.type);
    if (row.type != 'O') m.SetMessageField(1010, "ORD1");
    ASSERT_TRUE(client->SendMessage(m));
    // The wire letters are FIX's own and differ from the native ones: "G" here is a replace, while
    // a queued message of type 'G' is the logon acknowledgement.
    const std::string fixType = row.type == 'O' ? "D" : row.type == 'T' ? "G" : "F";
    auto got = server.waitForMessage(fixType, ++sentOfType[fixType]);
    ASSERT_TRUE(got) << server.summary();
    EXPECT_TRUE(got->problems.empty()) << got->problems.front();
    EXPECT_EQ(got->message.get(40), row.fix40);
    // A nullptr in the row demands that the field be absent; an empty 58 would fail. The last row
    // shows the type's part in this: 10056 gives 100=OPN on 'O' and 'T' but nothing on 'C'.
    EXPECT_EQ(got->message.get(58), row.text58 ? std::optional<std::string>(row.text58) : std::nullopt);
    EXPECT_EQ(got->message.get(100), row.market100 ? std::optional<std::string>(row.market100) : std::nullopt);
    EXPECT_EQ(got->message.get(1), "1:2:3:4");
    EXPECT_EQ(got->message.get(34), std::to_string(++sent));
  }

  struct Account {
    std::optional<std::string> key;
    std::vector<std::string> parts;  // 5000-5003
    std::string wire;
  };
  const Account accounts[] = {
      {"7;0;12;345", {}, "7:0:12:345"},
      {std::nullopt, {"7", "0", "12", "345"}, "7:0:12:345"},
      {"7:0:12:345", {"9", "9", "9", "9"}, "7:0:12:345"},  // 1012 given wins
  };
  for (const Account& a : accounts) {
    ZORMessage m = Order(10030);
    // Order() has filled 1012 already. It is removed so that each row alone decides whether the
    // key, the four parts or both are given.
    m.UnSetField(1012);
    if (a.key) m.SetMessageField(1012, *a.key);
    // The second row sets 5000 to "7", 5001 to "0", 5002 to "12" and 5003 to "345", which must
    // come out as 7:0:12:345. The third sets both forms, with nines in the parts, so a wrong
    // choice shows.
    for (size_t i = 0; i < a.parts.size(); ++i) m.SetMessageField(5000 + static_cast<int32_t>(i), a.parts[i]);
    ASSERT_TRUE(client->SendMessage(m));
    auto got = server.waitForMessage("D", ++sentOfType["D"]);
    ASSERT_TRUE(got) << server.summary();
    EXPECT_EQ(got->message.get(1), a.wire);
    EXPECT_EQ(got->message.get(34), std::to_string(++sent));
  }
}

TEST_F(Session, ReceivedMessagesAreQueuedHeartbeatsDroppedAndControlMessagesRefused) {
  auto client = LoggedOn();
  ASSERT_TRUE(server.send(FixMessage("0")));                // heartbeat: dropped
  ASSERT_TRUE(server.sendRaw("9|"));                        // native heartbeat: dropped
  ASSERT_TRUE(server.sendRaw("0|9992=9970"));               // internal disconnect request: refused
  ASSERT_TRUE(server.sendRaw("5|9979=500"));                // internal loss notice: refused
  ASSERT_TRUE(server.send(FixMessage("5").add(58, "bye")));  // the server's logout: queued
  ASSERT_TRUE(server.send(FixMessage("8").add(150, "0").add(37, "ORD7").add(11, "tok-7")));
  // The four messages sent before the logout would have been queued ahead of it. Finding the
  // logout first shows that none of them was, and its text "bye" tells it from the refused raw
  // '5'.
  auto logout = NextQueued();
  ASSERT_TRUE(logout);
  EXPECT_EQ(logout->GetMessageType(), '5');
  std::string text;
  EXPECT_TRUE(logout->GetMessageField(1011, text));
  EXPECT_EQ(text, "bye");
  // An execution report with 150=0 arrives as the native type 'A'.
  auto accepted = NextQueued();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->GetMessageType(), 'A');
  EXPECT_FALSE(NextQueued(0));
  // One heartbeat came in FIX form and one in native form; both must end at the same log line.
  EXPECT_EQ(zortest::CountLogged("CDataClient: rec'd heartbeat"), 2u);
  EXPECT_EQ(zortest::CountLogged("refused internal message type '0'"), 1u);
  EXPECT_EQ(zortest::CountLogged("refused internal message type '5'"), 1u);
}

TEST_F(Session, TheDigestNeverReachesTheLog) {
  auto client = LoggedOn();
  ZORMessage m = Order(10030);
  m.SetMessageField(133, Digest());  // a caller's mistake: still not logged
  ASSERT_TRUE(client->SendMessage(m));
  ASSERT_TRUE(server.waitForMessage("D"));
  // The server echoing the secret back in either form.
  ASSERT_TRUE(server.sendRaw("L|133=" + Digest()));
  // The literal is split after each \x01 because a hex escape swallows every hex digit that
  // follows it: written together, \x01 and 9 would be read as \x019.
  ASSERT_TRUE(server.sendRaw("8=FIX.4.1\x01" "9=5\x01" "35=A\x01" "554=" + Digest() + "\x01" "10=000\x01"));
  // Each call takes one message, so both echoes must have come through the receive path before the
  // log is searched. Without this wait the search could run too early and find nothing to object
  // to.
  ASSERT_TRUE(NextQueued() && NextQueued());
  size_t wireLines = 0;
  for (const LoggedLine& line : zortest::AllLoggedLines()) {
    EXPECT_EQ(line.text.find(Digest()), std::string::npos) << line.text;
    // rfind with position 0 matches only at the start of the text, so a line that merely mentions
    // these words is not counted.
    if (line.text.rfind("out msg: ", 0) == 0 || line.text.rfind("in msg: ", 0) == 0) ++wireLines;
  }
  EXPECT_GE(wireLines, 5u) << "logon, order, acknowledgement and both echoes were logged";
  // The two are the client's own logon and the echoed 35=A frame, in which the field name stays
  // and the value is masked.
  EXPECT_GE(zortest::CountLogged("554=***"), 2u);
}

// Runs the session on a clock that moves only when a test advances it, so silence periods pass at
// once and exactly.
class Liveness : public Session {
 protected:
  void SetUp() override {
    // The clock goes in before the server and any client start, and comes out after the base
    // tear-down, so no part of a session sees two different clocks.
    SetTimerClock(clock);
    Session::SetUp();
  }
  void TearDown() override {
    Session::TearDown();
    SetTimerClock(nullptr);
  }
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
};

TEST_F(Liveness, SilenceBringsATestRequestAndAnUnansweredOneDropsTheConnection) {
  auto client = LoggedOn();
  CDataClient* data = client->GetDataClient();
  data->SendHeartbeat();
  // One millisecond short of the limit must still be quiet; the Advance(1) below then reaches
  // exactly kSilenceMs, and that already counts as silence.
  clock->Advance(CDataClient::kSilenceMs - 1);
  data->SendHeartbeat();
  EXPECT_EQ(server.count("1"), 0u) << "data came in within the period";

  clock->Advance(1);
  data->SendHeartbeat();
  auto request = server.waitForMessage("1");
  ASSERT_TRUE(request) << server.summary();
  EXPECT_TRUE(request->problems.empty()) << request->problems.front();
  ExpectFrameHolds(request->line);
  // Exactly these fields, in this order.
  const std::string body = "35=1\x01" "56=" + std::string(kOrderTestTarget) + "\x01" "49=" + kOrderTestUser +
                           "\x01" "34=2\x01";
  // Field 9 counts from 35= up to and including the SOH before 10=, which is just `body`; the
  // checksum covers head and body together.
  const std::string head = "8=FIX.4.1\x01" "9=" + std::to_string(body.size()) + "\x01";
  EXPECT_EQ(request->line, head + body + "10=" + Checksum(head + body) + "\x01");
  // The server's answer is a heartbeat.
  ASSERT_TRUE(zortest::WaitForLogged("CDataClient: rec'd heartbeat")) << server.summary();

  // The answer restarted the period; the next message carries the next number.
  clock->Advance(CDataClient::kSilenceMs - 1);
  // The answer's log line was awaited before the clock moved. Otherwise the answer could be
  // stamped with the later time and the period would start from there.
  data->SendHeartbeat();
  EXPECT_EQ(server.count("1"), 1u);
  ZORMessage order = Order(10030);
  ASSERT_TRUE(client->SendMessage(order));
  auto sent = server.waitForMessage("D");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->message.get(34), "3");

  // From here the server leaves test requests unanswered. The first full period brings the second
  // request, and another one with that request still open ends the connection instead of sending a
  // third.
  OrderScript deaf;
  deaf.answerTestRequests = false;
  server.setScripts({deaf});
  clock->Advance(CDataClient::kSilenceMs);
  data->SendHeartbeat();
  ASSERT_TRUE(server.waitForMessage("1", 2));
  clock->Advance(CDataClient::kSilenceMs);
  data->SendHeartbeat();
  EXPECT_TRUE(zortest::WaitForLogged("Orders: failed to recv heartbeat (500)"));
  EXPECT_FALSE(client->IsReady());
  EXPECT_TRUE(server.waitForClosed(1)) << "the connection was closed";
  auto notice = NextQueued();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->GetMessageType(), '5');
  int32_t delay = 0;
  EXPECT_TRUE(notice->GetMessageField(9979, delay));
  // This notice carries a fixed delay, unlike the loss of a connection, whose delay falls in a
  // range.
  EXPECT_EQ(delay, CDataClient::kMissedTestRequestDelayMs);
  // Later heartbeats find no connection and report nothing more.
  clock->Advance(CDataClient::kSilenceMs);
  data->SendHeartbeat();
  EXPECT_FALSE(NextQueued(0));
}

TEST_F(Session, ALostConnectionQueuesOneNoticeWithAWholeSecondDelayFrom25To44s) {
  auto client = LoggedOn();
  server.drop();
  auto notice = NextQueued();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->GetMessageType(), '5');
  int32_t delay = 0;
  // The delay differs from run to run, so the test checks its bounds and its whole seconds, then
  // uses the value read here to find the matching log line.
  ASSERT_TRUE(notice->GetMessageField(9979, delay));
  EXPECT_GE(delay, 25000);
  EXPECT_LE(delay, 44000);
  EXPECT_EQ(delay % 1000, 0);
  EXPECT_TRUE(zortest::WaitForLogged("Orders: Got Disconnected (" + std::to_string(delay) + ")"));
  EXPECT_FALSE(client->IsReady());

  // Sends now fail and say why.
  EXPECT_EQ(RefusalOf([&](ZORMessage& m) { return client->SendMessage(m); }), "Not Ready");
  // The two layers answer differently: the connection object stops the order with "Not Ready", and
  // its data client, called directly, says "No Connection".
  EXPECT_EQ(RefusalOf([&](ZORMessage& m) { return client->GetDataClient()->SendMessage(m); }), "No Connection");
  EXPECT_FALSE(NextQueued(0)) << "one notice";
}

TEST_F(Session, ADisconnectFromAConnectionThatIsNotTheCurrentOneDoesNothing) {
  auto client = LoggedOn();
  // The stranger has the same data client, host and port as the current connection, so only the
  // object's identity can tell them apart. Declared after the client, it is destroyed first, while
  // its data client still lives.
  ZOROrderClient stranger(client->GetDataClient(), "127.0.0.1", server.port());
  EXPECT_FALSE(client->GetDataClient()->GotDisconnected(&stranger));
  EXPECT_FALSE(client->GetDataClient()->GotDisconnected(nullptr));
  EXPECT_TRUE(client->IsReady());
  EXPECT_FALSE(NextQueued(0));
  ZORMessage order = Order(10030);
  EXPECT_TRUE(client->SendMessage(order));
}

// The connection object goes only once a callback of its own has returned: a
// receive held inside its log line keeps the tear-down waiting, and then
// finishes its work on live objects.
TEST_F(Session, ATearDownWaitsForARunningCallbackOfTheConnection) {
  auto client = LoggedOn();
  // Set only after the logon, because the acknowledgement's log line begins the same way and would
  // be held in its place.
  zortest::LogHold hold("in msg: 8=FIX.4.1");
  ASSERT_TRUE(server.send(FixMessage("8").add(150, "0").add(37, "ORD9").add(11, "tok-9")));
  // The tear-down may start only once the callback is known to be inside its log line; otherwise
  // there would be nothing for it to wait for.
  ASSERT_TRUE(hold.WaitHeld());
  std::atomic<bool> gone{false};
  // The reset needs a thread of its own: it blocks until the callback returns, and the callback
  // returns only after the Release further down.
  std::thread teardown([&] {
    client.reset();
    gone = true;
  });
  // A bounded look: while the callback runs, the tear-down does not end.
  EXPECT_FALSE(zortest::WaitUntil([&] { return gone.load(); }, 500));
  // Release must come before join, or both threads would wait for each other for good.
  hold.Release();
  teardown.join();
  auto queued = NextQueued();
  ASSERT_TRUE(queued) << "the held callback finished its work";
  EXPECT_EQ(queued->GetMessageType(), 'A');
}

TEST_F(Session, AMessageThatCannotBeSentIsReportedAsAFailure) {
  auto client = LoggedOn();
  // Type 'X' has no wire form, so the failure comes from building the message and not from the
  // state of the session.
  ZORMessage noFixForm;
  noFixForm.SetMessageType('X');
  noFixForm.SetMessageField(1010, "ORD1");
  EXPECT_FALSE(client->SendMessage(noFixForm));
  // A number taken for a message that never left would show up as a gap in field 34 at the server.
  EXPECT_EQ(client->GetDataClient()->GetSequenceNumber(), 2) << "no number taken";
  ZORMessage order = Order(10030);
  EXPECT_TRUE(client->SendMessage(order));
  auto sent = server.waitForMessage("D");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->message.get(34), "2");
}

TEST_F(Session, ARefusedConnectionLeavesAConnectionObjectThatIsNotReady) {
  // The port is still read after the stop, so the client dials an address where nobody listens.
  // TearDown stops the server a second time, which stop() has to allow.
  server.stop();
  auto client = Open();
  EXPECT_FALSE(started);
  EXPECT_FALSE(client->IsReady());
  EXPECT_EQ(RefusalOf([&](ZORMessage& m) { return client->SendMessage(m); }), "Not Ready");
}

TEST(CalculateCheck, IsTheByteSumModulo256InThreeDigits) {
  std::string out;
  CalculateCheck("", out);
  EXPECT_EQ(out, "10=000");
  // `out` still holds the previous result here; the exact comparison shows that it is replaced,
  // not appended to.
  CalculateCheck("\x01\x02", out);
  EXPECT_EQ(out, "10=003");
  const std::string high(3, '\xff');  // bytes count as unsigned: 765 % 256
  CalculateCheck(high.c_str(), out);
  EXPECT_EQ(out, "10=253");
}

}  // namespace
}  // namespace ordertest
