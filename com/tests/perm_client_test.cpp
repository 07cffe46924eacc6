// The permission client against the test permission server over loopback
// TCP: the login request as the server checks it, the dispatch of every
// message type, contracts.ini, hot keys and symbol data, heartbeats, the
// login wait, refused texts, and a session that ends inside a callback.
#include <fstream>
#include <thread>

#include "MyPermClient.h"
#include "PermClient.h"
#include "session_fixture.h"
#include "testservers/perm_server.h"
#include "win/timer_clock.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/XMLChecksum.h"

namespace {
using namespace testservers;
using zortest::Signal;

// A client that notes every handler called and every message received.
template <class Base>
class Observed : public Base {
 public:
  using Base::Base;
  ~Observed() override { this->EndCallbacks(); }
  void ReceiveDataCallback(void* data, int length) override {
    // The base may drop the last reference at its end; keep this object
    // alive until the note below is taken.
    this->AddRef();
    Base::ReceiveDataCallback(data, length);
    std::string line(static_cast<const char*>(data), length > 0 ? static_cast<size_t>(length) : 0);
    received.Notify([&] { types.push_back(line.empty() ? '?' : line[0]); });
    this->Release();
  }
  void GotFuturesConfigInfo(ZORMessage& m) override { Base::GotFuturesConfigInfo(m), Note("FuturesConfig"); }
  void GotSymbolData(ZORMessage& m) override { Base::GotSymbolData(m), Note("SymbolData"); }
  void GotLoginAck(ZORMessage& m) override { Base::GotLoginAck(m), Note("LoginAck"); }
  void GotLoginDeny(ZORMessage& m) override { Base::GotLoginDeny(m), Note("LoginDeny"); }
  void GotNewsMessage(ZORMessage& m) override { Base::GotNewsMessage(m), Note("News"); }
  void GotHotKeyInfo(ZORMessage& m) override { Base::GotHotKeyInfo(m), Note("HotKeys"); }
  void GotMaxCtrlCount(ZORMessage& m) override { Base::GotMaxCtrlCount(m), Note("CtrlCount"); }
  void GotRoutePerms(ZORMessage& m) override { Base::GotRoutePerms(m), Note("RoutePerms"); }
  void GotSetConfig(ZORMessage& m) override { Base::GotSetConfig(m), Note("SetConfig"); }

  // Waits until n messages have been received and handled.
  bool WaitForMessages(size_t n) {
    return received.WaitFor([&] { return types.size() >= n; });
  }
  std::vector<std::string> Handlers() {
    std::lock_guard<std::mutex> guard(received.Lock());
    return handlers;
  }
  std::vector<std::string> TakeHandlers() {
    std::lock_guard<std::mutex> guard(received.Lock());
    return std::exchange(handlers, {});
  }

  Signal received;
  std::vector<char> types;
  std::vector<std::string> handlers;

 private:
  void Note(const char* handler) {
    std::lock_guard<std::mutex> guard(received.Lock());
    handlers.emplace_back(handler);
  }
};

using ObservedClient = Observed<PermClient>;
using ObservedMyClient = Observed<MyPermClient>;

// Releases the creator's reference when PermClient is done with it.
template <class C>
struct Releaser {
  void operator()(C* c) const { c->Release(); }
};
template <class C>
using ClientPtr = std::unique_ptr<C, Releaser<C>>;

class PermProtocol : public ::testing::Test {
 protected:
  PermProtocol() : server(Options()) {}
  void SetUp() override {
    env.dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (env.dir.path() + "/").c_str());
    server.key().save(env.dir / "perms.key");
    zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (env.dir / "perms.key").c_str());
    server.start();
    host = "127.0.0.1:" + std::to_string(server.port());
  }
  void TearDown() override { server.stop(); }

  static PermServerOptions Options() {
    PermServerOptions o;
    o.accounts["alice"] = "secret";
    return o;
  }
  template <class C = ObservedClient>
  ClientPtr<C> Connect(const char* user = "alice", LONG hostId = 25) {
    return ClientPtr<C>(new C(host.c_str(), user, "secret", "2.0.0", "host 1.5", hostId));
  }
  ClientPtr<ObservedMyClient> ConnectMine() {
    return ClientPtr<ObservedMyClient>(
        new ObservedMyClient(nullptr, host.c_str(), "alice", "secret", "2.0.0", "host 1.5", 25));
  }

  struct Folder {
    zortest::TempDir dir;
  } env;
  PermServer server;
  std::string host;
};

TEST_F(PermProtocol, TheLoginRequestCarriesItsFieldsInOrderAsTheServerChecksThem) {
  auto client = Connect();
  ASSERT_TRUE(client->IsConnected());
  EXPECT_TRUE(client->Login(17, 34, 0)) << "answered";
  std::optional<ReceivedMessage> got = server.waitForMessage('L');
  ASSERT_TRUE(got && got->login);
  EXPECT_TRUE(got->login->accepted()) << (got->login->problems.empty() ? "" : got->login->problems.front());
  const NativeMessage& m = got->message;
  EXPECT_EQ(m.fids(), (std::vector<int32_t>{100, 133, 122, 123, 124, 140, 141}));
  EXPECT_EQ(m.text(122), "2.0.0");
  EXPECT_EQ(m.integer(123), 25);
  EXPECT_EQ(m.text(124), "host 1.5");
  EXPECT_EQ(m.integer(140), 34);
  EXPECT_EQ(m.integer(141), 17);

  // Checksums are unsigned and travel as 32-bit integers; 143 only when not 0.
  EXPECT_TRUE(client->Login(0xFFFFFFFFu, 0, 0x80000001u));
  got = server.waitForMessage('L', 2);
  ASSERT_TRUE(got && got->login);
  EXPECT_TRUE(got->login->accepted()) << (got->login->problems.empty() ? "" : got->login->problems.front());
  EXPECT_EQ(got->message.integer(141), -1);
  EXPECT_EQ(got->message.integer(143), -2147483647);
}

TEST_F(PermProtocol, EveryIncomingTypeReachesItsHandler) {
  struct Row {
    const char* line;
    std::vector<std::string> handlers;
  };
  const Row rows[] = {
      {"0|130=ESZ4^NQZ4", {"FuturesConfig"}},
      {"9|", {}},
      {"D|103=no;115=1", {"LoginDeny"}},
      {"G|105=127.0.0.1;106=127.0.0.1", {"FuturesConfig", "LoginAck"}},
      {"I|114=Market opens late", {"News"}},
      {"K|126=<k/>", {"HotKeys"}},
      {"M|6000=5", {"CtrlCount"}},
      {"Q|147=30075", {"SetConfig"}},
      {"R|142=<r/>", {"RoutePerms"}},
      {"S|130=<s/>", {"SymbolData"}},
      {"X|1=2", {}},
      {"not a message", {}},
  };
  auto client = Connect();
  ASSERT_TRUE(client->IsConnected());
  ASSERT_TRUE(server.waitForConnections(1));
  size_t n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    ASSERT_TRUE(server.sendLine(row.line));
    ASSERT_TRUE(client->WaitForMessages(++n));
    EXPECT_EQ(client->TakeHandlers(), row.handlers);
  }
}

TEST_F(PermProtocol, ContractsIniIsWrittenBeforeTheAcknowledgementIsHandled) {
  struct AckReader : ObservedClient {
    using ObservedClient::ObservedClient;
    ~AckReader() override { EndCallbacks(); }
    void GotLoginAck(ZORMessage& m) override {
      std::ifstream in(path);
      for (std::string line; std::getline(in, line);) linesAtAck.push_back(line);
      ObservedClient::GotLoginAck(m);
    }
    std::string path;
    std::vector<std::string> linesAtAck;
  };
  ConnectionScript script;
  script.acknowledgement.set(permfid::Contracts, "ESZ4^NQZ4^^YMZ4^RTYZ4^");
  server.setScripts({script});
  ClientPtr<AckReader> client(new AckReader(host.c_str(), "alice", "secret", "2.0.0", "host", 25));
  client->path = env.dir / "contracts.ini";
  EXPECT_TRUE(client->Login(0, 0, 0));
  EXPECT_EQ(client->linesAtAck, (std::vector<std::string>{"ESZ4", "NQZ4", "YMZ4", "RTYZ4"}));

  // A later list replaces the file; a message without one leaves it.
  server.sendMessage(permmsg::futuresConfig({"CLF5"}));
  server.sendLine("0|1=2");
  ASSERT_TRUE(client->WaitForMessages(3));
  std::ifstream in(env.dir / "contracts.ini");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "CLF5\n");
}

TEST_F(PermProtocol, AnyMessageAnswersAHeartbeatAndTwoUnansweredOnesMarkTheConnectionLost) {
  ConnectionScript script;
  script.answerHeartbeats = false;
  server.setScripts({script});
  auto client = Connect();
  ASSERT_TRUE(client->IsConnected());
  EXPECT_TRUE(client->SendHeartbeat());
  std::optional<ReceivedMessage> beat = server.waitForMessage('9');
  ASSERT_TRUE(beat);
  EXPECT_EQ(beat->message.text(100), "alice");
  // A message of an unknown type still counts as an answer.
  server.sendLine("X|1=2");
  ASSERT_TRUE(client->WaitForMessages(1));
  EXPECT_TRUE(client->SendHeartbeat());
  ASSERT_TRUE(server.waitForMessage('9', 2));
  EXPECT_FALSE(client->SendHeartbeat()) << "nothing came since the last one";
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(PermProtocol, HotKeysAreKeptWithTheirSemicolonsAndSymbolDataIsStored) {
  auto client = ConnectMine();
  ASSERT_TRUE(client->IsConnected());
  ASSERT_TRUE(server.waitForConnections(1));
  server.sendLine("K|126=a%26%b");
  ASSERT_TRUE(client->WaitForMessages(1));
  std::string keys;
  client->GetHotkeyInfo(keys);
  EXPECT_EQ(keys, "a;b");
  server.sendLine("K|1=2");
  ASSERT_TRUE(client->WaitForMessages(2));
  client->GetHotkeyInfo(keys);
  EXPECT_EQ(keys, "");

  CSymbolData::GetStaticInstance().Reset();
  CSymbolData::GetStaticInstance().SetUserName("alice");
  const std::string xml = "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\"/></SymbolData>";
  server.sendMessage(permmsg::symbolData(xml));
  server.sendLine("S|130=");
  ASSERT_TRUE(client->WaitForMessages(4));
  EXPECT_EQ(CSymbolData::GetStaticInstance().GetXMLFileChecksum(), CalcChecksum(xml.data(), xml.size()))
      << "stored, and not replaced by an empty document";
  CSymbolData::GetStaticInstance().Reset();
}

TEST_F(PermProtocol, ADenialEndsTheWaitAsAnAcknowledgementDoes) {
  ConnectionScript deny;
  deny.login = LoginReply::Deny;
  server.setScripts({deny});
  auto client = Connect();
  EXPECT_TRUE(client->Login(0, 0, 0));
  EXPECT_EQ(client->Handlers(), (std::vector<std::string>{"LoginDeny"}));
}

TEST_F(PermProtocol, ALostConnectionEndsTheWaitWithoutAnAnswer) {
  ConnectionScript drop;
  drop.login = LoginReply::Drop;
  server.setScripts({drop});
  auto client = Connect();
  EXPECT_FALSE(client->Login(0, 0, 0));
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(PermProtocol, AnUnansweredLoginTimesOutOnTheTimerClock) {
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  ConnectionScript silent;
  silent.login = LoginReply::Silent;
  server.setScripts({silent});
  auto client = Connect();
  std::atomic<int> result{-1};
  std::thread waiter([&] { result = client->Login(0, 0, 0) ? 1 : 0; });
  ASSERT_TRUE(server.waitForMessage('L'));
  clock->Advance(PermClient::kLoginWaitMs - 1000);
  EXPECT_EQ(result.load(), -1) << "still waiting";
  clock->Advance(1000);
  waiter.join();
  EXPECT_EQ(result.load(), 0);
  SetTimerClock(nullptr);
}

TEST_F(PermProtocol, TextsThatWouldBreakTheRequestAreRefusedBeforeSending) {
  for (const char* user : {"ali;ce", "alice\n", "al\rice"}) {
    SCOPED_TRACE(user);
    auto client = Connect(user);
    ASSERT_TRUE(client->IsConnected());
    EXPECT_FALSE(client->Login(0, 0, 0));
  }
  auto valid = Connect();
  EXPECT_TRUE(valid->Login(0, 0, 0));
  ASSERT_TRUE(server.waitForMessage('L'));
  EXPECT_EQ(server.count('L'), 1u) << "only the valid request reached the server";
}

TEST_F(PermProtocol, ASessionEndedInsideAHandlerIsFreedOnlyAfterTheCallbackReturns) {
  static std::atomic<int> destroyed{0};
  struct EndsOnDenial : PermClient {
    using PermClient::PermClient;
    ~EndsOnDenial() override { ++destroyed; }
    void GotLoginDeny(ZORMessage&) override {
      Release();  // the session's reference: as a critical denial drops it
    }
  };
  new EndsOnDenial(host.c_str(), "alice", "secret", "2.0.0", "host", 25);  // owned by its one reference
  ASSERT_TRUE(server.waitForConnections(1));
  ASSERT_TRUE(server.sendMessage(permmsg::denial("Account closed.", 30001)));
  ASSERT_TRUE(server.waitForClosed(1)) << "the client closed its connection as it went";
  // The handler ran to its end before the object went: nothing touched freed memory.
  EXPECT_EQ(destroyed.load(), 1);
}

TEST_F(PermProtocol, ACallbackOnItsWayInWhenTheLastReferenceGoesFreesTheSessionOnce) {
  // The callback takes its own hold only after the owner's final release has
  // begun; when that hold comes back to zero it must not delete again.
  static std::atomic<int> destroyed{0};
  static Signal progress;
  static bool inCallback = false, inDestructor = false;
  struct LateHold : PermClient {
    using PermClient::PermClient;
    ~LateHold() override {
      progress.Notify([] { inDestructor = true; });
      EndCallbacks();
      ++destroyed;
    }
    void ReceiveDataCallback(void* data, int length) override {
      progress.Notify([] { inCallback = true; });
      progress.WaitFor([] { return inDestructor; }, std::chrono::seconds(30));
      PermClient::ReceiveDataCallback(data, length);
    }
  };
  auto* client = new LateHold(host.c_str(), "alice", "secret", "2.0.0", "host", 25);
  ASSERT_TRUE(server.waitForConnections(1));
  ASSERT_TRUE(server.sendMessage(permmsg::news("Market opens late.")));
  ASSERT_TRUE(progress.WaitFor([] { return inCallback; }));
  client->Release();  // the creator's: the destructor waits for the callback
  EXPECT_EQ(destroyed.load(), 1);
}

}  // namespace
