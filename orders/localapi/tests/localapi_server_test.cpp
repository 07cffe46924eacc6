// The local API server against a local API client over loopback TCP: the
// peer check, the login rules, the connection a queued message speaks for,
// forwarding, the bounded cache and its replay, and the client's requests
// reaching the order client's Submit, Cancel and Replace. The test thread
// stands in for the queue thread: it hands each queued client message to the
// server itself, once the server has queued it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <zortest/log_record.h>
#include <zortest/signal.h>
#include "CAPIServer.h"
#include "CZorOrdersApp.h"
#include "localapi_fixture.h"
#include "order_state_fixture.h"
#include "testservers/recorder.h"
#include "win/timer_clock.h"

namespace localapitest {
namespace {

using testservers::ApiClient;
using testservers::NativeMessage;
using testservers::Recorder;

// One call of the order client that the API made, with the silent mode the
// call saw.
struct Call {
  // The method's name and arguments as one text, so that a test compares a whole call at once and
  // a wrong argument shows in the failure output.
  std::string line;
  bool silent;
};

// The order client with its placing methods recorded instead of carried out.
class SpyClient : public CZorOrderClient {
 public:
  HRESULT Submit(LONG side, LONG volume, BSTR symbol, double price, double stop, LONG tif, LONG capacity,
                 LONG type, LONG volType, LONG display, IZorAccount* account, BSTR market, BSTR pref, double other,
                 double other2, DATE activate, DATE expire, LONG month, LONG year, double strike, LONG cond,
                 LONG pvs, BSTR*, VARIANT_BOOL* ret) override {
    char text[512];
    // The account goes in as 1 or 0: the line tells whether the order's account was resolved, not
    // which one it is.
    std::snprintf(text, sizeof text, "Submit %d %d %s %g stop=%g tif=%d cap=%d type=%d vol=%d disp=%d acct=%d %s %s "
                  "other=%g other2=%g times=%g,%g exp=%d/%d strike=%g cond=%d pvs=%d",
                  (int)side, (int)volume, ZorUtf8FromBstr(symbol).c_str(), price, stop, (int)tif, (int)capacity,
                  (int)type, (int)volType, (int)display, account ? 1 : 0, ZorUtf8FromBstr(market).c_str(),
                  ZorUtf8FromBstr(pref).c_str(), other, other2, activate, expire, (int)month, (int)year, strike,
                  (int)cond, (int)pvs);
    // The silent mode is read inside the call, because the silence of a client with host id 10 is
    // over again by the time the test looks.
    calls.push_back({text, IsSilentMode()});
    *ret = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT Cancel(BSTR order, BSTR*, VARIANT_BOOL*) override {
    calls.push_back({"Cancel " + ZorUtf8FromBstr(order), IsSilentMode()});
    return S_OK;
  }
  HRESULT Replace(BSTR order, LONG qty, LONG display, LONG type, LONG tif, double price, double stop, double other,
                  double other2, BSTR*, VARIANT_BOOL*) override {
    char text[256];
    std::snprintf(text, sizeof text, "Replace %s %d disp=%d type=%d tif=%d %g stop=%g other=%g other2=%g",
                  ZorUtf8FromBstr(order).c_str(), (int)qty, (int)display, (int)type, (int)tif, price, stop, other,
                  other2);
    calls.push_back({text, IsSilentMode()});
    return S_OK;
  }
  // Needs no lock: the placing methods run inside ProcessMessage, which Handle calls on the test
  // thread. The one test that runs Handle on another thread sends logins only.
  std::vector<Call> calls;  // the test thread's
};

// The server, with what its callbacks did recorded for the test to wait on.
class RecordingServer : public CAPIServer {
 public:
  using CAPIServer::CAPIServer;
  // The base runs first, so a message counted in `received` has already been queued. Handle relies
  // on this: recorded before the base call, the count could be reached while the queue was still
  // empty.
  void ReceiveMessage(uint32_t connection, ZORMessage& message) override {
    CAPIServer::ReceiveMessage(connection, message);
    received.add(message.GetMessageType());
  }
  // Refused connections are recorded too, since the base call returns either way. Connect counts
  // on that when it waits for a client that the server turns away.
  void ReceiveConnection(uint32_t connection, const char* address, int port) override {
    CAPIServer::ReceiveConnection(connection, address, port);
    accepted.add(connection);
  }
  // Recorded after the base call, so once Ended returns true the server has let go of the
  // connection and a next client can take its place.
  void ReceiveDisconnect(uint32_t connection) override {
    CAPIServer::ReceiveDisconnect(connection);
    ended.add(connection);
  }
  Recorder<char> received;  // every message of any connection, queued or not
  Recorder<uint32_t> accepted, ended;
};

bool Any(uint32_t) { return true; }

// Runs one server and one spying order client per test. Requests travel from the API client over
// TCP to the server's callbacks, into the app's API queue, and from there through Handle to
// ProcessMessage and the spy. `connections` and `sent` are running totals that the waits compare
// with the recorders, so a test that connects or sends without the helpers has to raise them
// itself.
class ApiServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // Installed before the order client exists and taken out after its release, so the client
    // lives its whole life under the test's clock.
    SetTimerClock(clock);
    ASSERT_EQ(CComObject<SpyClient>::CreateInstance(&client), S_OK);
    // CreateInstance hands out an object with a reference count of zero; this reference is the
    // fixture's own, given back by Release in TearDown.
    client->AddRef();
    theApp.EndProcessMessages();
    Start({});
  }
  void TearDown() override {
    // The server goes first because it was made with a pointer to the order client and may call it
    // until it is shut down.
    Stop();
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);
    client->Release();
    SetTimerClock(nullptr);
    CoUninitialize();
  }
  // A new server brings new, empty recorders. A test that restarts the server must therefore set
  // `connections` and `sent` back to 0, or the next wait expects messages that never come.
  void Start(CAPIServer::CacheLimits limits) {
    server = new RecordingServer(CAPIServer::kPort, client, limits);
    handled = 0;
  }
  void Stop() {
    // Callbacks run on the transport's threads and end in RecordingServer's overrides, which use
    // its recorders.
    server->Shutdown();  // before the recorders go
    server->Release();
    while (ZORMessage* left = theApp.GetNextAPIMessage()) delete left;
  }
  // Waits until the server has received `total` messages in all, then
  // processes what it queued, as the queue thread would.
  void Handle(size_t total) {
    // The total covers the server's whole life and every connection, not just the latest message.
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(server->received.waitFor([](char) { return true; }, total, testservers::kDefaultWait));
    // The queue gives up ownership of what it returns, hence the delete. The loop runs until the
    // queue is empty, so messages left by an earlier wait are processed here too, oldest first.
    while (ZORMessage* msg = theApp.GetNextAPIMessage()) {
      server->ProcessMessage(*msg);
      delete msg;
    }
  }
  // Returns once the server has seen the connection, which fixes the order in which several
  // clients arrive. The client may still have been refused; the caller checks that.
  std::unique_ptr<ApiClient> Connect(const std::string& from = "127.0.0.1") {
    auto c = std::make_unique<ApiClient>(port.port, from);
    EXPECT_TRUE(server->accepted.waitFor(Any, ++connections, testservers::kDefaultWait));
    return c;
  }
  // Having waited for the 'G', a test can send requests at once. Cached texts may still be on
  // their way, as the login replays them after the answer.
  std::unique_ptr<ApiClient> LoggedIn() {
    auto c = Connect();
    c->login(kUser, kPassword);
    Handle(++sent);
    EXPECT_TRUE(c->waitFor('G'));
    return c;
  }
  // The line feed ends the native message. On return the server has processed the message, so its
  // effects on the spy and the log can be checked without a further wait.
  void Send(ApiClient& c, const std::string& native) {
    ASSERT_TRUE(c.sendText(native + "\n"));
    Handle(++sent);
  }
  // Waits until the server has seen `n` connections end.
  bool Ended(size_t n) { return server->ended.waitFor(Any, n, testservers::kDefaultWait).has_value(); }
  // Builds a message with the account key in 1012, its parts separated by ';', and the order
  // number in 1010.
  ZORMessage Forwarded(char type, const std::string& key, const std::string& order) {
    ZORMessage m;
    m.SetMessageType(type);
    m.SetMessageField(1012, key);
    m.SetMessageField(1010, order);
    return m;
  }

  // Built before SetUp runs and destroyed after TearDown, so the port mapping and the credentials
  // are in place for as long as a server exists. Declared first, it also outlives the other
  // members.
  ApiPort port;
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  CComObject<SpyClient>* client = nullptr;
  RecordingServer* server = nullptr;
  size_t sent = 0, connections = 0, handled = 0;
};

// One login attempt and the answer it must get: 'G' for granted, 'D' for denied.
struct LoginCase {
  const char* user;
  const char* password;
  char reply;
  const char* name;  // 100 of the reply
};

// "tRADER " with "SECRET9" is granted and answered with "tRADER": the blank is cut off, case does
// not matter, and the client's own spelling comes back. "Trade" is denied, so a mere beginning of
// the name is not enough, and neither are two empty texts.
TEST_F(ApiServerTest, LoginComparesTrimmedTextsIgnoringCaseAndNeverEchoesThePassword) {
  const LoginCase cases[] = {
      {"Trader", "Secret9", 'G', "Trader"},  {"tRADER ", "SECRET9", 'G', "tRADER"},
      {" Trader", "Secret", 'D', "Trader"}, {"Other", "Secret9", 'D', "Other"},
      {"", "", 'D', ""},                     {"Trade", "Secret9", 'D', "Trade"},
  };
  for (const LoginCase& row : cases) {
    SCOPED_TRACE(std::string(row.user) + "/" + row.password);
    auto c = Connect();
    c->login(row.user, row.password);
    Handle(++sent);
    auto reply = c->waitFor('\0');
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), row.reply);
    EXPECT_EQ(Field(*reply, 100), row.name);
    // Field 122 belongs to the granting answer; a denied client must not get it.
    EXPECT_EQ(Field(*reply, 122), row.reply == 'G' ? "1.6" : "<none>");
    EXPECT_FALSE(reply->has(101));
    EXPECT_EQ(server->IsLoggedIn(), row.reply == 'G');
    // The server takes one client at a time, so this one has to be gone before the next row
    // connects. Each row makes one connection, which makes the number ended equal to the number
    // made.
    c.reset();
    ASSERT_TRUE(Ended(connections));
  }
  // Without the session's credentials there is nothing to compare with, so even the right name and
  // password are denied, with a log line of its own.
  g_sessionAvailable = false;
  auto c = Connect();
  c->login(kUser, kPassword);
  Handle(++sent);
  auto reply = c->waitFor('D');
  ASSERT_TRUE(reply);
  EXPECT_EQ(Field(*reply, 100), kUser);
  EXPECT_FALSE(reply->has(101));
  EXPECT_EQ(zortest::CountLogged("CAPIServer: ComMgr unavailable, sending LOGINDENY for Trader"), 1u);
}

// Follows one connection through three states: not logged in, logged in, and logged out again by a
// failed second login. Only the cancel sent in the middle state may reach the order client.
TEST_F(ApiServerTest, RequestsBeforeLoginAndAfterAFailedRepeatedLoginAreDiscarded) {
  auto c = Connect();
  Send(*c, "O|1001=10000;1002=100;1003=IBM;1007=10030");
  EXPECT_EQ(zortest::CountLogged("CAPIServer: Discarding unverified inbound message O|"), 1u);
  c->login(kUser, kPassword);
  Handle(++sent);
  ASSERT_TRUE(c->waitFor('G'));
  Send(*c, "C|1010=ORD1");
  c->login(kUser, "wrong");
  Handle(++sent);
  ASSERT_TRUE(c->waitFor('D'));
  EXPECT_FALSE(server->IsLoggedIn());
  // The connection is the one that was logged in before; the denied login has taken that away.
  Send(*c, "C|1010=ORD2");
  ASSERT_EQ(client->calls.size(), 1u);
  EXPECT_EQ(client->calls[0].line, "Cancel ORD1");
  // One discarded cancel, not two: ORD2 was dropped and ORD1 was not.
  EXPECT_EQ(zortest::CountLogged("CAPIServer: Discarding unverified inbound message C|"), 1u);
}

TEST_F(ApiServerTest, OnlyOneClientFrom127001IsAccepted) {
  auto other = Connect("127.0.0.2");
  EXPECT_TRUE(other->waitClosed());
  EXPECT_TRUE(zortest::WaitForLogged("Recd API: Connection from 127.0.0.2 NOT ALLOWED"));
  auto first = Connect();
  auto second = Connect();
  EXPECT_TRUE(second->waitClosed());
  EXPECT_EQ(zortest::CountLogged("Recd API: Second Connection from 127.0.0.1 NOT ALLOWED"), 1u);
  // Refusing the second client must leave the first one working, so the login comes after the
  // refusal.
  first->login(kUser, kPassword);
  Handle(++sent);
  EXPECT_TRUE(first->waitFor('G'));
}

// A login queued for a client that disconnected before it was processed
// speaks for nobody: the next client is not logged in by it.
TEST_F(ApiServerTest, ALoginOfAGoneConnectionNeverLogsInTheNextOne) {
  auto gone = Connect();
  gone->login(kUser, kPassword);
  // Waits for the receipt without calling Handle, which leaves the login in the queue while its
  // connection ends.
  ASSERT_TRUE(server->received.waitFor([](char) { return true; }, ++sent, testservers::kDefaultWait));
  gone.reset();
  // The server must have seen the end before the next client connects, or that client would be
  // refused as a second one.
  ASSERT_TRUE(Ended(1));
  auto next = Connect();
  Send(*next, "C|1010=ORD1");  // the queue now holds the gone login, then this
  EXPECT_FALSE(server->IsLoggedIn());
  EXPECT_TRUE(client->calls.empty());
  EXPECT_EQ(zortest::CountLogged("CAPIServer: Discarding unverified inbound message C|"), 1u);
  next->login(kUser, kPassword);
  Handle(++sent);
  ASSERT_TRUE(next->waitFor('G'));
  // One message, the answer to its own login: nothing sent for the gone login reached this client.
  EXPECT_EQ(next->received().size(), 1u);
}

TEST_F(ApiServerTest, ForwardedMessagesCarryTheAccountPartsAndEachLoginReplaysTheCache) {
  // The second key has an empty part in the middle, and the third message has no account key at
  // all.
  ZORMessage full = Forwarded('E', "1;2;3;4", "A"), gap = Forwarded('E', "1;;3", "B"), plain;
  plain.SetMessageType('U');
  plain.SetMessageField(5018, 2500.0);
  // Nobody is logged in yet, so these two texts go into the cache and reach the client by its
  // first login's replay.
  server->CacheAndSendApiMessage(full);
  server->CacheAndSendApiMessage(gap);
  auto c = LoggedIn();
  ASSERT_TRUE(c->waitFor('\0', 3));
  std::vector<NativeMessage> got = c->received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(Field(got[1], 1010), "A");
  // The parts come joined by ':' because ';' separates the fields of a native text.
  EXPECT_EQ(Field(got[1], 1012), "1:2:3:4");
  EXPECT_EQ(Field(got[1], 5000) + Field(got[1], 5001) + Field(got[1], 5002) + Field(got[1], 5003), "1234");
  EXPECT_EQ(Field(got[2], 1010), "B");
  // "1;;3" gives 5000=1 and 5001=3 with no 5002: an empty part is skipped and the later ones move
  // up.
  EXPECT_EQ(Field(got[2], 5000) + Field(got[2], 5001), "13");
  EXPECT_FALSE(got[2].has(5002));
  server->CacheAndSendApiMessage(plain);  // live
  ASSERT_TRUE(c->waitFor('U'));
  c->login(kUser, kPassword);
  Handle(++sent);
  // Eight messages in all: 'G', two replayed and one live from the first login, then 'G' and three
  // replayed from the second. The live text was cached as well as sent.
  ASSERT_TRUE(c->waitFor('\0', 8));
  got = c->received();
  std::string types;
  for (const NativeMessage& m : got) types += m.type();
  EXPECT_EQ(types, "GEEUGEEU");
  EXPECT_EQ(zortest::CountLogged("CAPIServer: sending 3 cached msgs to Trader"), 1u);
}

// Texts forwarded on another thread while a login replays the cache reach
// the client once each, after every replayed text and in the order they were
// forwarded; the next login replays them in the same place. The client reads
// nothing from the login's answer until the forwarding has begun, and the
// cache holds more than the sockets buffer, so the replay is still under way.
TEST_F(ApiServerTest, TextsForwardedWhileALoginReplaysTheCacheArriveOnceEachAfterItInOrder) {
  // Texts of about 1 KB each make the replay some 12 MB. The default cache limits have to hold
  // these and the 300 forwarded ones, or the second login would replay fewer.
  constexpr int kCached = 12000, kForwarded = 300;
  const std::string pad(1000, 'x');
  std::vector<std::string> expected;  // 1010 of each text after a 'G'
  for (int i = 1; i <= kCached; ++i) {
    expected.push_back("C" + std::to_string(i));
    server->CacheAndSendData("E|1010=" + expected.back() + ";1011=" + pad + ";\n");
  }
  // The list is complete before the threads start, so the forwarding thread only reads it; "END"
  // is added after that thread has been joined.
  for (int i = 1; i <= kForwarded; ++i) expected.push_back("F" + std::to_string(i));

  std::mutex lock;
  std::condition_variable changed;
  bool reading = false;
  // Blocks the client's event handling at a 'G' until `reading` is set. The flag stays set, so the
  // second login's 'G' passes at once, and the 20 seconds keep a failing run from hanging.
  ApiClient c(port.port, "127.0.0.1", [&](const std::string& event) {
    if (event.rfind("ApiReceived type=G", 0) != 0) return;
    std::unique_lock<std::mutex> guard(lock);
    changed.wait_for(guard, std::chrono::seconds(20), [&] { return reading; });
  });
  // Connect offers no event callback, so this test makes its client itself and raises the total by
  // hand.
  ASSERT_TRUE(server->accepted.waitFor(Any, ++connections, testservers::kDefaultWait));
  c.login(kUser, kPassword);
  ++sent;
  // Needs its own thread: with the client not reading, the replay cannot finish, and the test
  // thread must be free to start the forwarding and then release the client.
  std::thread queue([&] { Handle(sent); });
  // The outcome is kept and asserted after the joins. An ASSERT that returned here would destroy a
  // running std::thread, which ends the process.
  const bool replaying =
      zortest::WaitForLogged("CAPIServer: sending " + std::to_string(kCached) + " cached msgs to Trader");
  std::atomic<bool> forwarding{false};
  std::thread other([&] {
    // Set just before the first forwarded text, so the client starts to read at about the time the
    // forwarding begins.
    forwarding = true;
    for (int i = kCached + 1; i <= kCached + kForwarded; ++i)
      server->CacheAndSendData("E|1010=" + expected[static_cast<size_t>(i - 1)] + ";\n");
  });
  const bool began = zortest::WaitUntil([&] { return forwarding.load(); });
  // Logged in from the 'G' on: a text forwarded after the replay is never
  // kept from the client.
  const bool loggedInDuringReplay = server->IsLoggedIn();
  {
    // Changed under the lock the callback waits with, so the wake-up cannot fall between its check
    // and its wait.
    std::lock_guard<std::mutex> guard(lock);
    reading = true;
  }
  changed.notify_all();
  queue.join();
  other.join();
  ASSERT_TRUE(replaying);
  ASSERT_TRUE(began);
  EXPECT_TRUE(loggedInDuringReplay);

  // A live text after both: nothing came twice before it.
  server->CacheAndSendData("E|1010=END;\n");
  expected.push_back("END");
  // Checks the answer and replay of one login, counted from 0. With 12301 expected texts a login
  // takes 12302 messages, so the second one's 'G' is at index 12302.
  auto after = [&](size_t login) {
    std::vector<NativeMessage> got = c.received();
    const size_t from = login * (expected.size() + 1);
    std::vector<std::string> numbers;
    for (size_t i = from + 1; i < got.size() && i <= from + expected.size(); ++i)
      numbers.push_back(Field(got[i], 1010));
    // The exact total shows a text that came twice, even one behind the part compared below.
    EXPECT_EQ(got.size(), (login + 1) * (expected.size() + 1));
    EXPECT_EQ(got.at(from).type(), 'G');
    // Given both ends, mismatch stops at the shorter list. The failure text then names the first
    // difference instead of printing thousands of numbers.
    auto [want, have] = std::mismatch(expected.begin(), expected.end(), numbers.begin(), numbers.end());
    EXPECT_TRUE(want == expected.end() && have == numbers.end())
        << "after " << (want == expected.begin() ? "G" : *(want - 1)) << " expected "
        << (want == expected.end() ? "nothing" : *want) << ", got " << (have == numbers.end() ? "nothing" : *have);
  };
  ASSERT_TRUE(c.waitFor('\0', expected.size() + 1));
  after(0);

  c.login(kUser, kPassword);
  // Can run on the test thread this time: the client is reading, so the replay drains while it is
  // sent.
  Handle(++sent);
  ASSERT_TRUE(c.waitFor('\0', 2 * (expected.size() + 1)));
  after(1);
}

// The first bound limits the number of texts, the second their bytes: 25 bytes hold two texts of
// 10, and a third would make 30.
TEST_F(ApiServerTest, TheCacheKeepsTheNewestTextsWithinItsBounds) {
  struct Bound {
    CAPIServer::CacheLimits limits;
    size_t kept;
  };
  // Each text is "E|1010=N;\n" (10 bytes).
  for (const Bound& b : {Bound{{3, 1000}, 3}, Bound{{100, 25}, 2}}) {
    Stop();
    Start(b.limits);
    // The restarted server's recorders begin at zero, and so must the totals they are compared
    // with.
    connections = sent = 0;
    for (int i = 1; i <= 5; ++i) server->CacheAndSendData("E|1010=" + std::to_string(i) + ";\n");
    EXPECT_EQ(server->CachedCount(), b.kept);
    auto c = LoggedIn();
    ASSERT_TRUE(c->waitFor('\0', b.kept + 1));
    std::vector<NativeMessage> got = c->received();
    ASSERT_EQ(got.size(), b.kept + 1);
    EXPECT_EQ(Field(got.back(), 1010), "5");
    // The oldest text kept follows from five sent: 6 - 3 = 3 under the first bound, 6 - 2 = 4
    // under the second.
    EXPECT_EQ(Field(got[1], 1010), std::to_string(6 - b.kept));
  }
}

TEST_F(ApiServerTest, ShuttingDownClosesTheClientAndTheListener) {
  auto c = LoggedIn();
  // TearDown shuts the server down once more through Stop, so a repeated Shutdown has to be
  // harmless.
  server->Shutdown();
  EXPECT_TRUE(c->waitClosed());
  // With the listener closed the connection attempt fails, which the client's constructor reports
  // by throwing.
  EXPECT_THROW(ApiClient(port.port), std::runtime_error);
}

struct OrderCase {
  const char* fields;  // beyond 1001-1003 and the account
  const char* call;    // what Submit was called with, from "type="
};

TEST_F(ApiServerTest, OrdersReadTheFieldsTheirTypeUses) {
  // Makes the account known to the order client, so that the parts B, R, C and 1 in fields 5000 to
  // 5003 of the orders below resolve to it.
  ZORMessage account("B|1012=B:R:C:1;5004=10000;127=1\n", -1);
  client->ProcessMessage(account);
  // Carries the optional fields of several order types at once, with values that differ, so a
  // field read for the wrong type shows up in the recorded call.
  const std::string head = "O|5000=B;5001=R;5002=C;5003=1;1001=10000;1002=100;1004=25.5;1005=10011;1006=1;1008=10046;"
                           "1013=NSDQ;1016=ARCA;1009=7;1017=24;1026=26;1027=0.5;2035=3;";
  // The fifth argument from "type=" depends on the type: 10034 takes 0.5 from 1027, 10037 takes 24
  // from 1017, and 10044 takes 26 from 1026. Field 2035 has two uses: it is other2 for 10052 and
  // 10053, but the strike for the "+IBM AB" symbol. Without 1041 the last argument is -1.
  const OrderCase cases[] = {
      {"1003=IBM;1007=10030", "type=10030 vol=10046 disp=0 acct=1 NSDQ ARCA other=0 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10032;1041=2", "type=10032 vol=10046 disp=0 acct=1 NSDQ ARCA other=0 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=2"},
      {"1003=IBM;1007=10034", "type=10034 vol=10046 disp=0 acct=1 NSDQ ARCA other=0.5 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10037", "type=10037 vol=10046 disp=0 acct=1 NSDQ ARCA other=24 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10040", "type=10040 vol=10046 disp=7 acct=1 NSDQ ARCA other=0 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10044", "type=10044 vol=10046 disp=7 acct=1 NSDQ ARCA other=26 other2=0 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10052", "type=10052 vol=10046 disp=7 acct=1 NSDQ ARCA other=0.5 other2=3 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=IBM;1007=10053", "type=10053 vol=10046 disp=0 acct=1 NSDQ ARCA other=0.5 other2=3 times=0,0 exp=0/0 strike=0 cond=0 pvs=-1"},
      {"1003=+IBM AB;1007=10030;2036=6;2040=2027", "type=10030 vol=10046 disp=0 acct=1 NSDQ ARCA other=0 other2=0 times=0,0 exp=6/2027 strike=3 cond=0 pvs=-1"},
  };
  auto c = LoggedIn();
  for (const OrderCase& row : cases) {
    SCOPED_TRACE(row.fields);
    client->calls.clear();
    Send(*c, head + row.fields);
    ASSERT_EQ(client->calls.size(), 1u);
    const std::string& line = client->calls[0].line;
    EXPECT_EQ(line.substr(line.find("type=")), row.call);
    EXPECT_FALSE(client->calls[0].silent);
  }
  // The part before the type is checked once, on the last row; the symbol keeps its '+' and its
  // blank.
  EXPECT_EQ(client->calls[0].line.substr(0, client->calls[0].line.find(" type=")),
            "Submit 10000 100 +IBM AB 25.5 stop=0 tif=10011 cap=1");
  client->calls.clear();
  // None of these three types may lead to a Submit; the log line is checked for 10064.
  for (const char* type : {"10035", "10064", "10068"}) Send(*c, head + "1003=IBM;1007=" + type);
  EXPECT_TRUE(client->calls.empty());
  EXPECT_EQ(zortest::CountLogged("Recd API: Invalid OrderType (10064)!"), 1u);
  // The type is a valid one here, so the unknown account alone stops the order.
  Send(*c, "O|5000=X;5001=R;5002=C;5003=1;1003=IBM;1007=10030");
  EXPECT_EQ(zortest::CountLogged("Recd API: PlaceApiOrder failed. Unable to resolve account.!"), 1u);
  EXPECT_TRUE(client->calls.empty());
}

TEST_F(ApiServerTest, CancelsAndReplacesNeedTheOrderNumber) {
  auto c = LoggedIn();
  Send(*c, "C|1002=5");
  Send(*c, "T|1002=5");
  // A logged-in client's message of a type the server does not handle is logged and dropped.
  Send(*c, "Z|1010=ORD1");
  EXPECT_TRUE(client->calls.empty());
  EXPECT_EQ(zortest::CountLogged("Recd API: Cancel without OrderNumber!"), 1u);
  EXPECT_EQ(zortest::CountLogged("Recd API: Replace without OrderNumber!"), 1u);
  EXPECT_EQ(zortest::CountLogged("Recd API: not processing: 'Z|"), 1u);
  Send(*c, "C|1010=ORD1");
  Send(*c, "T|1010=ORD1;1002=200;1009=10;1007=10034;1005=10011;1004=25;1017=24");
  Send(*c, "T|1010=ORD1;1002=200;1007=10037;1004=25;1017=24;1027=1.25");
  Send(*c, "T|1010=ORD1;1002=200;1007=10030;1004=25;1027=1.25");
  ASSERT_EQ(client->calls.size(), 4u);
  EXPECT_EQ(client->calls[0].line, "Cancel ORD1");
  // The stop price comes from 1017. Field 1027 is absent, and other is 2.
  EXPECT_EQ(client->calls[1].line, "Replace ORD1 200 disp=10 type=10034 tif=10011 25 stop=24 other=2 other2=0");
  EXPECT_EQ(client->calls[2].line, "Replace ORD1 200 disp=0 type=10037 tif=0 25 stop=24 other=1.25 other2=0");
  // Type 10030 ignores the 1027 it was sent, so other is 2 again. The fields left out, 1009, 1005
  // and 1017, arrive as 0.
  EXPECT_EQ(client->calls[3].line, "Replace ORD1 200 disp=0 type=10030 tif=0 25 stop=0 other=2 other2=0");
}

// A login's host id becomes the session's, which the session manager hands
// to the order client; a login without one leaves it. Host id 10, of the
// session or of the client's login, makes the client's own calls silent;
// the session's silent mode stays as it was.
TEST_F(ApiServerTest, ALoginsHostIdIsTheSessionsAndHostId10SilencesOnlyTheClientsOwnCalls) {
  // From here on a login's host id travels through SessionHostId into the order client, as it
  // would through the session manager.
  g_sessionOrderClient = client;
  auto c = Connect();
  // The id is read from the leading digits: "10abc" counts as 10.
  c->login(kUser, kPassword, "10abc");
  Handle(++sent);
  ASSERT_TRUE(c->waitFor('G'));
  EXPECT_EQ(server->GetClientHostId(), 10);
  EXPECT_EQ(g_sessionHostId.load(), 10) << "before the 'G'";
  EXPECT_EQ(client->GetHostId(), 10);
  Send(*c, "C|1010=ORD1");
  c->login(kUser, kPassword, "7");
  Handle(++sent);
  ASSERT_TRUE(c->waitFor('G', 2));
  EXPECT_EQ(client->GetHostId(), 7);
  Send(*c, "C|1010=ORD2");
  c->login(kUser, kPassword);
  Handle(++sent);
  ASSERT_TRUE(c->waitFor('G', 3));
  EXPECT_EQ(client->GetHostId(), 7) << "no host id given";
  // Sets the session's id directly while the client's latest login gave none, so the silence of
  // ORD3 can only come from the session.
  ASSERT_EQ(client->put_HostId(10), S_OK);
  Send(*c, "C|1010=ORD3");
  ASSERT_EQ(client->calls.size(), 3u);
  EXPECT_TRUE(client->calls[0].silent);
  EXPECT_FALSE(client->calls[1].silent);
  EXPECT_TRUE(client->calls[2].silent);
  // Starts as true, so the false expected below must have been written by the call.
  VARIANT_BOOL silent = VARIANT_TRUE;
  ASSERT_EQ(client->get_SilentMode(&silent), S_OK);
  EXPECT_EQ(silent, VARIANT_FALSE);
  EXPECT_FALSE(client->IsSilentMode());
}

}  // namespace
}  // namespace localapitest
