// The forex board in a live session: the control in the process on the real
// order client and quote server, logged on to the test servers over
// loopback. A click on a tile's ask fills the order ticket, Place sends the
// order, the test order server fills it at the feed's ask, and the tile
// shows the position. Pictured.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "CFXFrame.h"
#include "CFXView.h"
#include "CZorFXCtrl.h"
#include "com/atlbstr.h"
#include "com/atlcom.h"
#include "testservers/order_server.h"
#include "testservers/quote_feed.h"
#include "ui/driver.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CSymbolData.h"
#include <zortest/box_recorder.h>
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_settings.h>
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>

namespace fxsessiontest {
namespace {

using namespace testservers;
using std::chrono::milliseconds;
constexpr milliseconds kWait{15000};

bool PumpUntil(const std::function<bool()>& done) { return zortest::PumpUntil(done, kWait, milliseconds(5)); }

QuoteRecord Quote(const std::string& symbol, double bid, double ask) {
  QuoteRecord q;
  q.symbol = symbol;
  q.bid = bid;
  q.ask = ask;
  q.last = bid;
  q.volume = 1000;
  return q;
}

class FXSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    CSymbolData::GetStaticInstance().Reset();
    ASSERT_TRUE(zortest::Register("libZorOrders.so"));
    ASSERT_TRUE(zortest::Register("libZorQuote.so"));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    apartment = true;

    feed = zortest::StartDemoFeed();
    feed->setQuote(Quote("EUR/USD", 1.23456, 1.23476));
    feed->setQuote(Quote("USD/JPY", 110.123, 110.145));
    ASSERT_TRUE(zortest::ConnectQuotesToFeed(*feed, quotes, kWait));
    orders = std::make_unique<OrderServer>(OrderServerOptions{});
    OrderScript script;
    OrderAccount a;
    a.bank = "1", a.branch = "2", a.customer = "3", a.account = "4";
    a.acctType = 2;
    a.currency = "USD";
    a.permissions = 1 | 16;  // equities and forex
    script.accounts = {a};
    orders->setScripts({script});
    orders->start();
    OrderPolicy policy;
    policy.fill = AutoFill::Full;
    policy.reportPositions = true;
    orders->desk().setPolicy(policy);
    orders->desk().setPriceSource(quoteFeedPrices(*feed));

    ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
    CComQIPtr<IZorOrderClientPriv> priv(client.p);
    ASSERT_TRUE(priv);
    client->put_SilentMode(VARIANT_TRUE);
    ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(("127.0.0.1:" + std::to_string(orders->port())).c_str())), S_OK);
    ASSERT_EQ(priv->put_UserName(CComBSTR(kOrderTestUser)), S_OK);
    ASSERT_EQ(priv->put_Password(CComBSTR(kOrderTestPassword)), S_OK);
    ASSERT_EQ(priv->Init(CComBSTR(kOrderTestTarget), 0, 0, 0x200000), S_OK);
    ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);

    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)},       {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXBidAsk, RGB(200, 200, 200)}, {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXPips, RGB(0, 255, 255)},     {colorFXPosition, RGB(255, 128, 0)},
                      {colorFXBackground, RGB(0, 0, 40)}};
    prefs->fxBoardOrder = {"Majors"};
    prefs->fxBoards = {{"Majors", "EUR/USD,USD/JPY,"}};
    prefs->orderRoutes["FX"] = "ISLD";
    ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
    mgr->AddRef();
    mgr->orderClient = client;
    mgr->prefs = prefs;
    mgr->quotes = quotes;
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    sharedHeld = true;
    shared->m_spComMgr = mgr;
    shared->Fill();

    ASSERT_EQ(client->Connect(), S_OK);
    CComPtr<IZorAccounts> all;
    ASSERT_EQ(client->get_Accounts(&all), S_OK);
    ASSERT_TRUE(PumpUntil([&] {
      CComPtr<IZorAccount> first;
      enumAcctState state = asUnloaded;
      return SUCCEEDED(all->get_Item(0, &first)) && first && SUCCEEDED(first->get_State(&state)) && state == asLoaded;
    })) << orders->summary();

    window = std::make_unique<zortest::ControlHost>();
    ShowWindow(window->hwnd, SW_SHOW);
    MoveWindow(window->hwnd, 0, 0, 660, 320, TRUE);
    ASSERT_EQ(CComObject<CZorFXCtrl>::CreateInstance(&ctrl), S_OK);
    ctrl->AddRef();
    RECT rect{0, 0, 640, 300};
    ASSERT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, window->hwnd, &rect), S_OK);
    ASSERT_EQ(ctrl->put_AccountSemiDelimited(CComBSTR("1;2;3;4")), S_OK);
    zorui::Pump();
  }
  void TearDown() override {
    if (ctrl) {
      ctrl->InPlaceDeactivate();
      ctrl->Release();
      zorui::Pump();
    }
    window.reset();
    if (client) client->Disconnect();
    if (sharedHeld) CSharedCOMPtrs::ReleaseThread();
    if (mgr) mgr->Release();
    if (prefs) prefs->Release();
    client.Release();
    if (quotes) quotes->Disconnect();
    quotes.Release();
    if (orders) orders->stop();
    if (feed) feed->stop();
    if (apartment) CoUninitialize();
    CSymbolData::GetStaticInstance().Reset();
  }
  CFXView* Board() const { return ctrl ? dynamic_cast<CFXView*>(ctrl->GetActiveView()) : nullptr; }
  CFXFrame* Frame() const { return ctrl ? dynamic_cast<CFXFrame*>(ctrl->GetFrame()) : nullptr; }

  zortest::TempDir dir;
  zortest::BoxRecorder boxes;
  std::unique_ptr<QuoteFeed> feed;
  std::unique_ptr<OrderServer> orders;
  CComPtr<IZorOrderClient> client;
  CComPtr<IZorQuotes> quotes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeComMgr>* mgr = nullptr;
  std::unique_ptr<zortest::ControlHost> window;
  CComObject<CZorFXCtrl>* ctrl = nullptr;
  bool apartment = false, sharedHeld = false;
};

TEST_F(FXSession, AnAskClickedAndPlacedBecomesThePositionOnItsTile) {
  CFXView* board = Board();
  CFXFrame* frame = Frame();
  ASSERT_TRUE(board && frame && frame->GetOeView());
  CFXDocument* doc = board->GetFXDocument();
  ASSERT_EQ(doc->GetCount(), 2);
  CFXItem* tile = doc->GetItemAt(0);
  ASSERT_EQ(tile->m_strSymbol, "EUR/USD");
  ASSERT_TRUE(PumpUntil([&] { return tile->m_dAsk == 1.23476; })) << "no quote reached the tile";
  EXPECT_STREQ(tile->m_szPosition, "Pos: [none]");

  const CRect& r = tile->m_rect;
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, CPoint(r.right - 10, r.bottom - 20)));
  COeView* ticket = frame->GetOeView();
  EXPECT_EQ(ticket->GetSymbol(), "EUR/USD");
  EXPECT_EQ(ticket->GetSide(), "Buy");
  EXPECT_DOUBLE_EQ(ticket->GetPrice(), 1.23476);
  ASSERT_TRUE(zorui::Click(ticket->PlaceButton()));
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

  ASSERT_TRUE(PumpUntil([&] { return std::string(tile->m_szPosition) != "Pos: [none]"; }))
      << orders->summary();
  const std::vector<DeskOrder> placed = orders->desk().orders();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].symbol, "EUR/USD");
  EXPECT_EQ(placed[0].side, "1");
  EXPECT_EQ(placed[0].type, "2");
  EXPECT_EQ(placed[0].route, "ISLD");
  EXPECT_EQ(placed[0].quantity, 10000);
  EXPECT_EQ(placed[0].filled, 10000);
  EXPECT_EQ(std::string(tile->m_szPosition).find("Pos:"), 0u) << tile->m_szPosition;
  EXPECT_NE(std::string(tile->m_szPosition).find("10000"), std::string::npos) << tile->m_szPosition;
  EXPECT_STREQ(doc->GetItemAt(1)->m_szPosition, "Pos: [none]");
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "fx_session_filled"));
}

}  // namespace
}  // namespace fxsessiontest

// The module's ATL start belongs to the module file, which the test program
// does not link: the control is made here directly.
BOOL InitATL() { return TRUE; }
void TermATL() {}
