// The administrative channel's life against the test administrative server:
// the login on each new connection, the heartbeat that a server's lines keep
// going, and the reconnection after silence, a drop or a refused connection.
// Most tests stand in for the queue thread and make its heartbeat ticks
// themselves; the last runs the module's own threads on the test's clock.
#include "admin_fixture.h"
#include "pause_pump.h"
#include "win/timer_clock.h"

namespace admintest {
namespace {

class AdminChannel : public AdminSession {
 protected:
  // The queue thread's handling of the reconnect request the second silent
  // tick queued.
  void HandleReconnectRequest() {
    std::unique_ptr<ZORMessage> request = NextReconnectRequest();
    ASSERT_TRUE(request) << "a silent tick asks the queue thread to reconnect";
    client->ProcessMessage(*request);
  }
};

TEST_F(AdminChannel, LogsInWithTheUserAndPasswordDigestOnEveryConnection) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(Connect());
  auto login = admin.waitForLine("LOGIN");
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->crlf);
  EXPECT_EQ(login->fields, (std::vector<std::string>{"LOGIN", "demo", orderPasswordDigest("demo")}));
  EXPECT_TRUE(zortest::WaitForLogged("Connected to admin channel"));
  EXPECT_EQ(zortest::CountLogged(orderPasswordDigest("demo")), 0u) << "the digest is never logged";
  // Each order-server connection attempt makes a new channel.
  ASSERT_NO_FATAL_FAILURE(Connect(2));
  EXPECT_TRUE(admin.waitForClosed(1));
  EXPECT_EQ(admin.waitForLine("LOGIN", 2)->connection, 2);
}

TEST_F(AdminChannel, AServerThatAnswersKeepsTheChannelAndBareLineEndsDoNotCount) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (size_t tick = 1; tick <= 3; ++tick) {
    client->SendHeartbeat();
    ASSERT_TRUE(admin.waitForLine("HB", tick));
    ASSERT_TRUE(zortest::WaitUntil([&] { return zortest::CountLogged("AdminClient: rec'd OK") == tick; }));
  }
  EXPECT_EQ(admin.openConnections().size(), 1u);
  EXPECT_EQ(zortest::CountLogged("AdminClient: failed to recv heartbeat"), 0u);

  // From now on the server answers nothing but a bare line end, then goes:
  // the tick after finds no sign of life.
  admin.setScripts({AdminScript{false}});
  client->SendHeartbeat();  // the third OK counts for this one
  ASSERT_TRUE(admin.waitForLine("HB", 4));
  ASSERT_TRUE(admin.sendBytes("\r\n"));
  admin.drop();
  ASSERT_TRUE(zortest::WaitForLogged("AdminClient::ReceiveDisconnectCallback"));
  client->SendHeartbeat();
  EXPECT_TRUE(zortest::WaitForLogged("AdminClient: failed to recv heartbeat"));
  ASSERT_NO_FATAL_FAILURE(HandleReconnectRequest());
  ASSERT_TRUE(admin.waitForLine("LOGIN", 2));
}

TEST_F(AdminChannel, ASilentServerIsSentOneHeartbeatThenTheChannelIsOpenedAgain) {
  AdminScript deaf;
  deaf.answerHeartbeats = false;
  admin.setScripts({deaf, AdminScript{}});
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(Connect());
  client->SendHeartbeat();
  auto heartbeat = admin.waitForLine("HB");
  ASSERT_TRUE(heartbeat);
  EXPECT_EQ(heartbeat->text, "HB");
  EXPECT_TRUE(heartbeat->crlf);
  client->SendHeartbeat();
  EXPECT_TRUE(admin.waitForClosed(1)) << "the silent channel is closed";
  EXPECT_TRUE(zortest::WaitForLogged("AdminClient: failed to recv heartbeat"));
  ASSERT_NO_FATAL_FAILURE(HandleReconnectRequest());
  auto again = admin.waitForLine("LOGIN", 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->connection, 2);
  EXPECT_TRUE(journal.WaitFor("loading.Show Reconnecting admin channel... -1"));
  // The new channel's server answers: it stays.
  client->SendHeartbeat();
  ASSERT_TRUE(admin.waitForLine("HB", 2));
  ASSERT_TRUE(zortest::WaitForLogged("AdminClient: rec'd OK"));
  client->SendHeartbeat();
  ASSERT_TRUE(admin.waitForLine("HB", 3));
  EXPECT_EQ(admin.waitForLine("HB", 3)->connection, 2);
}

TEST_F(AdminChannel, ARefusedConnectionIsRetriedByTheHeartbeatNotByTheEndOfTheAccountList) {
  admin.stopListening();
  ASSERT_NO_FATAL_FAILURE(LogIn());
  client->CreateClient();
  ASSERT_TRUE(orderServer.waitForMessage("A"));
  EXPECT_TRUE(zortest::WaitForLogged("Unable to connect to admin channel!"));
  EXPECT_TRUE(journal.WaitFor("loading.Show Unable to connect admin channel! 10000"));
  channel->CheckAdminChannelNonAdmin();
  EXPECT_EQ(zortest::CountLogged("Unable to connect to admin channel!"), 1u) << "the closed channel is left alone";
  admin.listenAgain();
  client->SendHeartbeat();  // into the closed connection
  EXPECT_EQ(zortest::CountLogged("AdminClient: failed to recv heartbeat"), 0u);
  client->SendHeartbeat();
  ASSERT_NO_FATAL_FAILURE(HandleReconnectRequest());
  auto login = admin.waitForLine("LOGIN");
  ASSERT_TRUE(login);
  EXPECT_EQ(admin.received().size(), 1u) << "no heartbeat reached the server before the login";
}

TEST_F(AdminChannel, AnOverLongLoginOrOneWithABarInTheUserIsNotSent) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  CComBSTR barred("demo|HB");
  ASSERT_EQ(client->put_UserName(barred), S_OK);
  EXPECT_EQ(channel->CreateAdminChannel(), 0);
  EXPECT_TRUE(zortest::WaitForLogged("Admin channel login for demo|HB not sent: a field holds"));
  // LOGIN|<user>|<64 digits>\r\n: 255 characters leave 182 for the user.
  CComBSTR user(std::string(183, 'u').c_str());
  ASSERT_EQ(client->put_UserName(user), S_OK);
  EXPECT_EQ(channel->CreateAdminChannel(), 0);
  EXPECT_TRUE(zortest::WaitForLogged("the line would be longer than 255 characters"));
  CComBSTR fits(std::string(182, 'u').c_str());
  ASSERT_EQ(client->put_UserName(fits), S_OK);
  EXPECT_EQ(channel->CreateAdminChannel(), 1);
  auto login = admin.waitForLine("LOGIN");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->text.size(), 253u);
  EXPECT_EQ(login->connection, 3) << "the first two connections carried nothing";
}

}  // namespace
}  // namespace admintest

namespace admintest {
namespace {

// The whole path on the module's own threads: the connection thread opens
// the channel, the queue thread's heartbeat timer (on the test's clock)
// finds the server silent and the queue thread opens the channel again.
class AdminChannelThreads : public ::testing::Test {
 protected:
  AdminChannelThreads() : orderServer(), admin() {}
  void SetUp() override {
    SetTimerClock(clock);
    // The queue thread's pause after each batch passes at once.
    pump.Start(clock);
    orderServer.start();
    admin.start();
    const std::string map = "8890=" + std::to_string(admin.port());
    setenv("ZORIPC_PORT_MAP", map.c_str(), 1);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    ASSERT_EQ(client->put_RemoteAddress(CComBSTR(("127.0.0.1:" + std::to_string(orderServer.port())).c_str())), S_OK);
    ASSERT_EQ(client->put_UserName(CComBSTR(kOrderTestUser)), S_OK);
    ASSERT_EQ(client->put_Password(CComBSTR(kOrderTestPassword)), S_OK);
    ASSERT_EQ(client->Init(CComBSTR(kOrderTestTarget), CZorOrderClient::kLoginAdmin, 0, 0), S_OK);
  }
  void TearDown() override {
    if (client) client->Release();
    // A batch on the queue thread may hold the last reference.
    EXPECT_TRUE(zortest::WaitUntil([] { return !g_pOrderClient.load() && theApp.GetQueueThreadId() == 0; }));
    CoUninitialize();
    pump.Stop();
    admin.stop();
    orderServer.stop();
    theApp.EmptyQueues();
    unsetenv("ZORIPC_PORT_MAP");
    SetTimerClock(nullptr);
  }
  void AdvanceTo(uint64_t at) { orderthreadstest::AdvanceClockTo(*clock, at); }
  // The due time of a timer armed `delayMs` after some moment since `fromMs`.
  std::optional<uint64_t> ArmedAfter(uint64_t fromMs, uint64_t delayMs) {
    return clock->WaitForArmed(
        [&](uint64_t at) { return at >= fromMs + delayMs && at <= clock->NowMs() + delayMs; }, std::chrono::seconds(10));
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  orderthreadstest::PausePump pump;
  OrderServer orderServer;
  AdminServer admin;
  CComObject<CZorOrderClient>* client = nullptr;
};

TEST_F(AdminChannelThreads, ASilentChannelIsOpenedAgainWithinTwoHeartbeatPeriods) {
  AdminScript deaf;
  deaf.answerHeartbeats = false;
  admin.setScripts({deaf, AdminScript{}});
  const uint64_t start = clock->NowMs();
  ASSERT_EQ(client->Connect(), S_OK);
  ASSERT_TRUE(admin.waitForLine("LOGIN"));
  auto first = ArmedAfter(start, CZorOrdersApp::kHeartbeatFirstMs);
  ASSERT_TRUE(first) << "heartbeat armed";
  AdvanceTo(*first);
  ASSERT_TRUE(admin.waitForLine("HB"));
  auto second = ArmedAfter(*first, CZorOrdersApp::kHeartbeatPeriodMs);
  ASSERT_TRUE(second);
  AdvanceTo(*second);
  auto again = admin.waitForLine("LOGIN", 2);
  ASSERT_TRUE(again) << "reopened by the queue thread";
  EXPECT_EQ(again->connection, 2);
  EXPECT_TRUE(admin.waitForClosed(1));
  EXPECT_EQ(admin.count("HB"), 1u);
}

}  // namespace
}  // namespace admintest
