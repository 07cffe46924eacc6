// The forex frame: the board's and the order entry's rows for client
// heights either side of what the order entry needs, the locked splitter,
// and the order-entry control under the board: a tile's bid or ask clicked
// loads the pair and the price, its symbol line the pair only, the keys
// the pair with the side last clicked; the accounts go both ways, set only
// when they differ; a size report moves the rows, one of height 0 does
// not; the ticket places its order or says why not. Without the control
// the board works on alone. Pictured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CFXFrame.h"
#include "CFXView.h"
#include "FXFrameLayout.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/box_recorder.h>
#include <zortest/control_host.h>
#include <zortest/fake_accounts.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_positions.h>
#include <zortest/fake_settings.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>

namespace fxframetest {
namespace {

using zortest::QuoteRecordFor;
constexpr int kSuggested = 46;  // the order entry's one line
constexpr int kGap = CSplitterWnd::kSplitterGap;
constexpr int kPlaceId = 1006, kStatusId = 1007, kAccountId = 1001;

// The board's document, counting the accounts the views set on it (the
// order entry's account events, through its view).
class CountingDocument : public CFXDocument {
 public:
  void SetAccount(IZorAccount* account, CView* sender) override {
    if (sender) ++fromViews;
    CFXDocument::SetAccount(account, sender);
  }
  int fromViews = 0;
};

// An account that counts the asks for its interface: one for each put of
// it on the order entry, one for each event of the order entry that hands
// it back to the board (comparing accounts asks only their identity).
class CountingAccount : public zortest::FakeAccount {
 public:
  using FakeAccount::FakeAccount;
  mutable int asks = 0;

 protected:
  bool Answers(REFIID riid) const override {
    if (riid == IID_IZorAccount) ++asks;
    return FakeAccount::Answers(riid);
  }
};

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
    if (WithOrderEntry()) {
      ASSERT_TRUE(zortest::Register("libZorSmOE.so"));
    }
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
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
    accounts.Add("B;R;C;1");
    accounts.Add("B;R;C;2");
    shared.m_spAccounts = &accounts;
    CActiveXDocControl::tsm_ComPtrs = &shared;
    doc = std::make_unique<CountingDocument>();
    for (const char* s : {"EUR/USD", "USD/JPY"}) doc->AddSymbol(s);
    QuoteRecordFor q("EUR/USD");
    q->dBid = 1.23456, q->dAsk = 1.23476;
    doc->GetNotify()->OnQuoteData(q.get());
    QuoteRecordFor j("USD/JPY");
    j->dBid = 110.123, j->dAsk = 110.145;
    doc->GetNotify()->OnQuoteData(j.get());
    MoveWindow(top.hwnd, 0, 0, 640, 300, TRUE);
    ShowWindow(top.hwnd, SW_SHOW);
    frame = new CFXFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(CWnd::FromHandle(top.hwnd), CRect(0, 0, 640, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    context.m_pCurrentFrame = frame;
    ASSERT_TRUE(frame->OnCreateClient(nullptr, &context));
    frame->RecalcLayout();
    frame->InitialUpdateFrame();
    frame->RecalcLayout();
    board = dynamic_cast<CFXView*>(frame->GetActiveView());
    ASSERT_TRUE(board);
  }
  void TearDown() override {
    if (IsWindow(top.hwnd)) DestroyWindow(top.hwnd);
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    shared.m_spPrefs.Release();
    shared.m_spPrefsPriv.Release();
    shared.m_spQuotes.Release();
    shared.m_spOrderClient.Release();
    shared.m_spAccounts.Release();
    if (client) client->Release();
    if (prefs) prefs->Release();
    CoUninitialize();
  }
  virtual bool WithOrderEntry() const { return true; }
  CPoint In(int tile, bool ask, bool symbolLine = false) const {
    const CRect& r = doc->GetItemAt(tile)->m_rect;
    return CPoint(ask ? r.right - 10 : r.left + 10, symbolLine ? r.top + 4 : r.bottom - 20);
  }
  CComQIPtr<_DZorSmOE> OE() const {
    CComPtr<IDispatch> dispatch;
    dispatch.p = frame->GetOeView() ? frame->GetOeView()->GetOEDispatch() : nullptr;
    return CComQIPtr<_DZorSmOE>(dispatch.p);
  }
  std::string Symbol() const {
    CComBSTR symbol;
    OE()->get_Symbol(&symbol);
    return ZorUtf8FromBstr(symbol);
  }
  double Price() const {
    double price = 0;
    OE()->get_Price(&price);
    return price;
  }
  int Height(CWnd* pane) const {
    CRect r;
    pane->GetWindowRect(&r);
    return r.Height();
  }
  HWND Item(int id) const { return zorui::Find(frame->GetOeView()->GetOEWindow(), id); }

  zortest::BoxRecorder boxes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeOrderClient>* client = nullptr;
  zortest::RecordingQuotes quotes;
  zortest::FakeAccounts accounts;
  CSharedCOMPtrs shared;
  std::unique_ptr<CountingDocument> doc;
  zortest::ControlHost top;
  CFXFrame* frame = nullptr;
  CFXView* board = nullptr;
};

TEST_F(FXFrame, TheLockedSplitterGivesTheOrderEntryItsSuggestedHeight) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe && oe->GetOEWindow());
  EXPECT_EQ(GetDlgCtrlID(oe->GetOEWindow()), 259);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(oe->GetOEWindow(), GWL_STYLE)), 0x50010000u);
  EXPECT_EQ(GetDlgCtrlID(frame->GetSplitter().m_hWnd), 0xE900);
  EXPECT_EQ(GetDlgCtrlID(board->m_hWnd), 0xE900);
  EXPECT_EQ(GetDlgCtrlID(oe->m_hWnd), 0xE910);
  EXPECT_EQ(frame->GetOEHeight(), kSuggested);
  EXPECT_EQ(Height(board), 300 - kSuggested - 12);
  EXPECT_EQ(Height(oe), kSuggested + 12 - kGap);
  CRect control;
  GetClientRect(oe->GetOEWindow(), &control);
  EXPECT_EQ(control.Height(), Height(oe));  // the control fills its view

  // Locked: dragging the bar moves nothing.
  const CPoint bar(300, Height(board) + kGap / 2);
  ASSERT_TRUE(zorui::Drag(frame->GetSplitter().m_hWnd, bar, CPoint(300, 100)));
  EXPECT_EQ(Height(board), 300 - kSuggested - 12);
  frame->GetSplitter().Lock(FALSE);  // a splitter a person may drag
  ASSERT_TRUE(zorui::Drag(frame->GetSplitter().m_hWnd, bar, CPoint(300, 100)));
  EXPECT_EQ(Height(board), 100 - kGap / 2);
  frame->GetSplitter().Lock();
  frame->RecalcLayout();
  EXPECT_EQ(Height(board), 300 - kSuggested - 12);

  // Too short for the order entry: the board keeps 12 pixels.
  frame->MoveWindow(0, 0, 640, 40);
  EXPECT_EQ(Height(board), 12);
  EXPECT_EQ(Height(oe), 40 - 12 - kGap);
  frame->MoveWindow(0, 0, 640, 300);
  EXPECT_EQ(Height(board), 300 - kSuggested - 12);
}

TEST_F(FXFrame, SizeReportsMoveTheRowsAndOneOfHeightZeroIsIgnored) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe);
  oe->OnSuggestedClientSizeChangedZorsmoectrl1(500, 0);
  EXPECT_EQ(frame->GetOEHeight(), kSuggested);
  EXPECT_EQ(Height(board), 300 - kSuggested - 12);
  oe->SetTemplate(1);  // two lines: the control reports its new height
  EXPECT_EQ(oe->GetTemplate(), 1);
  EXPECT_EQ(frame->GetOEHeight(), 88);
  EXPECT_EQ(Height(board), 300 - 88 - 12);
  EXPECT_EQ(Height(oe), 88 + 12 - kGap);
  EXPECT_TRUE(zortest::Snapshot(top.hwnd, "fx_frame_two_lines"));
}

TEST_F(FXFrame, ClicksAndKeysOnTheBoardFillTheOrderEntry) {
  ASSERT_TRUE(OE());
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, true)));
  EXPECT_EQ(Symbol(), "EUR/USD");
  EXPECT_DOUBLE_EQ(Price(), 1.23476);
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, false)));
  EXPECT_DOUBLE_EQ(Price(), 1.23456);
  EXPECT_TRUE(zortest::Snapshot(top.hwnd, "fx_frame"));
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(1, true, true)));  // the symbol line: the pair only
  EXPECT_EQ(Symbol(), "USD/JPY");
  EXPECT_DOUBLE_EQ(Price(), 1.23456);
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(1, true)));
  EXPECT_DOUBLE_EQ(Price(), 110.145);
  // The keys: the pair, and the price of the side last clicked on that tile.
  board->SetFocus();
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_EQ(Symbol(), "EUR/USD");
  EXPECT_DOUBLE_EQ(Price(), 1.23456);
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  EXPECT_EQ(Symbol(), "USD/JPY");
  EXPECT_DOUBLE_EQ(Price(), 110.145);
}

TEST_F(FXFrame, AccountsGoBothWaysAndAreSetOnlyWhenTheyDiffer) {
  CComQIPtr<_DZorSmOE> oe = OE();
  ASSERT_TRUE(oe);
  CountingAccount first("B;R;C;9");
  QuoteRecordFor q("EUR/USD");
  q->dBid = 1.2, q->dAsk = 1.3;
  auto quotesSetNothing = [&] {
    const int asks = first.asks, events = doc->fromViews;
    for (int i = 0; i < 3; ++i) doc->GetNotify()->OnQuoteData(q.get());  // each tells the views of a tile
    EXPECT_EQ(first.asks - asks, 0);
    EXPECT_EQ(doc->fromViews - events, 0);
  };
  auto shown = [&] {
    CComPtr<IDispatch> account;
    EXPECT_EQ(oe->get_Account(&account.p), S_OK);
    return account;
  };
  // The board's account is set on the order entry once; its event comes back once and sets nothing again.
  doc->SetAccount(&first, nullptr);
  EXPECT_EQ(first.asks, 2);  // the put and its event
  EXPECT_EQ(doc->fromViews, 1);
  EXPECT_TRUE(shown().IsEqualObject(&first));
  quotesSetNothing();
  // A person picks another account on the ticket: the board's follows, and nothing is set back.
  ASSERT_TRUE(zorui::Select(Item(kAccountId), 1));
  EXPECT_EQ(doc->fromViews, 2);
  EXPECT_EQ(doc->GetAccountSemiDelimited(), "B;R;C;2");
  EXPECT_TRUE(shown().IsEqualObject(doc->GetAccount()));
  quotesSetNothing();
  doc->SetAccount(&first, nullptr);
  EXPECT_EQ(first.asks, 4);
  EXPECT_EQ(doc->fromViews, 3);
  quotesSetNothing();
  doc->SetAccount(nullptr, nullptr);
  EXPECT_FALSE(shown());
  EXPECT_EQ(doc->fromViews, 4);
  quotesSetNothing();
  EXPECT_FALSE(doc->GetAccount());
}

TEST_F(FXFrame, TheTicketPlacesItsOrderOrSaysWhyNot) {
  ASSERT_TRUE(Item(kPlaceId));
  client->acceptSubmits = true;
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));  // nothing clicked on the board yet
  EXPECT_EQ(zortest::Text(Item(kStatusId)), "Click a bid or an ask on the board first.");
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, true)));
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(zortest::Text(Item(kStatusId)), "Select an account first.");
  zortest::FakeAccount& account = accounts.Add("B;R;C;3");
  doc->SetAccount(&account, nullptr);
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(zortest::Text(Item(kStatusId)), "No route for forex orders.");
  prefs->orderRoutes["FX"] = "DEMO";
  ASSERT_TRUE(zorui::Click(Item(kPlaceId)));
  EXPECT_EQ(zortest::Text(Item(kStatusId)), "T1");
  EXPECT_EQ(client->submits, (std::vector<std::string>{"10000 10000 EUR/USD 1.23476 10010 10030 DEMO"}));
  EXPECT_EQ(boxes.Texts().size(), 3u);  // one box for each refusal
  frame->GetOeView()->SendMessage(WM_COMMAND, COeView::kPreferencesCommand, 0);
  EXPECT_EQ(prefs->sheetsShown, std::vector<enumPrefsPage>{prefsOrderEntry});
  doc->SetAccount(nullptr, nullptr);
}

// Without the order-entry control the board works on alone.
class FXFrameAlone : public FXFrame {
 protected:
  bool WithOrderEntry() const override { return false; }
};

TEST_F(FXFrameAlone, TheBoardTakesAllButTwelvePixelsAndAsksAgainAtEachLayout) {
  COeView* oe = frame->GetOeView();
  ASSERT_TRUE(oe);
  EXPECT_FALSE(oe->GetOEWindow());
  EXPECT_EQ(oe->GetTemplate(), -1);
  oe->SetTemplate(2);
  EXPECT_EQ(oe->GetTemplate(), -1);
  EXPECT_EQ(oe->GetSuggestedClientHeight(), 0);
  EXPECT_EQ(oe->GetOEDispatch(), nullptr);
  EXPECT_EQ(frame->GetOEHeight(), 0);
  EXPECT_EQ(Height(board), 300 - 12);
  frame->MoveWindow(0, 0, 640, 200);
  EXPECT_EQ(frame->GetOEHeight(), 0);
  EXPECT_EQ(Height(board), 200 - 12);
  zortest::FakeAccount& account = accounts.Add("B;R;C;4");
  doc->SetAccount(&account, nullptr);  // nothing to tell
  ASSERT_TRUE(zorui::ClickAt(board->m_hWnd, In(0, true)));
  EXPECT_EQ(doc->GetItemAt(0)->m_nHitPart, kFXHitAsk);
  doc->SetAccount(nullptr, nullptr);
}

}  // namespace
}  // namespace fxframetest
