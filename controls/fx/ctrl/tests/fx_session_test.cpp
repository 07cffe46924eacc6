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
#include <zortest/in_place_control.h>
#include <zortest/pump_until.h>
#include <zortest/served_session.h>
#include <zortest/snapshot.h>

namespace fxsessiontest {
namespace {

using namespace testservers;
using std::chrono::milliseconds;
constexpr milliseconds kWait{15000};
constexpr int kPlaceId = 1006;  // the order entry's Place button

// The control lives on the test's own thread, so waiting has to keep its messages moving. False
// means the condition did not come true within kWait.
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

// The session part supplies the servers and the client, the in-place part the control as ctrl.
class FXSession : public ::testing::Test,
                  protected zortest::ServedSession,
                  protected zortest::InPlaceControl<CZorFXCtrl> {
 protected:
  // Built from the servers inwards: feed and quotes, order server, client and preferences, logon,
  // and the control last, so that it starts on a live session.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(zortest::Register("libZorSmOE.so"));
    ASSERT_NO_FATAL_FAILURE(StartFeed());
    feed->setQuote(Quote("EUR/USD", 1.23456, 1.23476));
    feed->setQuote(Quote("USD/JPY", 110.123, 110.145));
    ASSERT_NO_FATAL_FAILURE(ConnectQuotes());
    OrderAccount a;
    // These four parts make the key "1;2;3;4" that the control is given below; the two must match.
    a.bank = "1", a.branch = "2", a.customer = "3", a.account = "4";
    a.acctType = 2;
    a.currency = "USD";
    a.permissions = 1 | 16;  // equities and forex
    OrderPolicy policy;
    // Orders are filled in full without a further step by the test, and the resulting position is
    // reported back for the tile to show.
    policy.fill = AutoFill::Full;
    policy.reportPositions = true;
    ASSERT_NO_FATAL_FAILURE(StartOrders({a}, policy));
    // Fills take their price from the same feed the tile shows, which is why the position can be
    // checked against the quoted ask.
    orders->desk().setPriceSource(quoteFeedPrices(*feed));

    ASSERT_NO_FATAL_FAILURE(MakeClient());
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)},       {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXBidAsk, RGB(200, 200, 200)}, {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXPips, RGB(0, 255, 255)},     {colorFXPosition, RGB(255, 128, 0)},
                      {colorFXBackground, RGB(0, 0, 40)}};
    prefs->fxBoardOrder = {"Majors"};
    prefs->fxBoards = {{"Majors", "EUR/USD,USD/JPY,"}};
    // The route expected on the placed order further down.
    prefs->orderRoutes["FX"] = "ISLD";
    Share();
    ASSERT_NO_FATAL_FAILURE(Connect(1));

    window = std::make_unique<zortest::ControlHost>();
    ShowWindow(window->hwnd, SW_SHOW);
    MoveWindow(window->hwnd, 0, 0, 660, 320, TRUE);
    ASSERT_EQ(InPlaceControl::Make(window->hwnd, RECT{0, 0, 640, 300}), S_OK);
    ASSERT_EQ(ctrl->put_AccountSemiDelimited(CComBSTR("1;2;3;4")), S_OK);
    zorui::Pump();
  }
  // The control ends while its window and session still exist, then the window goes, and the
  // session closes last.
  void TearDown() override {
    End();
    window.reset();
    Close();
  }
  CFXView* Board() const { return ctrl ? dynamic_cast<CFXView*>(ctrl->GetActiveView()) : nullptr; }
  CFXFrame* Frame() const { return ctrl ? dynamic_cast<CFXFrame*>(ctrl->GetFrame()) : nullptr; }

  zortest::BoxRecorder boxes;
  std::unique_ptr<zortest::ControlHost> window;
};

TEST_F(FXSession, AnAskClickedAndPlacedBecomesThePositionOnItsTile) {
  CFXView* board = Board();
  CFXFrame* frame = Frame();
  ASSERT_TRUE(board && frame && frame->GetOeView());
  CFXDocument* doc = board->GetFXDocument();
  ASSERT_EQ(doc->GetCount(), 2);
  CFXItem* tile = doc->GetItemAt(0);
  ASSERT_EQ(tile->m_strSymbol, "EUR/USD");
  // Compared exactly: the ask must arrive as the very value put into the feed. Clicking before it
  // came would leave the ticket without the expected price.
  ASSERT_TRUE(PumpUntil([&] { return tile->m_dAsk == 1.23476; })) << "no quote reached the tile";
  EXPECT_STREQ(tile->m_szPosition, "Pos: [none]");

  const CRect& r = tile->m_rect;
  // A point 10 in from the tile's right edge and 20 up from its bottom, which falls on the ask.
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, CPoint(r.right - 10, r.bottom - 20)));
  COeView* ticket = frame->GetOeView();
  CComPtr<IDispatch> dispatch;
  // Assigning to the raw member takes over the returned reference without adding another.
  dispatch.p = ticket->GetOEDispatch();
  CComQIPtr<_DZorSmOE> oe(dispatch.p);
  ASSERT_TRUE(oe);
  CComBSTR symbol;
  double price = 0;
  ASSERT_EQ(oe->get_Symbol(&symbol), S_OK);
  ASSERT_EQ(oe->get_Price(&price), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(symbol), "EUR/USD");
  EXPECT_DOUBLE_EQ(price, 1.23476);
  HWND place = zorui::Find(ticket->GetOEWindow(), kPlaceId);
  ASSERT_TRUE(zorui::Click(place));
  // The streamed text is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

  // Waits for any change of the text, so that a wrong position fails the exact check below instead
  // of running into the timeout.
  ASSERT_TRUE(PumpUntil([&] { return std::string(tile->m_szPosition) != "Pos: [none]"; }))
      << orders->summary();
  const std::vector<DeskOrder> placed = orders->desk().orders();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].symbol, "EUR/USD");
  EXPECT_EQ(placed[0].side, "1");
  EXPECT_EQ(placed[0].type, "2");
  EXPECT_EQ(placed[0].route, "ISLD");
  // The test never enters a quantity; 10000 is what the order entry supplied by itself.
  EXPECT_EQ(placed[0].quantity, 10000);
  EXPECT_EQ(placed[0].filled, 10000);
  EXPECT_EQ(std::string(tile->m_szPosition).find("Pos:"), 0u) << tile->m_szPosition;
  // The full 10000 at 1.23476, the ask that was clicked.
  EXPECT_STREQ(tile->m_szPosition, "Pos: 10000/1@1.23476");
  // The fill must reach only the tile of its own symbol.
  EXPECT_STREQ(doc->GetItemAt(1)->m_szPosition, "Pos: [none]");
  EXPECT_TRUE(zortest::Snapshot(window->hwnd, "fx_session_filled"));
}

}  // namespace
}  // namespace fxsessiontest

// The module's ATL start belongs to the module file, which the test program
// does not link: the control is made here directly.
BOOL InitATL() { return TRUE; }
void TermATL() {}
