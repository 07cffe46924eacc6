// Logging in as a host does it, against the test permission server over
// loopback: the events and health a host sink sees, what the session
// configures, denials, time-outs, the heartbeat, reconnection and address
// rotation.
#include <fstream>

#include "login_fixture.h"

namespace {
using namespace testservers;
using zortest::HeardEvent;
using zortest::LoginHost;

class Login : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override {
    host.Stop();
    CoUninitialize();
  }
  LoginHost host;
};

TEST_F(Login, ASuccessfulLoginAsTheHostSeesItAndWhatItConfigures) {
  NativeMessage ack = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
  ack.set(permfid::TradePermissions, 5).set(permfid::CustomerType, 30022).set(permfid::OrderTarget, "ORDS7");
  ack.set(permfid::ClientOptions, 2);
  ConnectionScript script;
  script.acknowledgement = ack;
  host.server.setScripts({script});

  ASSERT_TRUE(host.Login());
  EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csLoggedOn}));
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 1u);
  EXPECT_EQ(host.Health(siPerms), csLoggedOn);
  VARIANT_BOOL connected = VARIANT_FALSE;
  host.mgr->get_IsConnected(&connected);
  EXPECT_EQ(connected, VARIANT_TRUE);

  std::optional<ReceivedMessage> login = host.server.waitForMessage('L');
  ASSERT_TRUE(login && login->login);
  EXPECT_TRUE(login->login->accepted()) << (login->login->problems.empty() ? "" : login->login->problems.front());
  EXPECT_EQ(login->message.integer(permfid::HostId), 25);
  EXPECT_EQ(login->message.text(permfid::HostVersion), "host 1.5");

  zortest::CFakeOrderClient* orders = host.Orders();
  EXPECT_EQ(orders->target, "ORDS7");
  EXPECT_EQ(orders->loginType, 30022);
  EXPECT_EQ(orders->tradePerms, 5u);
  EXPECT_EQ(orders->clientOptions, 2u);
  EXPECT_EQ(orders->remoteAddress, "127.0.0.1:7000");
  EXPECT_EQ(orders->userName, "alice");
  EXPECT_EQ(orders->hostId, 25);
  EXPECT_EQ(orders->connects.load(), 1);
  EXPECT_EQ(host.Quotes()->connects.load(), 1);
  CComBSTR quoteAddress;
  host.Quotes()->GetRemoteAddress(&quoteAddress);
  EXPECT_EQ(quoteAddress.ToUtf8(), "127.0.0.1:7100");
  EXPECT_EQ(host.AlertTexts(), (std::vector<std::string>{"Connected to perm server"}));
  CComBSTR target;
  CComQIPtr<IZorComMgrPriv>(host.mgr.p)->get_TargetName(&target);
  EXPECT_EQ(target.ToUtf8(), "ORDS7");

  // The session stays alive: heartbeats go out on the queue thread.
  EXPECT_TRUE(host.server.waitForMessage('9', 2, std::chrono::seconds(20)));
  EXPECT_TRUE(host.boxes.Texts().empty());
}

}  // namespace
