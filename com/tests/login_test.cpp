// Logging in as a host does it, against the test permission server over
// loopback: the events and health a host sink sees, what the session
// configures, denials, time-outs, the heartbeat, reconnection and address
// rotation.
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>

#include "login_fixture.h"
#include <testservers/order_server.h>
#include <zortest/mapped.h>
#include <zortest/peer_process.h>
#include <zortest/signal.h>
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/OpenIE.h"

namespace {
using namespace testservers;
using zortest::HeardEvent;
using zortest::LoginHost;

// Every TEST_F below gets a fresh started host, with its own permission server and recording sink,
// in a multithreaded apartment. A test scripts the server's replies, logs in through the manager,
// then compares what the sink, the server and the data clients recorded. Tests that must choose
// the host's constructor arguments or register a module before the start use TEST instead. They
// build the host in an inner scope, so that it is gone before CoUninitialize.
class Login : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // A fatal failure here skips the test body but not TearDown, so Stop also has to cope with a
    // host that did not start.
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override {
    // The host member is destroyed only after TearDown, when COM is already closed, so whatever
    // COM objects it holds have to go here.
    host.Stop();
    CoUninitialize();
  }
  LoginHost host;
};

TEST_F(Login, ASuccessfulLoginAsTheHostSeesItAndWhatItConfigures) {
  // The three addresses go to different clients: the first reaches the quote client, the second
  // the order client and the third the history manager, as the assertions here and in
  // LoginWithHistoryModule show.
  NativeMessage ack = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
  ack.set(permfid::TradePermissions, 5).set(permfid::CustomerType, 30022).set(permfid::OrderTarget, "ORDS7");
  ack.set(permfid::ClientOptions, 2).set(permfid::PrefsXml, "<Prefs a=\"1%26%2\"/>");
  ack.set(permfid::RouteInfo, "<ZorRoutes><ZORR>3,NAS,NYSE</ZORR><DEMO>1,NAS</DEMO></ZorRoutes>");
  ConnectionScript script;
  script.acknowledgement = ack;
  host.server.setScripts({script});

  ASSERT_TRUE(host.Login());
  // The login is sent before csConnected is reported. A denied or unanswered login passes through
  // the same first three states, so only the last one tells the outcome.
  EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csLoggedOn}));
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 1u);
  EXPECT_EQ(host.Health(siPerms), csLoggedOn);
  VARIANT_BOOL connected = VARIANT_FALSE;
  host.mgr->get_IsConnected(&connected);
  EXPECT_EQ(connected, VARIANT_TRUE);

  // The server keeps what it received, so asking after the login has returned still finds the
  // message. The inner login is the server's own reading of it, with the problems it found.
  std::optional<ReceivedMessage> login = host.server.waitForMessage('L');
  ASSERT_TRUE(login && login->login);
  EXPECT_TRUE(login->login->accepted()) << (login->login->problems.empty() ? "" : login->login->problems.front());
  EXPECT_EQ(login->message.integer(permfid::HostId), 25);
  EXPECT_EQ(login->message.text(permfid::HostVersion), "host 1.5");

  zortest::CFakeOrderClient* orders = host.Orders();
  EXPECT_EQ(orders->target, "ORDS7");
  EXPECT_EQ(orders->loginType, 30022);
  // Permissions 5 set bits 0 and 2 only. The on-demand mode is therefore left alone, which the
  // count of zero puts below confirms; the next test sets the bit that changes it.
  EXPECT_EQ(orders->tradePerms, 5u);
  EXPECT_EQ(orders->clientOptions, 2u);
  EXPECT_EQ(orders->remoteAddress, "127.0.0.1:7000");
  EXPECT_EQ(orders->userName, "alice");
  EXPECT_EQ(orders->hostId, 25);
  EXPECT_EQ(orders->connects.load(), 1);
  EXPECT_EQ(orders->onDemandPuts.load(), 0);
  EXPECT_EQ(zortest::FakeQuotes(host)->connects.load(), 1);
  CComBSTR quoteAddress;
  zortest::FakeQuotes(host)->GetRemoteAddress(&quoteAddress);
  EXPECT_EQ(quoteAddress.ToUtf8(), "127.0.0.1:7100");
  EXPECT_EQ(host.AlertTexts(), (std::vector<std::string>{"Connected to perm server"}));
  CComBSTR target;
  CComQIPtr<IZorComMgrPriv>(host.mgr.p)->get_TargetName(&target);
  EXPECT_EQ(target.ToUtf8(), "ORDS7");

  // The route information the acknowledgement brought was parsed.
  CComQIPtr<IZorPrefsPriv> prefs(host.Prefs().p);
  ASSERT_TRUE(prefs);
  CComBSTR info;
  // The route's text comes back whole, with the leading number still in front of the exchanges.
  ASSERT_EQ(prefs->GetRouteInfo(CComBSTR("ZORR"), &info), S_OK);
  EXPECT_EQ(info.ToUtf8(), "3,NAS,NYSE");

  // The session stays alive: heartbeats go out on the queue thread.
  EXPECT_TRUE(host.server.waitForMessage('9', 2, std::chrono::seconds(20)));
  EXPECT_TRUE(host.boxes.Texts().empty());
}

TEST_F(Login, TheLoadAllAccountsPermissionTurnsOnDemandModeOffBeforeTheOrderConnect) {
  NativeMessage ack = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
  // Bits 0 and 28. The login above had bit 0 as well and made no on-demand put, so the one put
  // expected here comes from bit 28.
  ack.set(permfid::TradePermissions, 0x10000001);
  ConnectionScript script;
  script.acknowledgement = ack;
  host.server.setScripts({script});
  ASSERT_TRUE(host.Login());
  zortest::CFakeOrderClient* orders = host.Orders();
  EXPECT_EQ(orders->onDemandPuts.load(), 1);
  EXPECT_FALSE(orders->onDemandMode.load());
  // The order of the two calls is what counts: the fake counts connects made before any on-demand
  // put, so zero here together with one connect in all means the put came first.
  EXPECT_EQ(orders->connectsBeforeOnDemand.load(), 0);
  EXPECT_EQ(orders->connects.load(), 1);
}

// The login drives the real order module: it configures the order client
// and connects it to the order server the acknowledgement names, whose
// session reaches "logged on" in the manager's health.
TEST(LoginWithOrderModule, TheOrderSessionComesUpBesideThePermissionSession) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    LoginHost host({"127.0.0.1"}, {}, true);
    OrderServerOptions options;
    // The session hands its own user on to the order client, so the order server has to know the
    // same credentials as the permission server.
    options.user = "alice";
    options.password = "secret";
    OrderServer orders(options);
    OrderScript script;
    script.afterLogon = {ordermsg::accountListEnd()};
    orders.setScripts({script});
    // The server has to be listening before the acknowledgement is built, because its port becomes
    // part of the order address.
    orders.start();
    ConnectionScript perms;
    perms.acknowledgement = permmsg::acknowledgement("127.0.0.1", "127.0.0.1:" + std::to_string(orders.port()));
    // Bit 24, one hex digit shorter than the on-demand permission 0x10000000 used above; the two
    // are easily confused.
    perms.acknowledgement.set(permfid::TradePermissions, 0x1000000);  // the route DEMO
    // Here the routes sit inside a RouteInfo element, while the first test sends ZorRoutes as the
    // outermost one; the session has to read both forms.
    perms.acknowledgement.set(permfid::RouteInfo,
                              "<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NYSE,AMEX,FX</DEMO></ZorRoutes></RouteInfo>");
    host.server.setScripts({perms});
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.Login());
    std::optional<ReceivedFix> logon = orders.waitForMessage("A");
    ASSERT_TRUE(logon) << orders.summary();
    EXPECT_TRUE(logon->logonAccepted) << (logon->problems.empty() ? "" : logon->problems.front());
    // Login answers for the permission session only. The order session comes up beside it and may
    // still be logging on when Login returns, so its health has to be waited for.
    ASSERT_TRUE(host.sink->heard.WaitFor([&] { return host.Health(siOrders) == csLoggedOn; }, std::chrono::seconds(30)));

    CComPtr<IZorOrderClient> client;
    ASSERT_EQ(host.mgr->get_OrderClient(&client), S_OK);
    CComQIPtr<IZorOrderClientPriv> priv(client.p);
    ASSERT_TRUE(priv);
    CComBSTR user, address;
    LONG port = 0;
    priv->get_UserName(&user);
    client->get_RemoteAddress(&address);
    priv->get_RemotePort(&port);
    EXPECT_EQ(user.ToUtf8(), "alice");
    EXPECT_EQ(address.ToUtf8(), "127.0.0.1");
    EXPECT_EQ(port, orders.port());
    // The route the permissions name takes its permissions from the route
    // information the login brought: a day order is one it allows.
    CComPtr<IZorRoutes> routes;
    CComPtr<IZorRoute> demo;
    ASSERT_EQ(client->get_Routes(&routes), S_OK);
    ASSERT_EQ(routes->Find(CComBSTR("DEMO"), &demo), S_OK);
    ASSERT_TRUE(demo);
    // Both start as false, so a call that leaves its result untouched fails the test.
    VARIANT_BOOL day = VARIANT_FALSE, nas = VARIANT_FALSE;
    EXPECT_EQ(demo->IsAllowableTif(10011, &day), S_OK);
    EXPECT_EQ(day, VARIANT_TRUE);
    demo->IsExchangeSupported(CComBSTR("NAS"), &nas);
    EXPECT_EQ(nas, VARIANT_TRUE);
    // These pointers would otherwise live until the end of the scope, past the Stop below. They
    // are released from the innermost object outwards, so that no reference of the test's keeps
    // the order client alive while the session shuts down.
    demo.Release();
    routes.Release();
    client.Release();
    priv.Release();
    host.Stop();
    orders.stop();
  }
  CoUninitialize();
}

// With the history module registered, the session's history manager is the
// module's, and the login hands it the acknowledged server with its port.
TEST(LoginWithHistoryModule, TheHistoryManagerGetsTheAcknowledgedServerAndTheUser) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    LoginHost host;
    // Registered after the host is built but before it starts, so that the module is in place when
    // the session looks for its history manager.
    ASSERT_TRUE(zortest::Register("libZorHist.so"));
    ConnectionScript perms;
    // Only the history address carries a port, so the 4321 read back below can have come from
    // nowhere else.
    perms.acknowledgement = permmsg::acknowledgement("127.0.0.1", "127.0.0.1", "127.0.0.1:4321");
    host.server.setScripts({perms});
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.Login());

    CComPtr<IZorHistMgr> hist;
    ASSERT_EQ(host.mgr->get_HistMgr(&hist), S_OK);
    ASSERT_TRUE(hist);
    CComPtr<IZorHistDayBar> days;
    EXPECT_EQ(hist->CreateHistDayBar(&days), S_OK) << "the module's manager makes data objects";
    CComQIPtr<IZorHistMgrPriv> priv(hist.p);
    ASSERT_TRUE(priv);
    CComBSTR address, user;
    LONG port = 0;
    priv->get_RemoteAddress(&address);
    priv->get_RemotePort(&port);
    priv->get_UserName(&user);
    EXPECT_EQ(address.ToUtf8(), "127.0.0.1");
    EXPECT_EQ(port, 4321);
    EXPECT_EQ(user.ToUtf8(), "alice");
    // As with the order client, the test's references go before Stop, so that the session's
    // shutdown is not held up by them.
    days.Release();
    priv.Release();
    hist.Release();
    host.Stop();
  }
  CoUninitialize();
}

// Records what the session asked a browser to show.
class BrowserRecorder : public IZorBrowserDriver {
 public:
  // The driver is one setting for the whole process. The recorder has to exist before the login it
  // watches, and since its destructor sets the driver to null, two of them must not overlap.
  BrowserRecorder() { ZorSetBrowserDriver(this); }
  ~BrowserRecorder() override { ZorSetBrowserDriver(nullptr); }
  void Open(const ZorBrowserRequest& request) override {
    // Open runs on whichever thread handles the denial. The test reads the list without the lock,
    // which is sound only because it does so after Login has returned.
    std::lock_guard<std::mutex> guard(lock);
    requests.push_back(request);
  }
  std::mutex lock;
  std::vector<ZorBrowserRequest> requests;
};

TEST_F(Login, DenialsWithAndWithoutAnAddress) {
  struct Row {
    NativeMessage denial;
    // The event the denial must raise exactly once. The code decides it: 30001 is a critical
    // shutdown, while a denial without a code is an ordinary one.
    DISPID event;
    const char* box;  // null: none
  };
  // The reason text decides how the user is told: plain text goes into a message box, a web
  // address goes to the browser and shows no box.
  const Row rows[] = {
      {permmsg::denial("Wrong password."), DISPID_ComMgr_OnLogonDeny, "Login rejected for reason:\nWrong password."},
      {permmsg::denial("Account suspended.", 30001), DISPID_ComMgr_OnCriticalShutdown,
       "Login rejected for reason:\nAccount suspended."},
      {permmsg::denial("https://deny.example/why?toolbar=yes&code=7&rect=0,0,800,600&&ontop=No"),
       DISPID_ComMgr_OnLogonDeny, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.denial.text(permfid::DenyReason).value_or(""));
    // Each row needs a new manager and sink. The event counts have to start from zero, and a
    // manager that met the critical denial of the second row would refuse to connect for the
    // third.
    host.Stop();
    ASSERT_TRUE(host.Start());
    host.boxes.Clear();
    BrowserRecorder browser;
    ConnectionScript script;
    script.login = LoginReply::Deny;
    script.denial = row.denial;
    host.server.setScripts({script});
    EXPECT_FALSE(host.Login());
    EXPECT_EQ(host.sink->Count(row.event), 1u);
    EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 0u);
    EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csNotConnected}));
    const bool critical = row.event == DISPID_ComMgr_OnCriticalShutdown;
    // No row gets as far as an acknowledgement, so the disconnects of a critical denial are made
    // on clients that the login never connected.
    EXPECT_EQ(host.Orders()->disconnects.load(), critical ? 1 : 0) << "a critical denial closes every connection";
    EXPECT_EQ(zortest::FakeQuotes(host)->disconnects.load(), critical ? 1 : 0);
    std::vector<std::string> boxes = host.boxes.Texts();
    if (row.box) {
      ASSERT_FALSE(boxes.empty());
      // Only the first box is compared; others may follow it, as this session is not silent.
      EXPECT_EQ(boxes[0], row.box);
      EXPECT_TRUE(browser.requests.empty());
    } else {
      // The message is evaluated only when the check fails, so boxes[0] is never read from an
      // empty list.
      EXPECT_TRUE(boxes.empty()) << boxes[0];
      ASSERT_EQ(browser.requests.size(), 1u);
      const ZorBrowserRequest& r = browser.requests[0];
      // The window options are taken out of the query and the rest stays: toolbar, rect and ontop
      // go, the empty parameter between the two ampersands is dropped, and code=7 is left.
      EXPECT_EQ(r.url, "https://deny.example/why?code=7");
      // The four numbers of rect=0,0,800,600 are read as left, top, right and bottom, not as a
      // position with a size.
      EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 800, 600}));
      EXPECT_TRUE(r.toolBar);
      EXPECT_FALSE(r.onTop) << "\"No\" holds no lower-case y or t";
      // Options the address does not mention stay off.
      EXPECT_FALSE(r.menuBar || r.statusBar || r.addressBar);
      // The host's event still carries the full address, window options included; only the browser
      // gets the shortened one.
      EXPECT_EQ(host.sink->Events().back().text, row.denial.text(permfid::DenyReason)) << "the reason as received";
    }
  }
}

TEST_F(Login, ACriticalDenialStopsEveryConnectionForGoodWhateverClosingMeets) {
  ASSERT_TRUE(host.Login());
  // Makes the fake order client's Disconnect fail with E_FAIL. The variable is set only after the
  // login and removed once the shutdown has been seen, because the environment is shared by the
  // whole process and would reach later tests.
  setenv("ZOR_FAKE_FAIL_Disconnect", "80004005", 1);
  // A denial after a login is critical whatever its code says.
  ASSERT_TRUE(host.server.sendMessage(permmsg::denial("Logged in elsewhere.", 5)));
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnCriticalShutdown, 1));
  unsetenv("ZOR_FAKE_FAIL_Disconnect");
  EXPECT_EQ(host.boxes.Texts(), (std::vector<std::string>{"Login rejected for reason:\nLogged in elsewhere."}));
  // The fake counts the attempt, although the call failed.
  EXPECT_EQ(host.Orders()->disconnects.load(), 1);
  EXPECT_EQ(zortest::FakeQuotes(host)->disconnects.load(), 1) << "closed although the order client's close failed";
  EXPECT_EQ(host.Health(siPerms), csNotConnected);
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonDeny), 0u);
  ASSERT_TRUE(host.server.waitForClosed(1));

  // Nothing connects again: not a reconnection, not a new login. Both are
  // decided within the call, and an attempt reports csConnecting first.
  const std::vector<LONG> before = host.sink->PermsHealth();
  // S_OK does not mean that an attempt was made, so the unchanged list of health states has to
  // prove that there was none.
  EXPECT_EQ(host.mgr->ReconnectPerms(), S_OK);
  EXPECT_FALSE(host.Login());
  EXPECT_EQ(host.sink->PermsHealth(), before);
}

TEST_F(Login, AnUnansweredLoginTimesOut) {
  host.Silent();
  ConnectionScript script;
  script.login = LoginReply::Silent;
  host.server.setScripts({script});
  // This clock runs kClockScale times as fast as real time, so the 30000 milliseconds measured
  // below take only a fraction of that to run.
  const uint64_t start = GetTickCount64();
  EXPECT_FALSE(host.Login());
  EXPECT_GE(GetTickCount64() - start, 30000u) << "the whole login wait, on the session's clock";
  EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csNotConnected}));
  EXPECT_TRUE(host.server.waitForClosed(1)) << "the session was ended";
  EXPECT_TRUE(host.boxes.Texts().empty()) << "silent";
}

TEST_F(Login, AnAcknowledgementWithoutBothServersIsNoLogin) {
  const int32_t servers[] = {permfid::QuoteAddress, permfid::OrderAddress};
  // The server lives on through the host's restarts and counts its connections across them, so the
  // second pass has to wait for the second closing.
  size_t closed = 0;
  for (const int32_t missing : servers) {
    SCOPED_TRACE(missing);
    host.Stop();
    ASSERT_TRUE(host.Start());
    host.Silent();
    ConnectionScript broken;
    // Built bare rather than with permmsg::acknowledgement, so that it holds only what the loop
    // sets: the order address in the first pass, the quote address in the second.
    broken.acknowledgement = NativeMessage('G');
    for (const int32_t fid : servers)
      if (fid != missing) broken.acknowledgement.set(fid, "127.0.0.1:7000");
    host.server.setScripts({broken});
    EXPECT_FALSE(host.Login());
    EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 0u);
    EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csNotConnected}));
    EXPECT_TRUE(host.server.waitForClosed(++closed)) << "the session was ended";
    // Starts as true, so that a call that sets nothing would be noticed.
    VARIANT_BOOL previous = VARIANT_TRUE;
    host.mgr->IsPreviousInstanceDetected(CComBSTR("alice"), &previous);
    EXPECT_EQ(previous, VARIANT_FALSE) << "the user's guard was not taken";
    EXPECT_EQ(host.Orders()->connects.load(), 0) << "no data connection was started";
    EXPECT_EQ(zortest::FakeQuotes(host)->connects.load(), 0);
    EXPECT_TRUE(host.AlertTexts().empty());
  }
  // The same object logs in once the server sends a whole acknowledgement.
  host.server.setScripts({ConnectionScript{}});
  EXPECT_TRUE(host.Login());
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 1u);
  // A heartbeat of the broken session would have come before this one's.
  std::optional<ReceivedMessage> beat = host.server.waitForMessage('9', 1);
  ASSERT_TRUE(beat);
  // The two broken sessions were connections 1 and 2, and the good login is the third.
  EXPECT_EQ(beat->connection, 3) << "no heartbeat runs without a login";
}

TEST_F(Login, ASilentServerIsFoundByTheHeartbeatAndTheSessionLogsInAgain) {
  ConnectionScript deaf, good;
  // This connection accepts the login and then ignores heartbeats, so nothing but the missing
  // answer can reveal that it is dead.
  deaf.answerHeartbeats = false;
  host.server.setScripts({deaf, good});
  ASSERT_TRUE(host.Login());
  // News the reconnection clears; the connection alerts stay.
  ASSERT_TRUE(host.server.sendMessage(permmsg::news("Markets open late")));
  // The first alert is the one for the connection, the second the news. Waiting for both makes
  // sure that the news is there before the reconnection clears it.
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnAlertAdded, 2));
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnLogonSucceed, 2));
  EXPECT_EQ(host.server.count('9'), 1u) << "the next heartbeat found this one unanswered and sent none";
  EXPECT_EQ(host.sink->PermsHealth(), (std::vector<LONG>{csConnecting, csLoginSent, csConnected, csLoggedOn,
                                                         csNotConnected, csConnecting, csLoginSent, csConnected,
                                                         csLoggedOn}));
  std::optional<ReceivedMessage> again = host.server.waitForMessage('L', 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->connection, 2);
  EXPECT_EQ(host.AlertTexts(), (std::vector<std::string>{"Connected to perm server", "Disconnected from perm server",
                                                         "Connected to perm server"}));
  // Four were added: connected, the news, disconnected and connected again. Three remain in the
  // list above, since the news was cleared.
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnAlertAdded), 4u) << "the news was an alert";
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnAlertsRefresh), 1u)
      << "a reconnection clears the alerts that are not connection alerts";
}

TEST_F(Login, ADroppedConnectionIsLoggedInAgainAfterADelay) {
  ASSERT_TRUE(host.Login());
  // Taken before the drop, so the measured time can only be longer than the real delay, never
  // shorter.
  const uint64_t dropped = GetTickCount64();
  host.server.drop();
  std::optional<ReceivedMessage> again = host.server.waitForMessage('L', 2, std::chrono::seconds(30));
  ASSERT_TRUE(again);
  EXPECT_GE(GetTickCount64() - dropped, 25000u) << "25 to 44 seconds after the drop, on the session's clock";
  ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnLogonSucceed, 2));
  EXPECT_EQ(host.Health(siPerms), csLoggedOn);
}

TEST_F(Login, NothingIsRetriedBeforeAFirstAcknowledgement) {
  host.Silent();
  ConnectionScript drop;
  drop.login = LoginReply::Drop;
  // The second script would accept a login, so a retry would show up as a second connection.
  host.server.setScripts({drop, ConnectionScript{}});
  EXPECT_FALSE(host.Login());
  EXPECT_EQ(host.Health(siPerms), csNotConnected);
  // Longer than the longest delay after a drop and a retry, on the session's clock.
  EXPECT_FALSE(host.server.waitForConnections(2, std::chrono::milliseconds(
                                                     static_cast<int>((44000 + 20000) / LoginHost::kClockScale) + 500)));
}

TEST(LoginRotation, EachNewConnectionTakesTheNextAddress) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    // Port 0 lets the system choose one. The two servers listen on different loopback addresses,
    // and their real endpoints are known only once they run.
    LoginHost host({"127.0.0.2"}, ListenOptions{"127.0.0.2", 0});
    PermServerOptions other;
    other.listen = ListenOptions{"127.0.0.3", 0};
    // The second server shares the first one's key and account, so the same session can log in to
    // either.
    other.key = host.server.key();
    other.accounts["alice"] = "secret";
    PermServer second(other);
    second.start();
    // Both servers must be running for their ports to be known, and the list must be stored before
    // Start, which chooses the first address.
    LoginHost::SetSetting("PermsAddr", host.server.endpoint() + ";" + second.endpoint());
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.Login());
    // Either address may be chosen at the start, so the test finds out which server got the login
    // and expects the other one next.
    PermServer* first = host.server.count('L') == 1 ? &host.server : &second;
    PermServer* next = first == &host.server ? &second : &host.server;
    CComBSTR address;
    host.mgr->get_RemoteAddress(&address);
    EXPECT_EQ(address.ToUtf8(), first->endpoint()) << "the address chosen at start-up";
    first->drop();
    ASSERT_TRUE(next->waitForMessage('L', 1, std::chrono::seconds(30))) << "the reconnection moved on";
    ASSERT_TRUE(host.sink->WaitForCount(DISPID_ComMgr_OnLogonSucceed, 2));
    address.Empty();
    host.mgr->get_RemoteAddress(&address);
    EXPECT_EQ(address.ToUtf8(), next->endpoint());
    // The dropped server is still listening, so a session that had gone back to it would have left
    // a second login here.
    EXPECT_EQ(first->count('L'), 1u);
    host.Stop();
  }
  CoUninitialize();
}

// The user's guard across processes: one that holds it keeps another from
// logging in, also one that had already passed the check when the first got
// there; a killed holder leaves nothing behind.
TEST_F(Login, OneUserIsLoggedInByOneProcessAtATime) {
  const std::string helper = std::string(ZOR_BIN_DIR) + "/zorcom_login_helper";
  const std::vector<std::string> args = {"alice", "secret"};
  host.Silent();
  // The other process takes real time to start: this session's waits run on real time too.
  SetTimerClock(nullptr);
  auto other = std::make_unique<zortest::PeerProcess>(helper, args);
  ASSERT_TRUE(other->Started());
  ASSERT_EQ(other->ReadLine(60000), "logged in");
  VARIANT_BOOL previous = VARIANT_FALSE;
  // Asked in capitals although the other process logged in as "alice": the guard does not
  // distinguish upper and lower case.
  host.mgr->IsPreviousInstanceDetected(CComBSTR("ALICE"), &previous);
  EXPECT_EQ(previous, VARIANT_TRUE);
  EXPECT_FALSE(host.Login()) << "refused before connecting";
  // The one login counted is the other process's.
  EXPECT_EQ(host.server.count('L'), 1u);
  other.reset();  // killed, as a crash ends it

  // This session's login is on its way when another process takes the user.
  ConnectionScript held, answer;
  held.login = LoginReply::Silent;
  // Scripts are matched to the server's connections counted from its very first, which the helper
  // has already used. The second entry, held, therefore meets this session's login, and the third
  // the new helper's. The last login of the test is the fourth connection and is accepted as well.
  host.server.setScripts({answer, held, answer});
  bool loggedIn = true;
  // Login blocks until the server answers, so it needs a thread of its own, with its own COM
  // initialisation, while the test brings in the other process.
  std::thread login([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    loggedIn = host.Login();
    CoUninitialize();
  });
  // Once its login message is at the server, this session has passed the first check of the guard.
  // Only then is the other process started, so that it takes the user in between.
  std::optional<ReceivedMessage> waiting = host.server.waitForMessage('L', 2);
  other = std::make_unique<zortest::PeerProcess>(helper, args);
  const std::string taken = other->ReadLine(60000);
  ASSERT_TRUE(waiting);
  // Sent to the connection that carried this session's login, because the helper's newer
  // connection is open too.
  ASSERT_TRUE(host.server.sendMessage(permmsg::acknowledgement(), waiting->connection));
  // The thread writes loggedIn, so it may be read only after the join.
  login.join();
  EXPECT_EQ(taken, "logged in");
  EXPECT_FALSE(loggedIn) << "the acknowledgement found the user taken";
  EXPECT_EQ(host.sink->Count(DISPID_ComMgr_OnLogonSucceed), 0u);

  // A holder that dies lets the user go.
  other.reset();  // killed, as a crash ends it
  EXPECT_TRUE(host.Login());
}

TEST_F(Login, NamesThatWouldLeaveTheDataFolderOrForgeFieldsAndHostIdsNotAllowedAreRefused) {
  struct Row {
    const char* user;
    LONG hostId;
    const char* box;  // null: no box
  };
  const Row rows[] = {
      {"../alice", 25, "The user name may not contain \"/\", \"\\\" or \"..\"."},
      {"a/b", 25, "The user name may not contain \"/\", \"\\\" or \"..\"."},
      {"a\\b", 25, "The user name may not contain \"/\", \"\\\" or \"..\"."},
      {"al;ice", 25, "The user name and the host version may not contain \";\", line breaks or NUL characters."},
      {"alice", 5, nullptr},
      {"alice", 12, nullptr},
      {"alice", -1, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.user) + " " + std::to_string(row.hostId));
    host.boxes.Clear();
    EXPECT_FALSE(host.Login(row.user, "secret", row.hostId));
    std::vector<std::string> boxes = host.boxes.Texts();
    // The whole list is compared: exactly one box, with exactly this text. The host ids in the
    // last three rows are refused without telling the user anything.
    if (row.box)
      EXPECT_EQ(boxes, std::vector<std::string>{row.box});
    else
      EXPECT_TRUE(boxes.empty());
  }
  EXPECT_EQ(host.server.count('L'), 0u) << "nothing reached the server";
  // The same manager logs in after seven refusals, so a refused name or host id leaves nothing
  // behind that blocks the next attempt.
  EXPECT_TRUE(host.Login("alice", "secret", 9)) << "host id 9 is allowed to any program";
}

TEST_F(Login, ConnectionAttemptsAreSpacedFiveSecondsApart) {
  host.Silent();
  // Another session of this machine connected "later" than this process knows.
  zortest::LoginHost::SetSetting("PermsAddr", host.server.endpoint());
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  // The stored time is in seconds and lies an hour ahead. Waiting until five seconds after it
  // would take 3605 seconds; the session has to limit the wait to five.
  ASSERT_TRUE(reg.SetDWORD("LastPermConnect", static_cast<DWORD>(std::time(nullptr) + 3600)));
  const uint64_t start = GetTickCount64();
  ASSERT_TRUE(host.Login());
  EXPECT_GE(GetTickCount64() - start, 5000u) << "a time in the future waits 5 seconds, not longer";
  DWORD last = 0;
  ASSERT_TRUE(reg.GetDWORD("LastLogin", last));
  EXPECT_LE(std::abs(static_cast<int64_t>(last) - static_cast<int64_t>(std::time(nullptr))), 5);
}

// Answers every modal dialog with one button (or with steps of its own) and
// notes which dialogs it saw.
class DialogClicker : public IZorWindowDriver {
 public:
  // Takes over the process's dialogs for as long as it lives. Without it nobody answers a dialog
  // and it counts as cancelled. The destructor sets the driver to null, so one clicker must be
  // gone before the next is made.
  explicit DialogClicker(int button, std::function<void(HWND)> steps = {}) : m_button(button), m_steps(std::move(steps)) {
    ZorSetWindowDriver(this);
  }
  ~DialogClicker() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    const ZorDialogTemplate* resource = ZorDialogResource(dialog);
    // A dialog without a template is noted as 0, so it still shows up in the list.
    seen.push_back(resource ? resource->resourceId : 0);
    // The steps fill in the dialog before the button is clicked, since the click ends it.
    if (m_steps) m_steps(dialog);
    zorui::Click(zorui::Find(dialog, m_button));
  }
  std::vector<int> seen;

 private:
  int m_button;
  std::function<void(HWND)> m_steps;
};

TEST_F(Login, MissingCredentialsAskTheLoginDialog) {
  EXPECT_FALSE(host.Login("", "secret")) << "no one answers the dialog: cancelled";
  // OK without a user name fails just as Cancel does, and the dialog appears once, not again and
  // again.
  for (int button : {IDCANCEL, IDOK}) {
    DialogClicker clicker(button);
    EXPECT_FALSE(host.Login("", "secret")) << "the dialog gives no user name";
    EXPECT_EQ(clicker.seen, std::vector<int>{150});
  }
  host.Silent();
  DialogClicker clicker(IDCANCEL);
  EXPECT_FALSE(host.Login("", "secret"));
  EXPECT_TRUE(clicker.seen.empty()) << "silent: no dialog for missing credentials";
  // Asked to choose a host, the dialog is shown even in silent mode.
  SAFEARRAY* hosts = SafeArrayCreateVector(VT_BSTR, 0, 1);
  LONG index = 0;
  // An entry is a name, a host id and a version, separated by tabs. SafeArrayPutElement stores a
  // copy of the string, so entry still frees its own.
  CComBSTR entry("Host\t25\t1,5");
  SafeArrayPutElement(hosts, &index, entry);
  VARIANT list;
  VariantInit(&list);
  list.vt = VT_ARRAY | VT_BSTR;
  list.parray = hosts;
  LONG result = 0;
  EXPECT_EQ(CComQIPtr<IZorComMgrPriv>(host.mgr.p)->DoLoginGetHost(&list, &result), S_OK);
  // The result for a cancelled dialog, which no chosen host can give, as a choice packs the index
  // and the id into one number.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(clicker.seen, std::vector<int>{150});
  EXPECT_EQ(list.parray, hosts) << "handed back to the caller";
  // The array still belongs to the caller, and clearing the variant destroys it together with its
  // strings.
  VariantClear(&list);
  EXPECT_EQ(host.server.count('L'), 0u);
}

TEST_F(Login, TheLoginDialogAsksForWhatIsMissingAndRemembersTheUserName) {
  // Types only the password. The user name has to come from the stored UserName, or OK would fail
  // as in the test before.
  DialogClicker clicker(IDOK, [](HWND dialog) {
    zorui::Type(zorui::Find(dialog, 310), "secret");
  });
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  ASSERT_TRUE(reg.SetString("UserName", "alice"));
  ASSERT_TRUE(host.Login("", ""));
  EXPECT_EQ(clicker.seen, std::vector<int>{150});
  std::optional<ReceivedMessage> login = host.server.waitForMessage('L');
  ASSERT_TRUE(login && login->login);
  EXPECT_TRUE(login->login->accepted());
  EXPECT_EQ(login->message.text(permfid::User), "alice");
  EXPECT_FALSE(reg.HasValue("HostsPos")) << "not asked to save the password";
}

TEST_F(Login, AHostChosenInTheDialogIsTheSessionsAndHostTenTurnsOnDemandOff) {
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  // Stored as on, so the zero read at the end must have been written by the login.
  ASSERT_TRUE(reg.SetDWORD("OnDemand", 1));
  SAFEARRAY* hosts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  const char* entries[] = {"Desk\t25\t1,5", "Ten\t10\t3,1"};
  for (LONG i = 0; i < 2; ++i) {
    CComBSTR entry(entries[i]);
    SafeArrayPutElement(hosts, &i, entry);
  }
  VARIANT list;
  VariantInit(&list);
  list.vt = VT_ARRAY | VT_BSTR;
  list.parray = hosts;
  DialogClicker clicker(IDOK, [](HWND dialog) {
    zorui::Type(zorui::Find(dialog, 309), "alice");
    zorui::Type(zorui::Find(dialog, 310), "secret");
    // Picks the second entry, "Ten", as the list counts from 0.
    zorui::Select(zorui::Find(dialog, 311), 1);
  });
  LONG result = -1;
  ASSERT_EQ(CComQIPtr<IZorComMgrPriv>(host.mgr.p)->DoLoginGetHost(&list, &result), S_OK);
  // The index is in the high word and the host id in the low one: 1 * 65536 + 10 = 65546.
  EXPECT_EQ(result, (1 << 16) | 10) << "hosts index 1, host id 10";
  VariantClear(&list);
  std::optional<ReceivedMessage> login = host.server.waitForMessage('L');
  ASSERT_TRUE(login);
  EXPECT_EQ(login->message.integer(permfid::HostId), 10);
  // The entry gave the version as "3,1"; the server receives it with a point.
  EXPECT_EQ(login->message.text(permfid::HostVersion), "3.1");
  zortest::CFakeOrderClient* orders = host.Orders();
  EXPECT_GE(orders->onDemandPuts.load(), 1);
  EXPECT_FALSE(orders->onDemandMode.load());
  DWORD stored = 1;
  EXPECT_TRUE(reg.GetDWORD("OnDemand", stored));
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(orders->hostId, 10);
}

// The threads that encoded and parsed the login's messages live on, this
// host thread among them; their codec buffers keep nothing of the module. The
// transport's notice of the closed connection may still be on its way into
// the module, which stays until it has arrived.
TEST_F(Login, AfterALoginAndTheFinalReleaseTheModuleUnloads) {
  const std::string module = std::string(ZOR_LIB_DIR) + "/libZorCom.so";
  ASSERT_TRUE(host.Login());
  ASSERT_TRUE(host.server.waitForMessage('L'));
  // Lets go of the manager while COM stays initialised on this thread, so the unloading below is
  // not the work of CoUninitialize. TearDown calls Stop again, which therefore has to bear a
  // second call.
  host.Stop();
  EXPECT_TRUE(zortest::WaitUntil([&] {
    // Asked again in each round, because the module may refuse to go while a late notice is still
    // on its way into it.
    CoFreeUnusedLibraries();
    return !zortest::IsMapped(module);
  }));
}

}  // namespace
