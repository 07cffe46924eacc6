// The Order Entry page after a login with the real order module against the
// test order server: the markets its routes trade, and for each market the
// order types, expirations and routes the market's rules and the routes'
// permissions give; a choice is written back on Finish.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "CPrefsPageOE.h"
#include "login_fixture.h"
#include "testservers/order_server.h"
#include "ui/driver.h"
#include "ui/propsheet.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zortest/snapshot.h"

namespace {

using namespace zortest;
using namespace testservers;

// Plays the user for modal windows: it installs itself as the window driver when made and removes
// itself when destroyed, so it has to live until the sheet has closed.
class SheetScript : public IZorWindowDriver {
 public:
  explicit SheetScript(std::function<void(HWND)> act) : m_act(std::move(act)) { ZorSetWindowDriver(this); }
  ~SheetScript() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    // Only a window that answers with a current page is a property sheet; any other modal window
    // is left without action.
    if (SendMessage(dialog, PSM_GETCURRENTPAGEHWND, 0, 0)) m_act(dialog);
  }

 private:
  std::function<void(HWND)> m_act;
};

// Looks on the current page only. Finish sits on the sheet itself, so the script finds that button
// from the sheet.
HWND PageItem(HWND sheet, int id) {
  return zorui::Find(reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), id);
}

// The combos show captions, so expected codes are translated through the same caption table before
// comparing.
std::vector<std::string> Captions(const std::vector<LONG>& codes) {
  std::vector<std::string> out;
  for (LONG code : codes) out.emplace_back(CMapFidToCaption::GetStaticMap()[code]);
  return out;
}

// Logs on to local test servers that grant one route, DEMO, then opens the sheet and reads each
// market's combos. The expected lists combine the page's market rules with the answers of the
// route itself, so the test holds the page to both.
TEST(OrderEntryWithOrderModule, EachMarketOffersWhatItsRulesAndTheRoutesAllow) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    // The inner block makes the hosts and COM pointers go away before CoUninitialize.
    LoginHost host({"127.0.0.1"}, {}, true);
    OrderServerOptions options;
    options.user = "alice";
    options.password = "secret";
    OrderServer orders(options);
    OrderScript script;
    script.afterLogon = {ordermsg::accountListEnd()};
    orders.setScripts({script});
    // Started before the permissions are built, because their acknowledgement carries this
    // server's port.
    orders.start();
    ConnectionScript perms;
    perms.acknowledgement = permmsg::acknowledgement("127.0.0.1", "127.0.0.1:" + std::to_string(orders.port()));
    perms.acknowledgement.set(permfid::TradePermissions, 0x1000000);  // the route DEMO
    // The names after the number are the four markets the combo is expected to list.
    perms.acknowledgement.set(permfid::RouteInfo,
                              "<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NYSE,AMEX,FX</DEMO></ZorRoutes></RouteInfo>");
    host.server.setScripts({perms});
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.Login());
    // The order connection may come up after Login has returned. The sheet must not open before
    // that, or it might find no routes.
    ASSERT_TRUE(host.sink->heard.WaitFor([&] { return host.Health(siOrders) == csLoggedOn; }, std::chrono::seconds(30)));

    // What the route itself answers, for the expected lists.
    CComPtr<IZorOrderClient> client;
    ASSERT_EQ(host.mgr->get_OrderClient(&client), S_OK);
    CComPtr<IZorRoutes> routes;
    ASSERT_EQ(client->get_Routes(&routes), S_OK);
    CComPtr<IZorRoute> demo;
    ASSERT_EQ(routes->Find(CComBSTR("DEMO"), &demo), S_OK);
    ASSERT_TRUE(demo);
    const auto orderType = [&](LONG code) { return RouteAllowsOrderType(demo, code); };
    const auto tif = [&](LONG code) { return RouteAllowsTif(demo, code); };

    struct Seen {
      std::vector<std::string> types, expirations, routes, closing;
    };
    std::vector<std::string> markets;
    int firstSelection = -1;
    std::map<std::string, Seen> seen;
    // Starts as true, as firstSelection starts at -1, so the checks below fail if the script did
    // not run.
    bool sliderEnabled = true;
    CComPtr<IZorPrefs> prefs = host.Prefs();
    // Captures the locals above by reference and runs inside ShowPropertySheet, so they are filled
    // in once that call returns.
    SheetScript sheetScript([&](HWND sheet) {
      HWND market = PageItem(sheet, 350);
      markets = zorui::State(market).items;
      firstSelection = zorui::State(market).selection;
      sliderEnabled = zorui::State(PageItem(sheet, 368)).enabled;
      for (size_t i = 0; i < markets.size(); ++i) {
        // The other combos depend on the selected market, so they are read again after each
        // selection.
        ASSERT_TRUE(zorui::Select(market, static_cast<int>(i)));
        seen[markets[i]] = Seen{zorui::State(PageItem(sheet, 253)).items, zorui::State(PageItem(sheet, 252)).items,
                                zorui::State(PageItem(sheet, 256)).items, zorui::State(PageItem(sheet, 254)).items};
      }
      // NYSE's order type becomes market, its expiration the last offered.
      const auto nyse = std::find(markets.begin(), markets.end(), "NYSE");
      // A failed assertion here leaves just the lambda, before Finish is clicked.
      ASSERT_NE(nyse, markets.end());
      zorui::Select(market, static_cast<int>(nyse - markets.begin()));
      const std::vector<std::string> types = zorui::State(PageItem(sheet, 253)).items;
      // Found by caption, because its position depends on which codes the market and the route let
      // through.
      const auto marketType = std::find(types.begin(), types.end(), CMapFidToCaption::GetStaticMap()[10031]);
      ASSERT_NE(marketType, types.end());
      zorui::Select(PageItem(sheet, 253), static_cast<int>(marketType - types.begin()));
      EXPECT_TRUE(Snapshot(sheet, "prefs-order-entry-routes", {368}));
      zorui::Click(zorui::Find(sheet, ID_WIZFINISH));
    });
    ASSERT_EQ(prefs->ShowPropertySheet(prefsOrderEntry), S_OK);

    // Ordered by display name without regard to case: Forex comes second although its key is FX,
    // and a bytewise sort would put NYSE before Nasdaq.
    EXPECT_EQ(markets, (std::vector<std::string>{"AMEX", "Forex", "Nasdaq", "NYSE"})) << "the markets DEMO trades";
    ASSERT_GE(firstSelection, 0);
    EXPECT_EQ(markets[static_cast<size_t>(firstSelection)], "Nasdaq");
    EXPECT_FALSE(sliderEnabled) << "no house route among the user's routes";
    const std::map<std::string, std::string> keys{{"AMEX", "AMEX"}, {"Forex", "FX"}, {"Nasdaq", "NAS"}, {"NYSE", "NYSE"}};
    for (const auto& [name, s] : seen) {
      SCOPED_TRACE(name);
      // The rules take keys, not display names; at() throws on a market missing from the table.
      const std::string key = keys.at(name);
      EXPECT_EQ(s.types, Captions(CPrefsPageOE::OrderTypesFor(key, orderType)));
      EXPECT_EQ(s.expirations, Captions(CPrefsPageOE::ExpirationsFor(key, tif)));
      EXPECT_EQ(s.routes, (std::vector<std::string>{"DEMO"}));
      EXPECT_EQ(s.closing, (std::vector<std::string>{"DEMO"}));
    }
    EXPECT_EQ(seen["Forex"].expirations, Captions(CPrefsPageOE::ExpirationsFor("FX", tif))) << "no Day for Forex";

    // Finish wrote NYSE's new order type into the market defaults.
    LONG type = 0;
    // Read through the preferences interface, which shows that the choice reached the stored
    // defaults and not just the page.
    ASSERT_EQ(prefs->get_OrderType(CComBSTR("NYSE"), &type), S_OK);
    EXPECT_EQ(type, 10031);

    // Released by hand while the host is still running; left to their destructors, these pointers
    // would be let go after Stop.
    demo.Release();
    routes.Release();
    client.Release();
    prefs.Release();
    host.Stop();
    orders.stop();
  }
  CoUninitialize();
}

}  // namespace
