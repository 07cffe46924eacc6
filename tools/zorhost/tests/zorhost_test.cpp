// zorhost and the demo as programs: the demo's short mode shows a login, its
// long mode orders placed, filled and cancelled; zorhost logs in against
// zorsim, prints the session's events, shows an order's events against the
// order desk, places, cancels and replaces orders from its command line and
// standard input, runs its timers faster on request, renders each window
// it shows,
// ends cleanly on SIGTERM, and says clearly what is wrong with its
// arguments, its activation or its login.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <testservers/api_client.h>
#include <testservers/order_server.h>
#include <testservers/perm_server.h>
#include <testservers/quote_feed.h>
#include <zortest/registration.h>
#include <zortest/plain_peer.h>
#include <zortest/subprocess.h>
#include <zortest/screen_user.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>
#include <zortest/xvfb.h>

#include "ui/dc.h"
#include "win/registry.h"

namespace zortest {
namespace {

const std::string kBin = ZOR_BIN_DIR;

// Every program of a test runs with the test's own registry, runtime and
// working folders, also when the test program is started by hand.
class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    dir.UseForRegistry();
    std::filesystem::create_directories(work);
  }
  std::vector<std::string> Host(std::vector<std::string> args) const {
    args.insert(args.begin(), kBin + "/zorhost");
    return args;
  }
  // The modules zorhost activates, in this test's registry.
  static bool RegisterModules() {
    return Register("libZorCom.so") && Register("libZorQuote.so") && Register("libZorOrders.so") &&
           Register("libStockChartX.so") && Register("libZorSmOE.so") && Register("libZorQQ.so");
  }
  // A program run in the test's working folder, its standard error on the output pipe too.
  SubprocessOptions InWork(int input = SubprocessOptions::kNullInput) const {
    SubprocessOptions options;
    options.folder = work;
    options.input = input;
    options.mergeStderr = true;
    return options;
  }

  TempDir dir;
  std::string work = dir / "work";
};

// How many pictures of the control `name` zorhost wrote into `shots`
// (control-NAME-1.png, -2.png, ...).
int ControlPictures(const std::string& shots, const std::string& name) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    if (std::regex_match(entry.path().filename().string(), std::regex("control-" + name + "-[0-9]+\\.png")))
      ++pictures;
  return pictures;
}

// The control's last picture kept under the build tree as `kept`.png.
void KeepLastPicture(const std::string& shots, const std::string& name, int pictures, const std::string& kept) {
  std::filesystem::create_directories(SnapshotFolder());
  std::filesystem::copy_file(shots + "/control-" + name + "-" + std::to_string(pictures) + ".png",
                             SnapshotFolder() + "/" + kept + ".png", std::filesystem::copy_options::overwrite_existing);
}

// Waits until the program has shown a line containing each of `texts`, in
// any order: the sinks of one event are called in turn, so the lines of two
// programs' sinks come in either order.
bool WaitForAll(Subprocess& program, std::vector<std::string> texts) {
  return program
      .WaitForMatch([&](const std::string& line) {
        std::erase_if(texts, [&](const std::string& text) { return line.find(text) != std::string::npos; });
        return texts.empty();
      })
      .has_value();
}

// The fields of the login dialog's left half as a picture shows them, top to
// bottom: each begins with a white row as wide as a field and goes down as
// far as its white edge columns, which text and caret leave alone.
std::vector<RECT> LoginFields(const ScreenShot& s) {
  const auto white = [&](int x, int y) { return s.Pixel(x, y) == 0xFFFFFFu; };
  std::vector<RECT> fields;
  for (int y = 1; y < s.height; ++y)
    for (int x = 0; x < s.width / 2; ++x) {
      if (!white(x, y) || white(x, y - 1)) continue;
      int end = x;
      while (end < s.width && white(end, y)) ++end;
      if (end - x >= 100 && end - x <= 125) {
        int bottom = y;
        while (bottom < s.height && white(x, bottom) && white(end - 1, bottom)) ++bottom;
        if (bottom - y >= 8) fields.push_back(RECT{x, y, end, bottom});
      }
      x = end;
    }
  return fields;
}

// The columns of a field that hold dark pixels: its text, or a caret alone (one).
int DarkColumns(const ScreenShot& s, const RECT& r) {
  int columns = 0;
  for (LONG x = r.left; x < r.right; ++x) {
    bool dark = false;
    for (LONG y = r.top; y < r.bottom && !dark; ++y) {
      const uint32_t p = s.Pixel(x, y);
      dark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
    }
    columns += dark;
  }
  return columns;
}

// The user name the login dialog remembers from an earlier login.
LSTATUS RegisterRememberedUser(const char* user) {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ravelin\\ZOR Corvintal\\SettingsGlobal", 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExA(key, "UserName", 0, REG_SZ, reinterpret_cast<const BYTE*>(user),
                          static_cast<DWORD>(std::strlen(user) + 1));
  RegCloseKey(key);
  return status;
}

// An accounts file for zorsim in the test's folder.
std::string WriteAccounts(const std::string& file, const std::string& text) {
  std::ofstream(file) << text;
  return file;
}

// What zorhost shows of the order session up to its logon, beside the
// permission session's.
const std::vector<std::string> kOrderSessionLoggedOn{
    "OnHealthUpdate server=siPerms state=csLoggedOn", "OnHealthUpdate server=siOrders state=csConnected",
    "OnConnect client=orders code=0", "OnHealthUpdate server=siOrders state=csLoggedOn",
    "OnLogonSucceed client=orders"};

using Demo = HostTest;
using Zorhost = HostTest;

TEST_F(Demo, ShortModeShowsALoginWithTheAccountsOfAFileAndLeavesNothingRunning) {
  std::string accounts = WriteAccounts(dir / "accounts.txt",
                                       "account B;01;C7;A7 cash=1500.25\n"
                                       "position QRS overnight=-20 overnight-price=4 average-price=4\n");
  Subprocess demo({"/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh", ZOR_BUILD_DIR, "--user", "demo", "--password", "demo",
                   "--seconds", "5", "--state", dir / "demo", "--accounts", accounts},
                  InWork());
  EXPECT_TRUE(demo.WaitForLine("OnLogonSucceed")) << demo.Output();
  // The output ends only when every program that shares it has ended.
  EXPECT_EQ(demo.Finish(), 0) << demo.Output();
  EXPECT_TRUE(demo.Saw("OnHealthUpdate server=siPerms state=csLoggedOn")) << demo.Output();
  EXPECT_TRUE(demo.Saw(R"(OnAccountLoaded client=orders account="B;01;C7;A7" state=asLoaded cash=1500.25)"))
      << demo.Output();
  EXPECT_TRUE(demo.Saw(R"(OnPositionAdded client=orders account="B;01;C7;A7" symbol="QRS" quantity=-20 price=4)"))
      << demo.Output();
  EXPECT_TRUE(demo.Saw("ControlShown control=chart progid=Ravelin.ZorChartCtrl.1 value=\"IBM\"")) << demo.Output();
  EXPECT_TRUE(demo.Saw("TimeUp seconds=5")) << demo.Output();
  EXPECT_NE(demo.Output().find("server | Stopped\n"), std::string::npos) << demo.Output();  // zorsim itself
}

// Without a login the dialog would ask on a screen; with none, the demo
// says so, how to choose another login, and logs in as zorsim's user.
TEST_F(Demo, WithoutALoginOrADisplaySaysSoAndLogsInAsTheDemoUser) {
  Subprocess demo({"/usr/bin/env", "-u", "DISPLAY", "/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh", ZOR_BUILD_DIR,
                   "--seconds", "1", "--state", dir / "demo"},
                  InWork());
  EXPECT_EQ(demo.Finish(), 0) << demo.Output();
  EXPECT_TRUE(demo.Saw("there is no display (DISPLAY is not set)")) << demo.Output();
  EXPECT_TRUE(demo.Saw("scripts/demo --user NAME --password TEXT")) << demo.Output();
  EXPECT_TRUE(demo.Saw("== the host (zorhost) logs in as demo at 127.0.0.1:")) << demo.Output();
  EXPECT_TRUE(demo.Saw("TimeUp seconds=1")) << demo.Output();
}

TEST_F(Demo, ShowsTheOrderSessionItsAccountsAndOrdersPlacedFilledAndCancelledAndStopsOnCtrlC) {
  Subprocess demo({"/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh", ZOR_BUILD_DIR, "--user", "demo", "--password", "demo",
                   "--seconds", "0", "--state", dir / "demo"},
                  InWork());
  // The order session logged on and zorsim's own three accounts, each
  // loaded with its positions; the lines of different sinks come in any order.
  std::vector<std::string> shown = kOrderSessionLoggedOn;
  shown.insert(shown.end(), {R"(OnAccountLoaded client=orders account="DEMO;01;C100;A1001" state=asLoaded)",
                                R"(OnAccountLoaded client=orders account="DEMO;01;C100;A1002" state=asLoaded)",
                                R"(OnAccountLoaded client=orders account="DEMO;02;C200;F2001" state=asLoaded)",
                                R"(OnPositionAdded client=orders account="DEMO;01;C100;A1001" symbol="XYZ")",
                                R"(OnPositionAdded client=orders account="DEMO;01;C100;A1001" symbol="ABC")",
                                R"(OnPositionAdded client=orders account="DEMO;01;C100;A1002" symbol="QRS")",
                                R"(OnPositionAdded client=orders account="DEMO;02;C200;F2001" symbol="EUR/USD")"});
  // The preferences the login brought, announcing their group and chart
  // template, the group of all accounts the order session's logon built,
  // and their save.
  shown.insert(shown.end(), {"OnMATGroupsGroupAdded group=\"Desk\"",
                             R"(OnMATGroupAccountAdded group="Desk" account="DEMO;01;C100;A1001" percent=0.5)",
                             "OnMATGroupsGroupAdded group=\"AllAccounts\"", "OnChartAdded name=\"IBM daily\"",
                             "PrefsSaved bytes=",
                             "server | PrefsSaved server=perms user=demo connection=1 bytes="});
  // Then its orders: IBM for the day in an equity account, which the route
  // allows with the preferences, filled at the feed's price.
  const std::string ibm = R"(account="DEMO;01;C100;A1001" symbol="IBM" )";
  shown.insert(shown.end(), {"OnSubmit client=orders " + ibm,
                             "OnExecute client=orders " + ibm + "side=10000 quantity=100 filled=100",
                             "OnPositionAdded client=orders " + ibm + "quantity=100"});
  // The hot key the demo presses (Ctrl+B): a limit buy of 100 IBM in that
  // account, which the order server takes beside the market order.
  shown.insert(shown.end(), {R"(HotKeyPressed code=0x20042 source=option account="DEMO;01;C100;A1001" symbol="IBM" )"
                             "dispatched=1",
                             R"(account=DEMO:01:C100:A1001 symbol="IBM" side=1 quantity=100 type=2)"});
  // Two EUR/USD buys filled at the feed's price, a resting one cancelled.
  const std::string fx = R"(account="DEMO;02;C200;F2001" symbol="EUR/USD" )";
  shown.insert(shown.end(), {"OrderSent token=", "OnSubmit client=orders " + fx, "OnAcknowledge client=orders " + fx,
                             "OnExecute client=orders " + fx + "side=10000 quantity=10000 filled=10000",
                             "OnPositionUpdated client=orders " + fx + "quantity=110000",
                             "OnPositionUpdated client=orders " + fx + "quantity=120000",
                             R"(OnBalanceUpdate client=orders account="DEMO;02;C200;F2001")",
                             "OnAcknowledge client=orders " + fx + "side=10000 quantity=10000 filled=0 price=0.5",
                             "CancelSent order=", "OnCancelPlaced client=orders " + fx});
  // The quick quote of IBM, pictured as it changes without a display.
  shown.insert(shown.end(), {"ControlShown control=qq progid=Ravelin.ZorQQCtrl.1 value=\"IBM\"",
                             "/snapshots/control-qq-1.png window=\"Quick Quote\""});
  EXPECT_TRUE(WaitForAll(demo, shown)) << demo.Output();
  EXPECT_EQ(demo.Finish(SIGINT), 130) << demo.Output();
  EXPECT_TRUE(demo.Saw("   ZorOrders")) << demo.Output();  // registered
  EXPECT_TRUE(demo.Saw("server | LogonAccepted server=orders user=demo connection=1")) << demo.Output();
  EXPECT_TRUE(demo.Saw("SessionReleased")) << demo.Output();
  EXPECT_NE(demo.Output().find("server | Stopped\n"), std::string::npos) << demo.Output();
  EXPECT_FALSE(demo.Saw("ZorPrefs")) << "no warning for the preferences: " << demo.Output();
  EXPECT_FALSE(demo.Saw("OrderRefused")) << demo.Output();
}

// The modules registered in this test's registry and zorsim serving
// demo/secret on ports of the system's choice.
class AgainstZorsim : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterModules());
    std::vector<std::string> args{kBin + "/zorsim", "--perms-port", "0", "--quote-port", "0", "--orders-port",
                                  "0", "--user", "demo", "--password", "secret", "--key-file", key};
    args.insert(args.end(), simMore.begin(), simMore.end());
    sim.emplace(args, InWork());
    std::optional<std::string> ready = sim->WaitForLine("Ready perms=");
    ASSERT_TRUE(ready) << sim->Output();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(*ready, m, std::regex("perms=(\\S+)")));
    perms = m[1];
  }
  void TearDown() override {
    if (sim) sim->Finish(SIGTERM);
  }
  std::vector<std::string> Login(const char* password, std::vector<std::string> more = {}) const {
    std::vector<std::string> args{"--user", "demo", "--password", password, "--perms", perms, "--key-file", key};
    args.insert(args.end(), more.begin(), more.end());
    return Host(args);
  }

  std::string key = dir / "perms.key";
  std::vector<std::string> simMore;  // zorsim's further arguments, set before SetUp
  std::optional<Subprocess> sim;
  std::string perms;
};

// zorsim serving two accounts of the test's own, with positions.
class AgainstZorsimAccounts : public AgainstZorsim {
 protected:
  AgainstZorsimAccounts() {
    simMore = {"--accounts", WriteAccounts(dir / "accounts.txt",
                                           "account BANK;01;C1;A1 type=2 cash=20000 excess=5000\n"
                                           "position XYZ overnight=100 overnight-price=10 intraday=50 "
                                           "intraday-price=12 average-price=10.6666 realized=12.5\n"
                                           "account BANK;01;C1;A2 type=1 cash=7500\n"
                                           "position QRS intraday=-40 intraday-price=3.5 average-price=3.5\n")};
  }
};

TEST_F(AgainstZorsim, LogsInPrintsTheEventsAndEndsCleanlyOnSigterm) {
  Subprocess host(Login("secret"), InWork());
  ASSERT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  ASSERT_TRUE(host.WaitForLine("LoggedIn address=" + perms)) << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  EXPECT_TRUE(host.Saw("OnHealthUpdate server=siPerms state=csConnecting")) << host.Output();
  EXPECT_TRUE(host.Saw("OnHealthUpdate server=siPerms state=csLoggedOn")) << host.Output();
  // The login's connection alert, with the values the log keeps.
  const std::regex alert("OnAlertAdded event=30014 severity=30000 date=\"[0-9]{2}/[0-9]{2}/[0-9]{4}\" "
                         "time=\"[0-9]{2}:[0-9]{2}\" message=\"Connected to perm server\"");
  bool alerted = false;
  std::istringstream printed(host.Output());
  for (std::string line; std::getline(printed, line);) alerted = alerted || std::regex_match(line, alert);
  EXPECT_TRUE(alerted) << host.Output();
  EXPECT_TRUE(host.Saw("Stopping signal=SIGTERM")) << host.Output();
  EXPECT_TRUE(host.Saw("SessionReleased")) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LoginAccepted server=perms user=demo connection=1")) << sim->Output();
  // One line per event, the event's name first, from both programs.
  const std::regex event("[A-Z][A-Za-z]+( .*)?");
  std::istringstream lines(host.Output() + sim->Output());
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_match(line, event)) << line;
}

TEST_F(AgainstZorsim, TheOrderSessionComesUpAndItsHealthReachesLoggedOn) {
  Subprocess host(Login("secret"), InWork());
  ASSERT_TRUE(WaitForAll(host, kOrderSessionLoggedOn)) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LogonAccepted server=orders user=demo connection=1")) << sim->Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  // The host's logout ends the order session too.
  EXPECT_TRUE(sim->WaitForLine("Closed server=orders connection=1")) << sim->Output();
}

// The order client loads accounts on demand: zorhost asks for them all once
// the account list is complete, and shows each loaded with its positions and
// the balance those moved.
TEST_F(AgainstZorsimAccounts, TheAccountsLoadWithTheirPositionsOnceTheListIsComplete) {
  Subprocess host(Login("secret"), InWork());
  ASSERT_TRUE(WaitForAll(
      host, {R"(OnAccountLoaded client=orders account="BANK;01;C1;A1" state=asLoaded cash=20000 equity=)",
             R"(OnAccountLoaded client=orders account="BANK;01;C1;A2" state=asLoaded cash=7500 equity=)",
             R"(OnPositionAdded client=orders account="BANK;01;C1;A1" symbol="XYZ" quantity=150 price=10.6666)",
             R"(OnPositionAdded client=orders account="BANK;01;C1;A2" symbol="QRS" quantity=-40 price=3.5)",
             R"(OnBalanceUpdate client=orders account="BANK;01;C1;A1" state=asLoaded cash=20000 equity=20012.5 )"
             "excess=5000"}))
      << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  const std::string out = host.Output();
  size_t asked = out.find("LoadingAccounts count=2");
  ASSERT_NE(asked, std::string::npos) << out;
  EXPECT_LT(out.find("OnLogonSucceed client=orders"), asked) << out;
  EXPECT_LT(asked, out.find("OnAccountLoading client=orders")) << out;
  EXPECT_TRUE(WaitForAll(*sim, {"ActivityRequest server=orders connection=1 account=BANK:01:C1:A1 from=1",
                                "ActivityRequest server=orders connection=1 account=BANK:01:C1:A2 from=1"}))
      << sim->Output();
}

// The test servers in this process, so the test drives the order desk: an
// order the client never sent (a drop copy, filled in part) and its later fill.
class AgainstOrderDesk : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterModules());
    testservers::TestKeyPair pair = testservers::TestKeyPair::generate();
    pair.save(key);
    testservers::QuoteFeedOptions qo;
    qo.accounts["demo"] = "secret";
    quotes.emplace(qo);
    quotes->start();
    testservers::OrderServerOptions oo;
    oo.password = "secret";
    oo.orders = testservers::OrderPolicy{};
    oo.orders->reportPositions = true;
    orders.emplace(oo);
    testservers::OrderScript script;
    testservers::OrderAccount account;
    account.bank = "BANK";
    account.branch = "01";
    account.customer = "C1";
    account.account = "A1";
    account.permissions = 1 | 16;  // equities and forex
    script.accounts = std::vector<testservers::OrderAccount>{account};
    orders->setScripts({script});
    orders->start();
    testservers::PermServerOptions po;
    po.key = pair;
    po.accounts["demo"] = "secret";
    perms.emplace(po);
    testservers::ConnectionScript login;
    login.acknowledgement = testservers::permmsg::acknowledgement(quotes->endpoint(), orders->endpoint());
    login.acknowledgement.set(testservers::permfid::TradePermissions, 0x1000000);  // the route DEMO
    perms->setScripts({login});
    perms->start();
  }
  void TearDown() override {
    if (perms) perms->stop();
    if (orders) orders->stop();
    if (quotes) quotes->stop();
  }

  std::string key = dir / "perms.key";
  std::optional<testservers::QuoteFeed> quotes;
  std::optional<testservers::OrderServer> orders;
  std::optional<testservers::PermServer> perms;
};

// A host run with --enable-api serves the local API: a program on this
// machine logs in to it as the host's user, checked against the session
// manager's own login.
TEST_F(AgainstOrderDesk, WithTheLocalApiOnAProgramHereLogsInAsTheHostsUser) {
  const int apiPort = FreePort();
  ::setenv("ZORIPC_PORT_MAP", ("19687=" + std::to_string(apiPort)).c_str(), 1);
  Subprocess host(Host({"--user", "demo", "--password", "secret", "--perms", perms->endpoint(), "--key-file", key,
                        "--enable-api"}),
                  InWork());
  ::unsetenv("ZORIPC_PORT_MAP");
  ASSERT_TRUE(host.WaitForLine(R"(OnAccountLoaded client=orders account="BANK;01;C1;A1" state=asLoaded)"))
      << host.Output();
  testservers::ApiClient api(static_cast<uint16_t>(apiPort));
  api.login("demo", "wrong");
  ASSERT_TRUE(api.waitFor('D')) << host.Output();
  api.login("demo", "secret");
  ASSERT_TRUE(api.waitFor('G')) << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
}

// A hot key the server holds for the user, pressed once the account has
// loaded: the order goes out at the quote feed's ask plus the key's offset.
TEST_F(AgainstOrderDesk, AHotKeyGivenOnTheCommandLinePlacesItsOrderOnTheQuote) {
  perms->holdHotKeys("demo",
                     "<CZorHotKeys><CKeyMap><CHotKey><KeyCode>131138</KeyCode><Action>10000</Action>"
                     "<Route>DEMO</Route><TIF>10011</TIF><AdjAmount>0.05</AdjAmount><Volume>300</Volume>"
                     "<OrdType>10030</OrdType></CHotKey></CKeyMap></CZorHotKeys>");
  // The route takes the market the quote names.
  testservers::ConnectionScript login;
  login.acknowledgement = testservers::permmsg::acknowledgement(quotes->endpoint(), orders->endpoint());
  login.acknowledgement.set(testservers::permfid::TradePermissions, 0x1000000);  // the route DEMO
  login.acknowledgement.set(testservers::permfid::RouteInfo,
                            "<RouteInfo><ZorRoutes><DEMO>536871591,NAS</DEMO></ZorRoutes></RouteInfo>");
  perms->setScripts({login});
  testservers::QuoteRecord quote;
  quote.symbol = "IBM";
  quote.market = "NAS";
  quote.bid = 20.10;
  quote.ask = 20.20;
  quotes->setQuote(quote);
  Subprocess host(Host({"--user", "demo", "--password", "secret", "--perms", perms->endpoint(), "--key-file", key,
                        "--hotkey", "0x20042", "--hotkey", "0x20043", "--symbol", "IBM"}),
                  InWork());
  // The confirmation box of the order (the user has no preferences) is answered.
  ASSERT_TRUE(WaitForAll(host, {R"(HotKeyPressed code=0x20042 source=option account="BANK;01;C1;A1" symbol="IBM" dispatched=1)",
                                R"(HotKeyPressed code=0x20043 source=option account="BANK;01;C1;A1" symbol="IBM" dispatched=0)",
                                R"(OnSubmit client=orders account="BANK;01;C1;A1" symbol="IBM" side=10000 quantity=300 )"}))
      << host.Output();
  std::optional<testservers::DeskOrder> order = orders->desk().waitForOrder(1);
  ASSERT_TRUE(order) << host.Output();
  EXPECT_EQ(order->account, "BANK:01:C1:A1");
  EXPECT_EQ(order->symbol, "IBM");
  EXPECT_EQ(order->side, "1");
  EXPECT_EQ(order->type, "2");
  EXPECT_EQ(order->quantity, 300);
  EXPECT_EQ(order->price, 20.25);
  EXPECT_EQ(order->route, "DEMO");
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
}

TEST_F(AgainstOrderDesk, AnOrdersEventsShowItsValuesAndItsHistory) {
  Subprocess host(Host({"--user", "demo", "--password", "secret", "--perms", perms->endpoint(), "--key-file", key}),
                  InWork());
  ASSERT_TRUE(host.WaitForLine(R"(OnAccountLoaded client=orders account="BANK;01;C1;A1" state=asLoaded)"))
      << host.Output();
  testservers::DropCopy copy;
  copy.account = "BANK;01;C1;A1";
  copy.symbol = "IBM";
  copy.quantity = 100;
  copy.fillQuantity = 40;
  copy.price = 10.25;
  int64_t number = orders->desk().dropCopy(copy);
  const std::string order = R"(account="BANK;01;C1;A1" symbol="IBM" side=10000 quantity=100 )";
  const std::string record = R"(account="BANK;01;C1;A1" symbol="IBM" quantity=)";
  ASSERT_TRUE(WaitForAll(host, {"OnSubmit client=orders " + order + "filled=0 price=10.25",
                                "OnExecute client=orders " + order + "filled=40 price=10.25",
                                R"(OnHistoryAdded client=orders event="Live" )" + record,
                                R"(OnHistoryAdded client=orders event="Executed" )" + record + "40 price=10.25"}))
      << host.Output();
  // The rest fills it, and it is no longer open.
  ASSERT_TRUE(orders->desk().fill(number, 60, 10.5));
  EXPECT_TRUE(WaitForAll(host, {"OnExecute client=orders " + order + "filled=100 price=10.25",
                                "OnRemove client=orders " + order + "filled=100 price=10.25",
                                R"(OnHistoryAdded client=orders event="Executed" )" + record + "60 price=10.5"}))
      << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
}

// Forex: the only orders whose time in force no route information decides
// (the routes carry none while the user has no preferences).
TEST_F(AgainstOrderDesk, PlacesCancelsAndReplacesOrdersFromTheCommandLineAndStandardInput) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  Subprocess host(Host({"--user", "demo", "--password", "secret", "--perms", perms->endpoint(), "--key-file", key,
                        "--order", "buy 10000 EUR/USD limit 1.25 tif gtc", "--order",
                        "buy 4000 EUR/USD limit 1.05 tif gtc route DEMO", "--cancel", "last", "--commands"}),
                  InWork(input[0]));
  close(input[0]);
  // The first order goes out once the account is loaded, on the route the
  // session offers: after the host's start and login, so within the time
  // the host's own lines are given.
  std::optional<testservers::DeskOrder> first = orders->desk().waitForOrder(1, std::chrono::seconds(30));
  ASSERT_TRUE(first) << host.Output();
  EXPECT_EQ(first->account, "BANK:01:C1:A1");
  EXPECT_EQ(first->symbol, "EUR/USD");
  EXPECT_EQ(first->side, "1");
  EXPECT_EQ(first->quantity, 10000);
  EXPECT_EQ(first->type, "2");
  EXPECT_EQ(first->price, 1.25);
  EXPECT_EQ(first->timeInForce, "G");
  EXPECT_EQ(first->route, "DEMO");
  ASSERT_TRUE(orders->desk().fill(first->number, 10000, 1.25));
  // The second rests until the cancel of the last order reaches it.
  std::optional<testservers::DeskOrder> second = orders->desk().waitForOrder(2);
  ASSERT_TRUE(second) << host.Output();
  ASSERT_TRUE(orders->desk().waitForReport("4")) << host.Output();
  const std::string bought = R"(account="BANK;01;C1;A1" symbol="EUR/USD" side=10000 quantity=10000 )";
  const std::string resting = R"(account="BANK;01;C1;A1" symbol="EUR/USD" side=10000 quantity=4000 )";
  ASSERT_TRUE(WaitForAll(host, {"OrderSent token=", "OnSubmit client=orders " + bought,
                                "OnAcknowledge client=orders " + bought,
                                "OnExecute client=orders " + bought + "filled=10000 price=1.25",
                                R"(OnPositionAdded client=orders account="BANK;01;C1;A1" symbol="EUR/USD" quantity=10000)",
                                R"(OnBalanceUpdate client=orders account="BANK;01;C1;A1")",
                                "CancelSent order=" + std::to_string(second->number),
                                "OnCancelPlaced client=orders " + resting}))
      << host.Output();

  // Lines on standard input: a third order, a replace of it, a line not understood.
  const std::string lines = "buy 2000 EUR/USD limit 1.01 tif gtc\nreplace last quantity 3000 price 1.02\nbuy ten IBM\n";
  ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  std::optional<testservers::DeskOrder> third = orders->desk().waitForOrder(3);
  ASSERT_TRUE(third) << host.Output();
  ASSERT_TRUE(orders->desk().waitForReport("5")) << host.Output();
  EXPECT_EQ(orders->desk().order(third->number)->quantity, 3000);
  EXPECT_EQ(orders->desk().order(third->number)->price, 1.02);
  EXPECT_TRUE(WaitForAll(host, {"ReplaceSent order=" + std::to_string(third->number),
                                R"(CommandRefused reason="the quantity: 'ten' is not a whole number above 0" command="buy ten IBM")"}))
      << host.Output();
  close(input[1]);
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  std::vector<std::string> problems = orders->problems();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// zorsim with its history server, which the login answer names.
class AgainstZorsimHistory : public AgainstZorsim {
 protected:
  AgainstZorsimHistory() { simMore = {"--history-port", "0"}; }
  void SetUp() override {
    ASSERT_TRUE(Register("libZorHist.so"));
    AgainstZorsim::SetUp();
  }
};

TEST_F(AgainstZorsimHistory, PrintsEachRecordAndTheLiveChangesOfTheNewestBar) {
  Subprocess host(Login("secret", {"--history", "IBM", "--history", "MSFT:day", "--history", "IBM:week"}), InWork());
  EXPECT_EQ(host.Finish(), 2);
  EXPECT_TRUE(host.Saw("--history IBM:week: the kind is tick, minute or day")) << host.Output();

  Subprocess history(Login("secret", {"--history", "IBM", "--history", "MSFT:day", "--history", "NONE:tick"}),
                     InWork());
  ASSERT_TRUE(WaitForAll(history, {"HistoryRequested symbol=IBM kind=minute id=1",
                                   "HistoryRequested symbol=MSFT kind=day id=2",
                                   "HistoryReceived symbol=IBM kind=minute id=1 count=1440",
                                   "HistoryReceived symbol=MSFT kind=day id=2",
                                   // No history of an unknown symbol.
                                   "HistoryError symbol=NONE kind=tick id=3 error=15",
                                   // The quote feed's trades on the newest minute bar.
                                   "minute live=update symbol=IBM time="}))
      << history.Output();
  EXPECT_EQ(history.Finish(SIGTERM), 0) << history.Output();
  // Oldest first, each line its kind first and then its fields.
  const std::regex minute("minute symbol=IBM time=\\d{8}-\\d\\d:\\d\\d:00 open=[0-9.]+ high=[0-9.]+ low=[0-9.]+ "
                          "close=[0-9.]+ volume=\\d+ ticks=\\d+");
  std::istringstream lines(history.Output());
  std::string previous;
  size_t bars = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("minute symbol=", 0) != 0) continue;
    EXPECT_TRUE(std::regex_match(line, minute)) << line;
    EXPECT_LT(previous, line);
    previous = line;
    ++bars;
  }
  EXPECT_EQ(bars, 1440u);
  EXPECT_TRUE(history.Saw("day symbol=MSFT date=")) << history.Output();
}

TEST_F(AgainstZorsimHistory, PrintsTheChartsBarsOldestFirstThenTheLiveChangesOfTheNewest) {
  // Bars are dated in local time: the zone is the test's, whatever the machine's.
  TimeZone zone("America/New_York");
  Subprocess host(Login("secret", {"--bars", "IBM:minute:5", "--bars", "MSFT:week", "--bars", "NONE:day"}), InWork());
  ASSERT_TRUE(WaitForAll(host, {"BarsError symbol=NONE error=15 code=", "bar symbol=MSFT time=",
                                // The quote feed's trades on the newest bar.
                                "bar live=update symbol=IBM time="}))
      << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  const std::regex bar("bar (live=(new|update) )?symbol=(IBM|MSFT) time=(\\d{8}-\\d\\d:\\d\\d:\\d\\d) open=[0-9.]+ "
                       "high=[0-9.]+ low=[0-9.]+ close=[0-9.]+ volume=\\d+");
  std::map<std::string, std::vector<std::string>> times;  // of the history's bars, by symbol
  std::istringstream lines(host.Output());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("bar ", 0) != 0) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, bar)) << line;
    if (!m[1].matched) times[m[3]].push_back(m[4]);
  }
  // A 5-minute chart asks for 600 minutes: 120 bars, 121 when the hour cuts one; each on a fifth minute.
  ASSERT_GE(times["IBM"].size(), 120u);
  EXPECT_LE(times["IBM"].size(), 121u);
  EXPECT_TRUE(std::is_sorted(times["IBM"].begin(), times["IBM"].end()));
  for (const std::string& t : times["IBM"]) EXPECT_EQ(std::stoi(t.substr(12, 2)) % 5, 0) << t;
  // A week chart: bars at noon, a week apart.
  ASSERT_GE(times["MSFT"].size(), 100u);
  EXPECT_TRUE(std::is_sorted(times["MSFT"].begin(), times["MSFT"].end()));
  for (const std::string& t : times["MSFT"]) EXPECT_EQ(t.substr(8), "-12:00:00") << t;
}

// zorsim holding the user's preferences: a multi-account group and a chart
// template, which the login's load announces, and a free text with ";".
class AgainstZorsimPrefs : public AgainstZorsim {
 protected:
  AgainstZorsimPrefs() {
    std::ofstream(dir / "prefs.xml") << "<CZorPrefs>\n  <DefaultQty>300</DefaultQty>\n"
                                        "  <StringData0>a;b</StringData0>\n  <MatGroups><GroupsCount>1</GroupsCount>"
                                        "<Group1>Core</Group1><AccountsCount0>1</AccountsCount0>"
                                        "<Account0>BANK;01;C1;A1</Account0><Percent0>0.25</Percent0></MatGroups>\n"
                                        "  <Chart><ZORChart><UserData><Name>Daily</Name></UserData></ZORChart></Chart>\n"
                                        "</CZorPrefs>\n";
    simMore = {"--prefs", dir / "prefs.xml"};
  }
  // The bytes and checksum of the line that matches `pattern` (two groups).
  static std::optional<std::pair<std::string, std::string>> Saved(const std::string& output, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(pattern))) return std::nullopt;
    return std::make_pair(m[1].str(), m[2].str());
  }
};

TEST_F(AgainstZorsimPrefs, PrintsTheEventsOfTheLoginsDocumentAndSavesWhatTheServerKeeps) {
  Subprocess host(Login("secret", {"--save-prefs", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("OnChartAdded name=\"Daily\"")) << host.Output();
  // The group's events, name first, in the order they happened.
  const std::string out = host.Output();
  const std::string member = R"(group="Core" account="BANK;01;C1;A1" percent=0.25)";
  const size_t added = out.find("\nOnMATGroupsGroupAdded group=\"Core\"\n");
  const size_t percent = out.find("\nOnMATAccountPercentSet " + member + "\n");
  const size_t account = out.find("\nOnMATGroupAccountAdded " + member + "\n");
  ASSERT_NE(account, std::string::npos) << out;
  EXPECT_LT(added, percent) << out;
  EXPECT_LT(percent, account) << out;
  auto saved = Saved(host.Output(), "\nPrefsSaved bytes=(\\d+) checksum=([0-9a-f]{8})\n");
  ASSERT_TRUE(saved) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("PrefsSent server=perms user=demo connection=1 ")) << sim->Output();
  // The server holds what the file holds.
  EXPECT_TRUE(sim->WaitForLine("PrefsSaved server=perms user=demo connection=1 bytes=" + saved->first +
                               " checksum=" + saved->second))
      << sim->Output();

  // The next session has that document cached: the server leaves it out of
  // the login, and the session loads the cache file instead.
  Subprocess again(Login("secret", {"--save-prefs", "--seconds", "1"}), InWork());
  EXPECT_EQ(again.Finish(), 0) << again.Output();
  EXPECT_TRUE(sim->WaitForLine("PrefsUnchanged server=perms user=demo connection=2 checksum=" + saved->second))
      << sim->Output();
  EXPECT_TRUE(again.Saw("OnChartAdded name=\"Daily\"")) << again.Output();
  EXPECT_EQ(Saved(again.Output(), "\nPrefsSaved bytes=(\\d+) checksum=([0-9a-f]{8})\n"), saved) << again.Output();
}

TEST_F(AgainstZorsim, WithNothingLoadedASaveSaysSoAndSendsNothing) {
  Subprocess host(Login("secret", {"--save-prefs", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("PrefsNotSaved reason=\"nothing was loaded to save\"")) << host.Output();
  // Whatever the session sent came before its connection closed.
  ASSERT_TRUE(sim->WaitForLine("Closed server=perms connection=1")) << sim->Output();
  EXPECT_EQ(sim->Output().find("PrefsSaved"), std::string::npos) << sim->Output();
}

TEST_F(AgainstZorsim, ScaledTimeBringsTheHeartbeatsWithinSeconds) {
  // Ten times the real pace: the minute between heartbeats takes six seconds.
  Subprocess host(Login("secret", {"--time-scale", "10"}), InWork());
  ASSERT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("Heartbeat server=perms user=demo")) << sim->Output();
  EXPECT_EQ(host.Finish(SIGINT), 0) << host.Output();
}

// A pseudo-terminal: the test types on the master side, the host reads the
// slave side as its terminal, and what the terminal echoes comes back on the
// master side.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no terminal");
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no terminal");
  }
  ~Terminal() {
    ::close(slave_);
    ::close(master_);
  }
  int Slave() const { return slave_; }
  void Type(const std::string& text) const {
    ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What the terminal has shown so far.
  std::string Shown() const {
    std::string out;
    char buf[512];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// A user given alone: only the password is asked.
TEST_F(AgainstZorsim, WithAUserGivenTheTerminalAsksOnlyForThePassword) {
  Terminal terminal;
  Subprocess host(Host({"--user", "demo", "--perms", perms, "--key-file", key, "--seconds", "1"}),
                  InWork(terminal.Slave()));
  ASSERT_TRUE(host.WaitForPrompt("Password: ")) << host.Output();
  terminal.Type("secret\n");
  EXPECT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_FALSE(host.Saw("User: ")) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LoginAccepted server=perms user=demo")) << sim->Output();
}

// On a screen, a user given alone: the login dialog opens with that user in
// place of the one it remembered, the focus in the password field, so a
// person types only the password and presses Enter.
TEST_F(AgainstZorsim, OnAScreenWithAUserGivenTheLoginDialogOpensWithItAndAsksThePassword) {
  ASSERT_EQ(RegisterRememberedUser("bob"), ERROR_SUCCESS);
  Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  Subprocess host(Host({"--user", "demo", "--perms", perms, "--key-file", key, "--seconds", "1"}), InWork());
  ASSERT_TRUE(person.WaitForWindow("Corvintal Login", std::chrono::seconds(30))) << host.Output();
  ASSERT_TRUE(host.WaitForLine("LoggingIn dialog=login user=demo")) << host.Output();
  // The person sees the name in the first field and the caret in the second.
  bool ready = false;
  std::unique_ptr<ScreenShot> shot = person.WaitForPicture(
      "Corvintal Login",
      [](const ScreenShot& s) {
        const std::vector<RECT> fields = LoginFields(s);
        return fields.size() >= 2 && DarkColumns(s, fields[0]) > 10 && DarkColumns(s, fields[1]) == 1;
      },
      std::chrono::seconds(20), &ready);
  EXPECT_TRUE(ready) << "the user's name shows, and the caret in the password field";
  person.Type("secret");
  person.Key(XK_Return);
  EXPECT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LoginAccepted server=perms user=demo")) << sim->Output();
  std::filesystem::create_directories(SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(SnapshotFolder() + "/zorhost_login_with_user.png"));
  }
}

TEST_F(AgainstZorsim, AsksForTheLoginOnTheTerminalWithoutEchoingThePassword) {
  Terminal terminal;
  std::vector<std::string> args = Host({"--perms", perms, "--key-file", key, "--seconds", "1"});
  Subprocess host(args, InWork(terminal.Slave()));
  ASSERT_TRUE(host.WaitForPrompt("User: ")) << host.Output();
  terminal.Type("demo\n");
  // The prompt shows once the echo is off.
  ASSERT_TRUE(host.WaitForPrompt("Password: ")) << host.Output();
  terminal.Type("secret\n");
  EXPECT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  std::string shown = terminal.Shown();
  EXPECT_NE(shown.find("demo"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
  EXPECT_TRUE(host.Saw("User: Password: ")) << host.Output();
}

// The preference sheet after the login: each of its pages pictured, the
// asked one last shown; headless nobody finishes it, so nothing is saved.
TEST_F(AgainstZorsim, PrefsSheetPicturesEveryPage) {
  const std::string shots = dir / "sheet";
  Subprocess host(Login("secret", {"--snapshots", shots, "--prefs-sheet", "forex", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("PrefsSheetClosed finished=0")) << host.Output();
  EXPECT_TRUE(host.Saw("Snapshot path=" + shots + "/prefs-sheet-01-General.png window=\"Preferences - General\""))
      << host.Output();
  EXPECT_TRUE(host.Saw("window=\"Preferences - FX Board\"")) << host.Output();
  EXPECT_EQ(host.Output().find("PrefsSaved"), std::string::npos) << host.Output();
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    pages += entry.path().filename().string().rfind("prefs-sheet-", 0) == 0 ? 1 : 0;
  EXPECT_GE(pages, 8) << host.Output();
}

// Each window as it appears: the status box while connecting, the splash
// after the login, the About box.
TEST_F(AgainstZorsim, SnapshotsRenderEachWindowAsItAppears) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--snapshots", shots, "--about", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("AboutBoxClosed")) << host.Output();
  // The symbol field's drop-down lists the recent symbols that match, newest first.
  EXPECT_TRUE(host.Saw("SymbolsSuggested typed=\"I\" symbols=\"INTC,IBKR,IBM\"")) << host.Output();
  // The chart of the first symbol draws its sample bars.
  EXPECT_TRUE(host.Saw("ChartShown symbol=\"IBM\" bars=90")) << host.Output();
  std::map<std::string, std::string> expected{{"Connecting_to_perms", "Connecting to perms..."},
                                              {"RarUzoSplash", "RarUzoSplash"},
                                              {"About_Corvintal", "About Corvintal"},
                                              {"Symbol", "Symbol"},
                                              {"Auto-Suggest_Dropdown", "Auto-Suggest Dropdown"},
                                              {"Chart_IBM", "Chart IBM"}};
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  for (const auto& [part, caption] : expected) {
    auto file = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
      return std::regex_match(f, std::regex("[0-9]{3}-" + part + "\\.png"));
    });
    ASSERT_NE(file, files.end()) << part << "\n" << host.Output();
    EXPECT_TRUE(host.Saw("Snapshot path=" + shots + "/" + *file + " window=\"" + caption + "\"")) << host.Output();
    std::ifstream png(shots + "/" + *file, std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << *file;
  }
  // In the order they appeared.
  ASSERT_GE(files.size(), 3u);
  EXPECT_NE(files[0].find("Connecting_to_perms"), std::string::npos) << files[0];
  // Each picture shows its window with its content: the loading window is
  // shown before its text is set, and its picture still has the text.
  int loading = 0;
  for (const std::string& file : files) {
    const auto picture = ZorImage::FromPngFile(shots + "/" + file);
    ASSERT_TRUE(picture) << file;
    const SIZE size = picture->Size();
    // Away from the frame and the close glyph: the middle of the window.
    std::map<uint32_t, int> colours;
    for (LONG y = size.cy / 3; y < 2 * size.cy / 3; ++y)
      for (LONG x = size.cx / 10; x < 7 * size.cx / 10; ++x) ++colours[picture->Pixel(x, y)];
    int most = 0, all = 0;
    for (const auto& [colour, n] : colours) most = std::max(most, n), all += n;
    EXPECT_GT(all - most, 20) << file << ": a picture of an empty window";
    loading += file.find("_32770") != std::string::npos;
  }
  EXPECT_GE(loading, 1) << "the loading window shows while the accounts load";
}

// A quick quote made by the host's control container follows the feed's
// prices and is pictured as they change.
TEST_F(AgainstZorsim, ShowsAQuickQuoteOfTheFeedAndPicturesItAsItChanges) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "qq:IBM", "--snapshots", shots, "--seconds", "4"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=qq progid=Ravelin.ZorQQCtrl.1 value=\"IBM\"")) << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=qq event=OnSymbolChanged value=\"IBM\"")) << host.Output();
  const int pictures = ControlPictures(shots, "qq");
  EXPECT_GE(pictures, 2) << host.Output() << "\nthe random walk moves IBM every half second";
  EXPECT_LE(pictures, 5) << "at most one picture a second";
}

// The balances window of a demo account made by the host's control
// container shows the account once the order session has it, and is pictured.
TEST_F(AgainstZorsim, ShowsTheBalancesOfAnAccountAndPicturesThem) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "balances:DEMO;01;C100;A1001", "--snapshots", shots, "--seconds", "4"}),
                  InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=balances progid=Ravelin.ZorBalancesCtrl.1 value=\"DEMO;01;C100;A1001\""))
      << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=balances event=OnAccountChanged value=\"DEMO;01;C100;A1001\""))
      << host.Output();
  const int pictures = ControlPictures(shots, "balances");
  EXPECT_GE(pictures, 1) << host.Output();
}

// zorsim holding preferences with a forex board of the pairs its feed walks.
class AgainstZorsimBoards : public AgainstZorsim {
 protected:
  AgainstZorsimBoards() {
    const std::string path = dir / "prefs.xml";
    std::ofstream(path) << "<CZorPrefs><FXBoards>Majors|EUR/USD,USD/JPY,GBP/USD:</FXBoards></CZorPrefs>\n";
    simMore = {"--prefs", path};
  }
};

// The forex board made by the host's control container shows the pairs of
// a stored board live from the feed, and is pictured as they move.
TEST_F(AgainstZorsimBoards, ShowsAForexBoardAndPicturesIt) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "fx:Majors", "--snapshots", shots, "--seconds", "4"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=fx progid=Ravelin.ZorFXCtrl.1 value=\"Majors\"")) << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=fx event=OnFXBoardChanged value=\"Majors\"")) << host.Output();
  // No --account: the board shows the first account that loaded.
  EXPECT_TRUE(host.Saw("ControlAccount control=fx account=\"DEMO;")) << host.Output();
  const int pictures = ControlPictures(shots, "fx");
  EXPECT_GE(pictures, 2) << host.Output() << "\nthe random walk moves the pairs every half second";
}

// The board's order ticket is for the --account, which the board is given
// once that account has loaded.
TEST_F(AgainstZorsimBoards, ShowsTheAccountGiven) {
  Subprocess host(Login("secret", {"--control", "fx:Majors", "--account", "DEMO;02;C200;F2001", "--seconds", "3"}),
                  InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlAccount control=fx account=\"DEMO;02;C200;F2001\"")) << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=fx event=OnAccountChanged value=\"DEMO;02;C200;F2001\"")) << host.Output();
}

// The chart window of a symbol made by the host's control container, its
// bars from zorsim's history server, pictured.
TEST_F(AgainstZorsimHistory, ShowsTheChartOfASymbolAndPicturesIt) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "chart:IBM", "--snapshots", shots, "--seconds", "4"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=chart progid=Ravelin.ZorChartCtrl.1 value=\"IBM\"")) << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=chart event=OnSymbolChanged value=\"IBM\"")) << host.Output();
  const int pictures = ControlPictures(shots, "chart");
  ASSERT_GE(pictures, 1) << host.Output();
  KeepLastPicture(shots, "chart", pictures, "zorhost_control_chart");
}

// A chart given an interval shows it once its toolbar's button is clicked:
// the chart tells the host of the interval of its bars.
TEST_F(AgainstZorsimHistory, ShowsTheChartAtTheIntervalGiven) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "chart:IBM:5 min", "--snapshots", shots, "--seconds", "4"}),
                  InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=chart progid=Ravelin.ZorChartCtrl.1 value=\"IBM\" interval=5min"))
      << host.Output();
  EXPECT_TRUE(host.Saw("ControlEvent control=chart event=OnIntervalChanged value=\"Interval: 5 Minutes - Default\""))
      << host.Output();
  const int pictures = ControlPictures(shots, "chart");
  ASSERT_GE(pictures, 1) << host.Output();
  EXPECT_LE(pictures, 5) << "at most one picture a second";
  KeepLastPicture(shots, "chart", pictures, "zorhost_control_chart_5min");
}

// The property pages of a quick quote, opened by its Properties verb once
// it shows: the frame is pictured and, headless, cancelled.
// --state keeps the controls' properties between runs: the second run,
// given no symbol or account, shows what the first one showed (the account
// once the logon brings it); a file that is not ours is named, the controls
// start new and the file is written again whole at exit.
TEST_F(AgainstZorsim, TheControlsComeBackFromTheirStateFile) {
  const std::string state = dir / "state.xml";
  const std::string file = "file=\"" + state + "\"";
  {
    Subprocess host(Login("secret", {"--state", state, "--control", "qq:IBM", "--control",
                                     "balances:DEMO;01;C100;A1001", "--seconds", "3"}),
                    InWork());
    EXPECT_EQ(host.Finish(), 0) << host.Output();
    EXPECT_TRUE(host.Saw("StateLoaded " + file + " controls=0")) << host.Output();
    EXPECT_TRUE(host.Saw("StateSaved " + file + " controls=2")) << host.Output();
  }
  std::stringstream saved;
  saved << std::ifstream(state).rdbuf();
  EXPECT_NE(saved.str().find(R"(<Property name="Symbol" value="IBM" />)"), std::string::npos) << saved.str();
  EXPECT_FALSE(std::filesystem::exists(state + ".tmp"));
  {
    Subprocess host(Login("secret", {"--state", state, "--control", "quickquote", "--control", "balances",
                                     "--seconds", "4"}),
                    InWork());
    EXPECT_EQ(host.Finish(), 0) << host.Output();
    EXPECT_TRUE(host.Saw("StateLoaded " + file + " controls=2")) << host.Output();
    EXPECT_TRUE(host.Saw("ControlEvent control=quickquote event=OnSymbolChanged value=\"IBM\"")) << host.Output();
    EXPECT_TRUE(host.Saw("ControlEvent control=balances event=OnAccountChanged value=\"DEMO;01;C100;A1001\""))
        << host.Output();
    EXPECT_TRUE(host.Saw("StateSaved " + file + " controls=2")) << host.Output();
  }
  std::stringstream again;
  again << std::ifstream(state).rdbuf();
  EXPECT_EQ(again.str(), saved.str()) << "the same properties saved again";

  std::ofstream(state) << "<ZorHostState><Control name=\"qq\"><Property name=";
  Subprocess host(Login("secret", {"--state", state, "--control", "qq", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("StateUnreadable " + file + " reason=")) << host.Output();
  EXPECT_TRUE(host.Saw("ControlShown control=qq progid=Ravelin.ZorQQCtrl.1")) << host.Output();
  EXPECT_FALSE(host.Saw("OnSymbolChanged")) << host.Output();
  EXPECT_TRUE(host.Saw("StateSaved " + file + " controls=1")) << host.Output();
  std::stringstream fresh;
  fresh << std::ifstream(state).rdbuf();
  EXPECT_NE(fresh.str().find("<ZorHostState>"), std::string::npos) << fresh.str();
}

TEST_F(AgainstZorsim, OpensTheQuickQuotesPropertyPagesAndPicturesThem) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--control", "qq:IBM", "--properties", "--snapshots", shots, "--seconds", "1"}),
                  InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("PropertiesClosed control=qq")) << host.Output();
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    if (std::regex_match(entry.path().filename().string(), std::regex("[0-9]{3}-.*_Properties\\.png")))
      picture = entry.path();
  ASSERT_FALSE(picture.empty()) << host.Output();
  std::filesystem::create_directories(SnapshotFolder());
  std::filesystem::copy_file(picture, SnapshotFolder() + "/zorhost_control_properties.png",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(AgainstZorsim, AWrongPasswordIsAFailedLogin) {
  Subprocess host(Login("wrong", {"--seconds", "30"}), InWork());
  EXPECT_EQ(host.Finish(), 3) << host.Output();
  EXPECT_TRUE(host.Saw("OnLogonDeny reason=")) << host.Output();
  EXPECT_TRUE(host.Saw("zorhost: the login failed")) << host.Output();
  EXPECT_FALSE(host.Saw("OnLogonSucceed")) << host.Output();
}

TEST_F(Zorhost, WithoutTheRegisteredModuleActivationFailsClearly) {
  Subprocess host(Host({"--user", "demo", "--password", "secret"}), InWork());
  EXPECT_EQ(host.Finish(), 1) << host.Output();
  EXPECT_TRUE(host.Saw("zorhost: cannot activate ZorComMgr: 0x80040154 (the class is not registered")) << host.Output();
}

TEST_F(Zorhost, RefusesBadArguments) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "0"}, "--seconds must be a whole number of at least 1"},
      {{"--seconds", "5s"}, "--seconds must be a whole number of at least 1"},
      {{"--time-scale", "1001"}, "--time-scale must be a whole number from 1 to 1000"},
      {{"--perms", "127.0.0.1:0"}, "--perms: the port must be a number from 1 to 65535"},
      {{"--perms", "127.0.0.1:65536"}, "--perms: the port must be a number from 1 to 65535"},
      {{"--perms", ":5030"}, "--perms needs an address"},
      {{"--perms", "a;b"}, "--perms takes one address, not a list"},
      {{"--user", ""}, "--user must not be empty"},
      {{"--order", "buy 0 IBM"}, "--order \"buy 0 IBM\": the quantity: '0' is not a whole number above 0"},
      {{"--order", "cancel 4"}, "--order \"cancel 4\": use --cancel or --replace to change an order"},
      {{"--cancel", "4 5"}, "--cancel \"4 5\": '5': a cancel takes only the order"},
      {{"--replace", "last"}, "--replace \"last\": a replace needs quantity, price or stop"},
      {{"--bars", "IBM"}, "--bars IBM: give SYMBOL:INTERVAL[:PERIOD]"},
      {{"--bars", "IBM:fortnight"}, "--bars IBM:fortnight: the interval is tick, minute, hour, day, week or month"},
      {{"--bars", "IBM:minute:0"}, "--bars IBM:minute:0: the period is a whole number from 1 to 999"},
      {{"--bars", "IBM:hour:1000"}, "--bars IBM:hour:1000: the period is a whole number from 1 to 999"},
      {{"--bars", "IBM:tick:5"}, "--bars IBM:tick:5: tick bars have no period"},
      {{"--bars", ":day"}, "--bars :day: a symbol has no spaces and is not empty"},
      {{"--control", "ticker:IBM"}, "--control ticker:IBM: no control \"ticker\" (give quickquote (or qq), balances, fx, chart)"},
      {{"--control", "chart:IBM:2min"},
       "--control chart:IBM:2min: no interval \"2min\" (give tick, 1min, 5min, 15min, 30min, 1hour, 4hours, 1day, "
       "1week or 1month)"},
      {{"--control", "chart:IBM:"}, "--control chart:IBM:: no interval \"\" (give tick, 1min,"},
      {{"--control", "chart::1day"}, "--control chart::1day: an interval needs a symbol (chart:SYMBOL:INTERVAL)"},
      {{"--properties"}, "--properties needs a --control"},
      {{"--state", ""}, "--state needs a file"},
      {{"--state", "state.xml"}, "--state needs a --control"},
      {{"--prefs-sheet", "fonts"}, "--prefs-sheet \"fonts\": the page is a name (general, l2, orderentry, ...) or 0-13"},
      {{"--prefs-sheet", "14"}, "--prefs-sheet \"14\": the page is a name (general, l2, orderentry, ...) or 0-13"},
      {{"--hotkey", "0"}, "--hotkey 0: a key code is a whole number from 1 to 0xFFFFFFFF"},
      {{"--hotkey", "0x"}, "--hotkey 0x: a key code is a whole number from 1 to 0xFFFFFFFF"},
      {{"--hotkey", "0x100000000"}, "--hotkey 0x100000000: a key code is a whole number from 1 to 0xFFFFFFFF"},
      {{"--hotkey", "F1"}, "--hotkey F1: a key code is a whole number from 1 to 0xFFFFFFFF"},
      {{"--account", "A;B;C"}, "--account A;B;C: give BANK;BRANCH;CUSTOMER;ACCOUNT"},
      {{"--symbol", ""}, "--symbol : a symbol has no spaces and is not empty"},
      // No terminal to ask on (stdin is /dev/null), no screen: what is missing is named.
      {{"--user", "demo"}, "no password: give --user and --password, or run on a terminal to be asked"},
      {{"--password", "x"}, "no user name: give --user and --password"},
      {{"--seconds", "1"}, "no user name and password: give --user and --password"},
  };
  for (const auto& [args, message] : cases) {
    Subprocess host(Host(args), InWork());
    EXPECT_EQ(host.Finish(), 2) << args[0];
    EXPECT_TRUE(host.Saw("zorhost: " + message)) << host.Output();
  }
  Subprocess keyless(Host({"--user", "demo", "--password", "x", "--key-file", "/nonexistent/key"}), InWork());
  EXPECT_EQ(keyless.Finish(), 1);
  EXPECT_TRUE(keyless.Saw("zorhost: key file /nonexistent/key does not exist")) << keyless.Output();
}

// The group manager after the login, on the session module's queue thread.
TEST_F(AgainstZorsim, TheGroupManagerOpensAfterTheLoginAndIsPictured) {
  const std::string shots = dir / "shots";
  Subprocess host(Login("secret", {"--snapshots", shots, "--groups", "--seconds", "1"}), InWork());
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  EXPECT_TRUE(host.Saw("GroupManagerShown")) << host.Output();
  bool pictured = false;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    pictured = pictured || std::regex_match(entry.path().filename().string(), std::regex("[0-9]{3}-MAT_Group_Manager\\.png"));
  EXPECT_TRUE(pictured) << host.Output();
}

}  // namespace
}  // namespace zortest
