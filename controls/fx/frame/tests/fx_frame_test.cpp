// The forex frame: the board's and the order entry's rows for client
// heights either side of what the order entry needs, and the order ticket
// under the board: a click on a tile's bid or ask loads the pair, side and
// price, a click on its symbol line the pair only, and the account is set
// only when it changes. Pictured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CFXFrame.h"
#include "CFXView.h"
#include "FXFrameLayout.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_positions.h>
#include <zortest/fake_settings.h>
#include <zortest/snapshot.h>

namespace fxframetest {
namespace {

using zortest::QuoteRecordFor;

TEST(FXFrameLayout, TheBoardKeepsTwelvePixelsAtLeast) {
  struct Case {
    int client, caption, oe;
    int board, orderEntry;
  };
  for (const Case& c : std::vector<Case>{{400, 18, 56, 314, 68},
                                         {400, 0, 0, 388, 12},  // no height suggested yet: all but 12
                                         {100, 18, 56, 14, 68},
                                         {98, 18, 56, 12, 68},
                                         {60, 18, 56, 12, 68},  // too short: the board still 12
                                         {0, 18, 56, 0, 0}}) {
    const FXFrameRows rows = FXLayoutRows(c.client, c.caption, c.oe);
    EXPECT_EQ(rows.board, c.board) << c.client << " " << c.oe;
    EXPECT_EQ(rows.orderEntry, c.orderEntry) << c.client << " " << c.oe;
  }
}

class FXFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)}, {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXPips, RGB(0, 255, 255)}, {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXBidAsk, RGB(200, 200, 200)}, {colorFXBackground, RGB(0, 0, 40)}};
    shared.m_spPrefs = prefs;
    shared.m_spPrefsPriv = static_cast<IZorPrefsPriv*>(prefs);
    shared.m_spQuotes = &quotes;
    ASSERT_EQ(CComObject<zortest::CFakeOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    shared.m_spOrderClient = static_cast<IZorOrderClient*>(client);
    CActiveXDocControl::tsm_ComPtrs = &shared;
    doc = std::make_unique<CFXDocument>();
    for (const char* s : {"EUR/USD", "USD/JPY"}) doc->AddSymbol(s);
    QuoteRecordFor q("EUR/USD");
    q->dBid = 1.23456, q->dAsk = 1.23476;
    doc->GetNotify()->OnQuoteData(q.get());
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "FXFrameTestTop";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    ASSERT_TRUE(top.CreateEx(0, "FXFrameTestTop", "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 300), nullptr, 0));
    frame = new CFXFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(&top, CRect(0, 0, 640, 300)));
    board = new CFXView;
    board->SetDocument(doc.get());
    ASSERT_TRUE(board->Create(frame, CRect(0, 0, 640, 300), 0xE900));
    frame->SetActiveView(board);
    frame->RecalcLayout();
    board->OnInitialUpdate();
  }
  void TearDown() override {
    if (top.m_hWnd) top.DestroyWindow();
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    shared.m_spPrefs.Release();
    shared.m_spPrefsPriv.Release();
    shared.m_spQuotes.Release();
    shared.m_spOrderClient.Release();
    if (client) client->Release();
    if (prefs) prefs->Release();
  }
  CPoint In(int tile, bool ask, bool symbolLine = false) const {
    const CRect& r = doc->GetItemAt(tile)->m_rect;
    return CPoint(ask ? r.right - 10 : r.left + 10, symbolLine ? r.top + 4 : r.bottom - 20);
  }

  zortest::BoxRecorder boxes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeOrderClient>* client = nullptr;
  zortest::RecordingQuotes quotes;
  CSharedCOMPtrs shared;
  std::unique_ptr<CFXDocument> doc;
  CWnd top;
  CFXFrame* frame = nullptr;
  CFXView* board = nullptr;
};

TEST_F(FXFrame, TheTicketFollowsTheClickedSideOfATile) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe);
  EXPECT_EQ(frame->GetOEHeight(), COeView::kSuggestedHeight);
  CRect r;
  oe->GetWindowRect(&r);
  EXPECT_EQ(r.Height(), COeView::kSuggestedHeight + 12);
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, true)));
  EXPECT_EQ(oe->GetSymbol(), "EUR/USD");
  EXPECT_EQ(oe->GetSide(), "Buy");
  EXPECT_DOUBLE_EQ(oe->GetPrice(), 1.23476);
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, false)));
  EXPECT_EQ(oe->GetSide(), "Sell");
  EXPECT_DOUBLE_EQ(oe->GetPrice(), 1.23456);
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_frame"));
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(1, true, true)));  // the symbol line: the pair only
  EXPECT_EQ(oe->GetSymbol(), "USD/JPY");
  EXPECT_DOUBLE_EQ(oe->GetPrice(), 1.23456);
}

TEST_F(FXFrame, TheAccountIsSetOnlyWhenItChanges) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe);
  zortest::FakeTradingAccount account;
  doc->SetAccount(&account, nullptr);
  QuoteRecordFor q("EUR/USD");
  q->dBid = 1.2, q->dAsk = 1.3;
  for (int i = 0; i < 3; ++i) doc->GetNotify()->OnQuoteData(q.get());
  EXPECT_EQ(oe->GetAccountShown(), &account);
  EXPECT_EQ(oe->AccountSets(), 1);
  doc->SetAccount(nullptr, nullptr);
  doc->GetNotify()->OnQuoteData(q.get());
  EXPECT_EQ(oe->GetAccountShown(), nullptr);
  EXPECT_EQ(oe->AccountSets(), 2);
}

TEST_F(FXFrame, PlaceSendsTheTicketsOrderOrSaysWhyNot) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe && oe->PlaceButton());
  client->acceptSubmits = true;
  ASSERT_TRUE(zorui::Click(oe->PlaceButton()));  // nothing clicked on the board yet
  EXPECT_EQ(oe->LastResult(), "Click a bid or an ask on the board first.");
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, true)));
  ASSERT_TRUE(zorui::Click(oe->PlaceButton()));
  EXPECT_EQ(oe->LastResult(), "Select an account first.");
  zortest::FakeTradingAccount account;
  doc->SetAccount(&account, nullptr);
  ASSERT_TRUE(zorui::Click(oe->PlaceButton()));
  EXPECT_EQ(oe->LastResult(), "No route for forex orders.");
  prefs->orderRoutes["FX"] = "DEMO";
  ASSERT_TRUE(zorui::Click(oe->PlaceButton()));
  EXPECT_EQ(oe->LastResult(), "T1");
  EXPECT_EQ(client->submits, (std::vector<std::string>{"10000 10000 EUR/USD 1.23476 10010 10030 DEMO"}));
  EXPECT_EQ(boxes.Texts().size(), 3u);  // one box for each refusal
  doc->SetAccount(nullptr, nullptr);
}

}  // namespace
}  // namespace fxframetest
