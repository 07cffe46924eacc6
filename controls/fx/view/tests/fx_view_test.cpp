// The board view: columns and tile places for client widths either side of
// a tile's width, the arrow keys' targets, where a dragged tile lands, the
// drop marker's least height, the board menus' ids at their range ends, and
// the view's window — a click selects, arrows move, Ctrl+Delete removes —
// pictured with live tiles, and its context menu with twelve stored boards
// opening, adding, renaming and removing boards, a symbol or an account
// dropped in from another window, symbols typed in place with the symbols
// entered before offered, a preference change, and a tall board scrolled
// by its bar, the wheel and the keys, clicked and dragged on. On an X
// screen: Insert, the wheel and the bar, and the drop marker over a tile
// that ticks during a drag. Pictured.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CFXView.h"
#include "CZorAutoComplete.h"
#include "FXBoardLayout.h"
#include "FXBoardMenu.h"
#include "ui/autocomplete.h"
#include "ui/cursor.h"
#include "ui/menu.h"
#include "ui/oledata.h"
#include "ui/driver.h"
#include "ui/screen.h"
#include "ui/scrollbar.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CRenameDlg.h"
#include "zorcommon/DragDropSymbol.h"
#include <zortest/box_recorder.h>
#include <zortest/dialog_script.h>
#include <zortest/drag_source.h>
#include <zortest/fake_accounts.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_positions.h>
#include <zortest/fake_settings.h>
#include <zortest/menu_script.h>
#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>

namespace fxviewtest {
namespace {

using zortest::QuoteRecordFor;

std::vector<std::string> Texts(HMENU menu) {
  std::vector<std::string> out;
  for (const zorui::ZorMenuItemState& item : zorui::MenuItems(menu))
    out.push_back(item.separator ? "-" : (item.grayed ? "~" : "") + item.text);
  return out;
}

// The preferences with the user's choice of appending the first match to a typed symbol.
class BoardPrefs : public zortest::CFakePrefs {
 public:
  HRESULT get_SymbolAutoComplete(VARIANT_BOOL* on) override {
    if (!on) return E_POINTER;
    *on = symbolAutoComplete ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  bool symbolAutoComplete = false;  // the test's thread only
};

class FXBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<BoardPrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->colours = {{colorFXCell, RGB(20, 30, 60)},       {colorFXSymbol, RGB(255, 255, 0)},
                      {colorFXBidAsk, RGB(200, 200, 200)}, {colorFXHandle, RGB(255, 255, 255)},
                      {colorFXPips, RGB(0, 255, 255)},     {colorFXPosition, RGB(255, 128, 0)},
                      {colorFXSMNarrow, RGB(0, 200, 0)},   {colorFXSMMedium, RGB(220, 220, 0)},
                      {colorFXSMWide, RGB(230, 120, 0)},   {colorFXSMOther, RGB(210, 0, 0)},
                      {colorFXBackground, RGB(0, 0, 40)}};
    prefs->fontPoints = {{fontFXPips, 20}, {fontFXHandle, 12}};
    shared.m_spPrefs = prefs;
    shared.m_spPrefsPriv = static_cast<IZorPrefsPriv*>(prefs);
    shared.m_spQuotes = &quotes;
    CActiveXDocControl::tsm_ComPtrs = &shared;
    doc = std::make_unique<CFXDocument>();  // no order client: its warning box goes to the recorder
  }
  void TearDown() override {
    if (top.m_hWnd) top.DestroyWindow();
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    shared.m_spPrefs.Release();
    shared.m_spPrefsPriv.Release();
    shared.m_spQuotes.Release();
    shared.m_spComMgr.Release();
    if (prefs) prefs->Release();
  }
  void Add(std::initializer_list<const char*> symbols) {
    for (const char* s : symbols) ASSERT_TRUE(doc->AddSymbol(s)) << s;
  }
  CFXItem* At(int i) const { return doc->GetItemAt(i); }
  // The view in a top-level window of that client width.
  CFXView* Show(LONG width, LONG height) {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "FXBoardTestTop";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    EXPECT_TRUE(top.CreateEx(0, "FXBoardTestTop", "board", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
    auto* view = new CFXView;  // deletes itself with its window
    view->SetDocument(doc.get());
    EXPECT_TRUE(view->Create(&top, CRect(0, 0, width, height), 1));
    view->OnInitialUpdate();
    return view;
  }

  zortest::BoxRecorder boxes;
  CComObject<BoardPrefs>* prefs = nullptr;
  zortest::RecordingQuotes quotes;
  CSharedCOMPtrs shared;
  std::unique_ptr<CFXDocument> doc;
  CWnd top;
};

TEST(FXBoardLayout, ColumnsFillTheWidthAndNeverFallBelowOne) {
  struct Case {
    LONG tile, client;
    int columns;
  };
  for (const Case& c : std::vector<Case>{
           {100, 50, 1}, {100, 100, 1}, {100, 101, 1}, {100, 199, 1}, {100, 200, 2}, {100, 450, 4}, {0, 300, 1}})
    EXPECT_EQ(FXColumns(c.tile, c.client), c.columns) << c.tile << " " << c.client;
  EXPECT_EQ(FXDropMarkerHeight(60), 36);
  EXPECT_EQ(FXDropMarkerHeight(24), 1);
  EXPECT_EQ(FXDropMarkerHeight(10), 1);
}

TEST(FXBoardLayout, BoardMenuIdsStopAtTheirRangeEnds) {
  EXPECT_EQ(FXBoardMenuId(ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 0), 34000u);
  EXPECT_EQ(FXBoardMenuId(ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 10), 34010u);  // the eleventh board
  EXPECT_EQ(FXBoardMenuId(ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 11), 0u);      // the twelfth: listed only
  EXPECT_EQ(FXBoardMenuId(ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 200), 0u);     // never a Remove id
  EXPECT_EQ(FXBoardMenuId(ID_FXBOARD_REMOVE_FIRST, ID_FXBOARD_REMOVE_LAST, 10), 34210u);
  EXPECT_EQ(FXBoardMenuIndex(34010, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 12), 10);
  EXPECT_EQ(FXBoardMenuIndex(34011, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 12), -1);
  EXPECT_EQ(FXBoardMenuIndex(34003, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 3), -1);  // past the names
  EXPECT_EQ(FXBoardMenuIndex(34200, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, 12), -1);
}

TEST_F(FXBoard, TilesGoRowByRowAndArrowsFollowTheGrid) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD", "USD/CHF"});
  const CSize board = FXPlaceTiles(*doc, CSize(100, 60), 350);  // three columns
  EXPECT_EQ(board.cx, 350);
  EXPECT_EQ(board.cy, 120);
  EXPECT_EQ(At(2)->m_rect, CRect(200, 0, 300, 60));
  EXPECT_EQ(At(3)->m_rect, CRect(0, 60, 100, 120));
  struct Arrow {
    int from;
    UINT key;
    int to;  // -1: none
    bool newSymbol;
  };
  for (const Arrow& a : std::vector<Arrow>{{0, VK_RIGHT, 1, false},
                                           {2, VK_RIGHT, 3, false},  // the first tile of the next row
                                           {4, VK_RIGHT, -1, true},  // past the last: a new symbol
                                           {3, VK_LEFT, 2, false},   // the last tile of the row above
                                           {0, VK_LEFT, -1, false},
                                           {4, VK_UP, 1, false},
                                           {1, VK_DOWN, 4, false},
                                           {2, VK_DOWN, -1, false}}) {
    const FXKeyMove move = FXArrowTarget(*doc, *At(a.from), a.key);
    EXPECT_EQ(move.to, a.to < 0 ? nullptr : At(a.to)) << a.from << " " << a.key;
    EXPECT_EQ(move.newSymbol, a.newSymbol) << a.from << " " << a.key;
  }
  // One column: Left from the second tile finds nothing, the first is never the last of a row.
  FXPlaceTiles(*doc, CSize(100, 60), 80);
  EXPECT_EQ(FXArrowTarget(*doc, *At(1), VK_LEFT).to, nullptr);
}

TEST_F(FXBoard, ADraggedTileLandsAfterTheTileUnderItsPoint) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD"});
  FXPlaceTiles(*doc, CSize(100, 60), 450);
  struct Drop {
    int dragged;
    POINT at;
    bool move;
    int after;  // -1: the head
  };
  for (const Drop& d : std::vector<Drop>{{3, {10, 30}, true, -1},   // left half of the first: the head
                                         {3, {60, 30}, true, 0},    // right half of the first: after it
                                         {0, {260, 30}, true, 2},
                                         {2, {160, 30}, false, 0},  // just after its predecessor: no move
                                         {2, {240, 30}, false, 0},  // onto itself
                                         {0, {10, 30}, false, 0},   // the head tile to the head
                                         {1, {10, 200}, false, 0}}) {  // over no tile
    const FXDropPlace place = FXDropTarget(*doc, *At(d.dragged), d.at);
    EXPECT_EQ(place.move, d.move) << d.dragged << " to " << d.at.x << "," << d.at.y;
    if (place.move) {
      EXPECT_EQ(place.after, d.after < 0 ? nullptr : At(d.after)) << d.dragged;
    }
  }
  const FXDropPlace head = FXDropTarget(*doc, *At(3), CPoint(10, 30));
  doc->MoveItem(At(3), head.after);
  EXPECT_EQ(doc->GetLoadedSymbols(), "AUD/USD,EUR/USD,USD/JPY,GBP/USD");
}

TEST_F(FXBoard, TheViewSelectsMovesAndRemovesWithMouseAndKeys) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD", "USD/CHF"});
  const double prices[][2] = {{1.23456, 1.23476}, {110.25, 110.28}, {1.51234, 1.51284}, {0.75321, 0.75401}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    QuoteRecordFor q(At(i)->m_strSymbol);
    q->dBid = prices[i][0], q->dAsk = prices[i][1];
    doc->GetNotify()->OnQuoteData(q.get());
  }
  CFXView* view = Show(700, 400);
  const CSize tile = view->TileSize();
  ASSERT_GT(tile.cx, 0);
  const int columns = FXColumns(tile.cx, 700);
  EXPECT_EQ(view->BoardSize().cy, ((5 + columns - 1) / columns) * tile.cy);
  ASSERT_TRUE(zorui::ClickAt(view->m_hWnd, CPoint(At(1)->m_rect.left + 5, At(1)->m_rect.bottom - 20)));
  EXPECT_EQ(doc->GetSelected(), At(1));
  EXPECT_EQ(At(1)->m_nHitPart, kFXHitBid);
  view->SetFocus();
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  EXPECT_EQ(doc->GetSelected(), At(2));
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_EQ(doc->GetSelected(), At(1));
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board"));
  auto image = ZorRenderWindow(top.m_hWnd);
  ASSERT_TRUE(image);
  // The tiles' colour and the background where no tile is.
  EXPECT_EQ(image->Pixel(At(0)->m_rect.left + 10, At(0)->m_rect.top + 10) & 0xFFFFFF, 0x141E3Cu);
  EXPECT_EQ(image->Pixel(699, 399) & 0xFFFFFF, 0x000028u);
  ASSERT_TRUE(zorui::Key(VK_DELETE));  // alone: nothing
  EXPECT_EQ(doc->GetCount(), 5);
  ASSERT_TRUE(zorui::Key(VK_DELETE, ZOR_KEY_CONTROL));
  EXPECT_EQ(doc->GetLoadedSymbols(), "EUR/USD,GBP/USD,AUD/USD,USD/CHF");
  EXPECT_EQ(doc->GetSelected(), At(1));
  EXPECT_EQ(At(1)->m_rect.left, tile.cx);  // laid out again
}

TEST_F(FXBoard, APreferenceChangeRepaintsTheBoardInItsNewLook) {
  Add({"EUR/USD"});
  Show(500, 200);
  prefs->colours[colorFXBackground] = RGB(90, 0, 0);
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  zorui::Pump();
  auto image = ZorRenderWindow(top.m_hWnd);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(499, 199) & 0xFFFFFF, 0x5A0000u);
  // The view that went with its window hears no more.
  top.DestroyWindow();
  prefs->Fire(DISPID_Prefs_OnPrefsChanged, {});
  zorui::Pump();

  // Without the preferences' events the view works on, and a box says so.
  const size_t before = boxes.Texts().size();
  shared.m_spPrefs.Release();
  delete new CFXView;
  ASSERT_EQ(boxes.Texts().size(), before + 1);
  EXPECT_EQ(boxes.Texts().back(), "CFXView: warning: failed to Advise Prefs events");
}

TEST_F(FXBoard, AnEmptyBoardAsksForPairs) {
  CFXView* view = Show(500, 200);
  (void)view;
  auto image = ZorRenderWindow(top.m_hWnd);
  ASSERT_TRUE(image);
  int text = 0;
  for (int x = 0; x < 500; ++x)
    for (int y = 0; y < 40; ++y) {
      const uint32_t p = image->Pixel(x, y);  // the symbol colour, yellow, smoothed at the edges
      text += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100;
    }
  EXPECT_GT(text, 20);
  ZorRenderWindowToPng(top.m_hWnd, zortest::SnapshotFolder() + "/fx_board_empty.png");
}

TEST_F(FXBoard, TheContextMenuOpensAddsAndRemovesStoredBoards) {
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "Board" + std::to_string(i);
    prefs->fxBoardOrder.push_back(name);
    prefs->fxBoards[name] = i == 2 ? "USD/JPY,GBP/USD," : "EUR/USD,";
  }
  doc->SetTitle("Board1");
  CFXView* view = Show(420, 200);
  ASSERT_EQ(doc->GetCount(), 1);
  const CPoint onTile = At(0)->m_rect.CenterPoint();
  auto rightClick = [&](std::function<void(HWND)> steps, CPoint at) {
    zortest::MenuScript driver(std::move(steps));
    ASSERT_TRUE(zorui::RightClickAt(view->m_hWnd, at));
  };

  // On a tile, with one account: no Select Account; the twelfth board has no command.
  std::vector<std::string> items, open, remove;
  rightClick([&](HWND menu) {
    HMENU m = zorui::MenuOfWindow(menu);
    items = Texts(m);
    open = Texts(GetSubMenu(m, 5));
    remove = Texts(GetSubMenu(m, 6));
    const HWND sub = zorui::OpenSubMenu(menu, 5);
    EXPECT_TRUE(zortest::Snapshot(menu, "fx_board_menu"));
    EXPECT_NE(sub, nullptr);
    EXPECT_TRUE(sub && zortest::Snapshot(sub, "fx_board_menu_open"));
    EXPECT_FALSE(zorui::PickMenuItem(menu, ID_FXBOARD_OPEN_FIRST + 11));
    EXPECT_TRUE(zorui::PickMenuItem(menu, ID_FXBOARD_OPEN_FIRST + 1));  // Board2
  }, onTile);
  EXPECT_EQ(items, (std::vector<std::string>{"&Add Symbol", "&Insert Symbol\tIns", "Remo&ve EUR/USD\tCtrl+Del",
                                             "-", "&New FX Board", "&Open FX Board", "Remove &FX Board",
                                             "Rena&me FX Board...", "-", "P&references..."}));
  ASSERT_EQ(open.size(), 12u);
  EXPECT_EQ(open[10], "Board11");
  EXPECT_EQ(open[11], "~Board12");  // listed, no command
  EXPECT_EQ(remove[11], "~Board12");
  EXPECT_EQ(doc->GetTitle(), "Board2");
  ASSERT_EQ(doc->GetCount(), 2);
  EXPECT_EQ(At(0)->m_strSymbol, "USD/JPY");

  // Off the tiles: nothing selected, Remove greyed without a symbol.
  rightClick([&](HWND menu) {
    items = Texts(zorui::MenuOfWindow(menu));
    EXPECT_TRUE(zorui::PickMenuItem(menu, ID_FXBOARD_REMOVE_FIRST + 2));  // Board3
  }, CPoint(410, 190));
  EXPECT_EQ(items[2], "~Remove ");
  EXPECT_EQ(doc->GetSelected(), nullptr);
  EXPECT_EQ(prefs->fxBoards.count("Board3"), 0u);
  EXPECT_EQ(prefs->fxBoardOrder.size(), 11u);

  // A new board, then Remove of the selected symbol and the preferences.
  rightClick([&](HWND menu) { EXPECT_TRUE(zorui::PickMenuItem(menu, ID_NEW_FXBOARD)); }, onTile);
  EXPECT_EQ(doc->GetTitle(), "Forex1");
  EXPECT_EQ(doc->GetCount(), 0);
  EXPECT_EQ(prefs->fxBoards["Board2"], "USD/JPY,GBP/USD,") << "the board left is saved";
  rightClick([&](HWND menu) { EXPECT_TRUE(zorui::PickMenuItem(menu, ID_FXBOARD_OPEN_FIRST + 1)); }, onTile);
  ASSERT_EQ(doc->GetTitle(), "Board2");
  rightClick([&](HWND menu) { EXPECT_TRUE(zorui::PickMenuItem(menu, ID_DEL_FXSYMBOL)); }, At(0)->m_rect.CenterPoint());
  ASSERT_EQ(doc->GetCount(), 1);
  EXPECT_EQ(At(0)->m_strSymbol, "GBP/USD");
  rightClick([&](HWND menu) { EXPECT_TRUE(zorui::PickMenuItem(menu, ID_FX_PREFERENCES)); }, onTile);
  EXPECT_EQ(prefs->sheetsShown, (std::vector<enumPrefsPage>{prefsForex}));
}

LPARAM Param(CPoint p) { return static_cast<LPARAM>((p.y << 16) | (p.x & 0xFFFF)); }

TEST_F(FXBoard, ADraggedTileMovesWhereItIsLetGo) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD"});
  CFXView* view = Show(1000, 200);  // one row
  auto symbols = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < doc->GetCount(); ++i) out.push_back(At(i)->m_strSymbol);
    return out;
  };
  const LONG mid = At(0)->m_rect.CenterPoint().y;
  // From near the right edge of the second tile to the left half of the first: the head.
  ASSERT_TRUE(zorui::Drag(view->m_hWnd, CPoint(At(1)->m_rect.right - 2, mid), CPoint(At(0)->m_rect.left + 4, mid)));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"USD/JPY", "EUR/USD", "GBP/USD", "AUD/USD"}));
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);

  // Step by step, as a hand moves: the capture, the cursor and the marker.
  const HWND w = view->m_hWnd;
  const CRect first = At(0)->m_rect;
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, Param(first.CenterPoint()));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(first.CenterPoint().x + 3, mid)));
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(GetCapture(), w);
  EXPECT_EQ(ZorCursorId(GetCursor()), CFXView::kDragCursor);
  EXPECT_FALSE(view->DropPlace().move) << "on itself";
  const CRect third = At(2)->m_rect;
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(third.right - 5, mid)));  // the right half of the third
  ASSERT_TRUE(view->DropPlace().move);
  EXPECT_EQ(view->DropPlace().after, At(2));
  ASSERT_TRUE(view->DropMarker().m_hWnd);
  EXPECT_TRUE(IsWindowVisible(view->DropMarker().m_hWnd));
  CRect marker;
  view->DropMarker().GetWindowRect(&marker);
  view->ScreenToClient(&marker);
  EXPECT_EQ(marker.CenterPoint().x, third.right);
  EXPECT_EQ(marker.Height(), FXDropMarkerHeight(third.Height()));
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board_drag"));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(At(1)->m_rect.left + 4, mid)));  // just after itself
  EXPECT_FALSE(view->DropPlace().move);
  EXPECT_FALSE(IsWindowVisible(view->DropMarker().m_hWnd));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(third.right - 5, mid)));
  SendMessage(w, WM_LBUTTONUP, 0, Param(CPoint(third.right - 5, mid)));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "GBP/USD", "USD/JPY", "AUD/USD"}));
  EXPECT_FALSE(IsWindowVisible(view->DropMarker().m_hWnd));
  EXPECT_EQ(GetCapture(), nullptr);

  // Out of the board: the drag in the board ends and the symbol goes on as a drag; let go nowhere, nothing moves.
  ASSERT_TRUE(zorui::Drag(w, CPoint(At(0)->m_rect.right - 2, mid), CPoint(-100, mid)));
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(IsWindowVisible(view->DropMarker().m_hWnd));
  EXPECT_EQ(ZorCursorId(GetCursor()), ZorCursorId(LoadCursor(nullptr, IDC_NO)));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "GBP/USD", "USD/JPY", "AUD/USD"}));

  // A move that leaves the tile before the drag starts is no drag; nor a move without the button.
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, Param(At(3)->m_rect.CenterPoint()));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(At(0)->m_rect.left + 4, mid)));
  EXPECT_FALSE(view->IsDragging());
  SendMessage(w, WM_LBUTTONUP, 0, Param(CPoint(At(0)->m_rect.left + 4, mid)));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "GBP/USD", "USD/JPY", "AUD/USD"}));
}

WPARAM WheelDown(WPARAM keys) { return static_cast<WPARAM>(static_cast<uint16_t>(-WHEEL_DELTA)) << 16 | keys; }

TEST_F(FXBoard, ATallBoardScrollsWithItsBarTheWheelAndToTheSelectedTile) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD", "USD/CHF", "EUR/GBP", "EUR/JPY", "NZD/USD"});
  CFXView* view = Show(170, 200);  // one column, a few tiles high
  const LONG tile = view->TileSize().cy;
  const HWND w = view->m_hWnd;
  ASSERT_TRUE(view->GetStyle() & WS_VSCROLL) << "a scroll bar while the tiles do not fit";
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 170 - ZOR_SCROLLBAR_SIZE);
  EXPECT_EQ(view->GetTotalSize().cx, client.Width());
  EXPECT_EQ(view->GetTotalSize().cy, 8 * tile);
  const LONG end = 8 * tile - client.Height();
  auto position = [&] { return view->GetScrollPosition().y; };

  const LPARAM centre = Param(CPoint(75, 100));
  SendMessage(w, WM_MOUSEWHEEL, WheelDown(MK_SHIFT), centre);
  SendMessage(w, WM_MOUSEWHEEL, WheelDown(MK_CONTROL), centre);
  EXPECT_EQ(position(), 0) << "Shift or Ctrl held";
  ASSERT_TRUE(zorui::Wheel(w, -1));
  int mode = 0;
  SIZE total{}, page{}, line{};
  view->GetDeviceScrollSizes(mode, total, page, line);
  const LONG step = std::min(3 * line.cy, page.cy);
  ASSERT_GT(step, 0);
  EXPECT_EQ(position(), step);
  EXPECT_EQ(At(0)->m_rect.top, 0) << "the tiles keep their places on the board";
  EXPECT_EQ(view->GetViewportOrg().y, -step);
  EXPECT_EQ(view->GetViewportOrg().x, 0);
  ASSERT_TRUE(zorui::ClickAt(w, CPoint(10, tile - step + 2)));
  EXPECT_EQ(doc->GetSelected(), At(1)) << "a click hits the tile shown under it";
  for (int i = 0; i < 40; ++i) zorui::Wheel(w, -1);
  EXPECT_EQ(position(), end) << "the last row at the bottom";
  for (int i = 0; i < 40; ++i) zorui::Wheel(w, 1);
  EXPECT_EQ(position(), 0);

  // The arrow keys bring the selected tile into view, by the least scroll.
  ASSERT_TRUE(zorui::ClickAt(w, At(0)->m_rect.CenterPoint()));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(zorui::Key(VK_DOWN));
  ASSERT_EQ(doc->GetSelected(), At(7));
  EXPECT_EQ(view->ToClient(At(7)->m_rect).bottom, client.bottom);
  EXPECT_EQ(position(), end);
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board_scrolled"));
  auto image = ZorRenderWindow(top.m_hWnd);
  ASSERT_TRUE(image);
  EXPECT_NE(image->Pixel(170 - ZOR_SCROLLBAR_SIZE / 2, 100) & 0xFFFFFF, 0x000028u) << "the bar, not the board";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(zorui::Key(VK_UP));
  ASSERT_EQ(doc->GetSelected(), At(3));
  EXPECT_EQ(view->ToClient(At(3)->m_rect).top, 0);

  // A board that fits again shows no bar and no longer scrolls.
  for (int i = 7; i >= 2; --i) doc->DropItem(At(i));
  EXPECT_FALSE(view->GetStyle() & WS_VSCROLL);
  EXPECT_EQ(position(), 0);
  view->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 170);
}

TEST_F(FXBoard, DragsAndTheEditorFollowAScrolledBoard) {
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD", "USD/CHF", "EUR/GBP"});
  CFXView* view = Show(170, 200);
  const LONG tile = view->TileSize().cy;
  view->ScrollToPosition(CPoint(0, tile + 10));
  ASSERT_EQ(view->GetScrollPosition().y, tile + 10);
  const HWND w = view->m_hWnd;
  // The third tile (in full view) dragged onto the lower half of the fourth
  // (half in view), each where the screen shows it.
  const CRect third = view->ToClient(At(2)->m_rect), fourth = view->ToClient(At(3)->m_rect);
  ASSERT_EQ(third.top, 2 * tile - (tile + 10));
  const CPoint onto(fourth.right - 5, fourth.top + 20);
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, Param(third.CenterPoint()));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(third.CenterPoint().x + 3, third.CenterPoint().y)));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(onto));
  ASSERT_TRUE(view->DropPlace().move);
  EXPECT_EQ(view->DropPlace().after, At(3));
  CRect marker;
  view->DropMarker().GetWindowRect(&marker);
  view->ScreenToClient(&marker);
  EXPECT_EQ(marker.CenterPoint().x, fourth.right);
  EXPECT_EQ(marker.CenterPoint().y, fourth.top + fourth.Height() / 2) << "at the tile as shown";
  // Over the scroll bar the drag stays in the board, with no place to land.
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(third.right + ZOR_SCROLLBAR_SIZE / 2, third.top + 5)));
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(GetCapture(), w);
  EXPECT_FALSE(view->DropPlace().move);
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(onto));
  SendMessage(w, WM_LBUTTONUP, 0, Param(onto));
  EXPECT_EQ(doc->GetLoadedSymbols(), "EUR/USD,USD/JPY,AUD/USD,GBP/USD,USD/CHF,EUR/GBP");

  // The editor opens over the symbol line of the tile as shown.
  view->EditItem(At(2));
  ASSERT_TRUE(view->IsEditing());
  CRect line, edit;
  ASSERT_TRUE(At(2)->GetSymbolRect(line, view->Look()));
  view->Editor().GetWindowRect(&edit);
  view->ScreenToClient(&edit);
  EXPECT_EQ(edit, view->ToClient(line));
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
}

TEST_F(FXBoard, ASymbolAddedThatBringsTheScrollBarKeepsTypingOn) {
  CFXView* view = Show(170, 200);
  const LONG tile = view->TileSize().cy;
  top.DestroyWindow();
  Add({"EUR/USD", "USD/JPY"});
  view = Show(170, 3 * tile);
  EXPECT_TRUE(view->OnFXCommand(ID_NEW_FXSYMBOL));
  ASSERT_TRUE(view->IsEditing());
  ASSERT_FALSE(view->GetStyle() & WS_VSCROLL) << "the placeholder's row still fits";
  // The symbol added needs the bar, which narrows the client while the entry completes.
  EXPECT_TRUE(zorui::Type(view->Editor().m_hWnd, "NZD/USD"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
  ASSERT_EQ(doc->GetCount(), 4);
  EXPECT_EQ(At(2)->m_strSymbol, "NZD/USD");
  EXPECT_TRUE(At(3)->IsNew()) << "and the next placeholder";
  EXPECT_TRUE(view->IsEditing());
  EXPECT_EQ(view->ToClient(At(3)->m_rect).bottom, 3 * tile) << "scrolled to it";
}

// A window of the test that drags its symbol when the mouse button goes down on it.
class SymbolSource : public CWnd {
 public:
  SymbolSource(HWND parent, RECT rect) {
    CreateEx(0, WC_STATIC, "drag", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, CWnd::FromHandle(parent), 77);
  }
  void OnLButtonDown(UINT, CPoint) override { effect = ::DoDragDrop(symbol.c_str(), nullptr); }
  std::string symbol;
  DROPEFFECT effect = 99;
};

TEST_F(FXBoard, ASymbolDroppedFromAnotherWindowIsAddedUnlessTheBoardHasIt) {
  Add({"EUR/USD"});
  CFXView* view = Show(600, 200);
  SymbolSource source(top.m_hWnd, RECT{560, 150, 600, 200});
  const size_t before = boxes.Texts().size();
  struct Case {
    const char* symbol;
    DROPEFFECT effect;
    int count;
    size_t boxes;
  };
  for (const Case& c : std::vector<Case>{{"USD/JPY", DROPEFFECT_COPY, 2, 0},
                                         {"EUR/USD", DROPEFFECT_NONE, 2, 0},  // on the board already
                                         {"IBM", DROPEFFECT_COPY, 2, 1},      // the document says why not
                                         {"GBP/USD/EUR/USD/AUD/USD", DROPEFFECT_NONE, 2, 1}}) {  // too long to be one
    source.symbol = c.symbol;
    ASSERT_TRUE(zorui::DragTo(source.m_hWnd, POINT{5, 5}, view->m_hWnd, POINT{300, 100})) << c.symbol;
    zorui::Pump();
    EXPECT_EQ(source.effect, c.effect) << c.symbol;
    EXPECT_EQ(doc->GetCount(), c.count) << c.symbol;
    EXPECT_EQ(boxes.Texts().size() - before, c.boxes) << c.symbol;
  }
  EXPECT_EQ(At(1)->m_strSymbol, "USD/JPY");
  source.DestroyWindow();
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board_dropped"));
}

// The session's accounts, found by their keys.
class KeyedAccounts : public zortest::FakeAccounts {
 public:
  HRESULT FindBySemiDelimited(BSTR key, IZorAccount** found) override {
    *found = nullptr;
    LONG count = 0;
    get_Count(&count);
    for (LONG i = 0; i < count && !*found; ++i) {
      CComPtr<IZorAccount> account;
      CComBSTR its;
      if (SUCCEEDED(get_Item(i, &account)) && SUCCEEDED(account->get_SemiDelimited(&its)) &&
          ZorUtf8FromBstr(its) == ZorUtf8FromBstr(key))
        *found = account.Detach();
    }
    return *found ? S_OK : S_FALSE;
  }
};

TEST_F(FXBoard, AnAccountDroppedFromAnotherWindowBecomesTheBoardsAccount) {
  KeyedAccounts accounts;
  accounts.Add("BANK;01;C1;A1");
  accounts.Add("BANK;01;C2;A2");
  shared.m_spAccounts = &accounts;
  Add({"EUR/USD"});
  CFXView* view = Show(600, 200);
  zortest::DragSource source(top.m_hWnd, RECT{560, 150, 600, 200});
  struct Case {
    const char* account;
    const char* symbol;
    DROPEFFECT effect;
    const char* shown;  // the board's account after the drop
    int tiles;
  };
  for (const Case& c : std::vector<Case>{{"BANK;01;C2;A2", "", DROPEFFECT_COPY, "BANK;01;C2;A2", 1},
                                         {"BANK;01;C1;A1", "USD/JPY", DROPEFFECT_COPY, "BANK;01;C1;A1", 1},  // the account, not the symbol
                                         {"has blanks in", "", DROPEFFECT_NONE, "BANK;01;C1;A1", 1},  // no account
                                         {"BANK;01;C9;A9", "", DROPEFFECT_COPY, "", 1}}) {  // none the session knows
    source.account = c.account;
    source.text = c.symbol;
    ASSERT_TRUE(zorui::DragTo(source.m_hWnd, POINT{5, 5}, view->m_hWnd, POINT{300, 100})) << c.account;
    zorui::Pump();
    EXPECT_EQ(source.effect, c.effect) << c.account;
    EXPECT_EQ(doc->GetAccountSemiDelimited(), c.shown) << c.account;
    EXPECT_EQ(doc->GetCount(), c.tiles) << c.account;
  }
  source.DestroyWindow();
  if (top.m_hWnd) top.DestroyWindow();
  doc.reset();
  shared.m_spAccounts.Release();
}

TEST_F(FXBoard, RenameAsksForTheNewNameAndKeepsOtherBoardsApart) {
  for (const char* name : {"Board1", "Board2"}) {
    prefs->fxBoardOrder.push_back(name);
    prefs->fxBoards[name] = "EUR/USD,";
  }
  doc->SetTitle("Board1");
  CFXView* view = Show(420, 200);
  const size_t before = boxes.Texts().size();
  struct Case {
    std::string typed;
    UINT key;
    std::string title;
    size_t boxes;  // so far
  };
  for (const Case& c : std::vector<Case>{{"  Majors ", VK_RETURN, "Majors", 0},  // blanks cut off
                                         {"Other", VK_ESCAPE, "Majors", 0},      // cancelled
                                         {"   ", VK_RETURN, "Majors", 0},        // no name
                                         {"board2", VK_RETURN, "Majors", 1},     // another board's, in any case
                                         {"MAJORS", VK_RETURN, "Majors", 1}}) {  // only the case: the document ignores it
    std::string shown, caption;
    zortest::DialogScript script([&](HWND dialog) {
      caption = ZorGetWindowText(dialog);
      shown = ZorGetWindowText(zorui::Find(dialog, CRenameDlg::kNameEdit));
      if (c.typed == "  Majors ") {
        EXPECT_TRUE(zortest::Snapshot(dialog, "fx_board_rename"));
      }
      EXPECT_TRUE(zorui::Type(zorui::Find(dialog, CRenameDlg::kNameEdit), c.typed));
      EXPECT_TRUE(zorui::Key(c.key));
    });
    EXPECT_TRUE(view->OnFXCommand(ID_RENAME_FXBOARD));
    EXPECT_EQ(caption, "Rename FX Board");
    EXPECT_FALSE(shown.empty()) << "the current name to change";
    EXPECT_EQ(doc->GetTitle(), c.title) << c.typed;
    EXPECT_EQ(boxes.Texts().size() - before, c.boxes) << c.typed;
  }
  EXPECT_EQ(prefs->fxBoards.count("Majors"), 1u);
  EXPECT_EQ(prefs->fxBoards.count("Board1"), 0u);
  EXPECT_EQ(prefs->fxBoards.count("Board2"), 1u);
}

TEST_F(FXBoard, SymbolsAreTypedInPlaceOverAPlaceholder) {
  Add({"EUR/USD", "USD/JPY"});
  CFXView* view = Show(1000, 200);
  const size_t before = boxes.Texts().size();
  auto symbols = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < doc->GetCount(); ++i) out.push_back(At(i)->m_strSymbol);
    return out;
  };
  // Right past the last tile: a placeholder at the end and the editor over it.
  ASSERT_TRUE(zorui::ClickAt(view->m_hWnd, At(1)->m_rect.CenterPoint()));
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  ASSERT_TRUE(view->IsEditing());
  const HWND edit = view->Editor().m_hWnd;
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "USD/JPY", kFXPlaceholder}));
  EXPECT_TRUE(zorui::Type(edit, "gbp/usd"));
  EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board_editor"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "USD/JPY", "GBP/USD", kFXPlaceholder}))
      << "added, and a new placeholder after it";
  EXPECT_TRUE(view->IsEditing());
  ASSERT_TRUE(zorui::Key(VK_RIGHT));  // in the empty editor: given up
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(doc->GetCount(), 3);

  // Insert before the selected tile; a refused symbol keeps the editor; Escape gives up.
  ASSERT_TRUE(zorui::ClickAt(view->m_hWnd, At(1)->m_rect.CenterPoint()));
  ASSERT_TRUE(zorui::Key(VK_INSERT));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", kFXPlaceholder, "USD/JPY", "GBP/USD"}));
  EXPECT_TRUE(zorui::Type(edit, "IBM"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_TRUE(view->IsEditing()) << "to correct";
  EXPECT_EQ(boxes.Texts().size() - before, 1u);
  EXPECT_TRUE(zorui::Type(edit, "AUD/USD"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "AUD/USD", "USD/JPY", "GBP/USD"}));
  EXPECT_FALSE(view->IsEditing()) << "not the last: no new placeholder";
  EXPECT_TRUE(view->OnFXCommand(ID_NEW_FXSYMBOL));
  EXPECT_TRUE(zorui::Type(edit, "NZD/USD"));
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(symbols(), (std::vector<std::string>{"EUR/USD", "AUD/USD", "USD/JPY", "GBP/USD"}));

  // Enter on a tile changes its symbol in place.
  ASSERT_TRUE(zorui::ClickAt(view->m_hWnd, At(0)->m_rect.CenterPoint()));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  ASSERT_TRUE(view->IsEditing());
  EXPECT_EQ(ZorGetWindowText(edit), "EUR/USD");
  EXPECT_TRUE(zorui::Type(edit, "EUR/GBP"));
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(At(0)->m_strSymbol, "EUR/GBP");
  // A double click on a tile's symbol line does the same.
  CRect line;
  ASSERT_TRUE(At(1)->GetSymbolRect(line, view->Look()));
  ASSERT_TRUE(zorui::DoubleClickAt(view->m_hWnd, line.CenterPoint()));
  ASSERT_TRUE(view->IsEditing());
  EXPECT_EQ(ZorGetWindowText(edit), "AUD/USD");
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(At(1)->m_strSymbol, "AUD/USD");
}

// The drop-down of the symbol edit's auto-completion, when it is shown.
HWND DropDown() {
  for (HWND top : zorui::TopLevelWindows())
    if (ZorGetClassName(top) == ZOR_AUTOSUGGEST_CLASS) return top;
  return nullptr;
}
// Its rows; none when it is not shown.
std::vector<std::string> Suggested() {
  if (HWND shown = DropDown())
    for (const ZorWindowState& w : zorui::Snapshot(shown))
      if (w.className == WC_LISTVIEW) return w.items;
  return {};
}

TEST_F(FXBoard, TheSymbolEditorOffersTheForexSymbolsEnteredBefore) {
  CComObject<CZorAutoComplete>* made = nullptr;
  ASSERT_EQ(CComObject<CZorAutoComplete>::CreateInstance(&made), S_OK);
  CComPtr<IZorAutoComplete> list(made);
  ASSERT_EQ(made->Init(acFXSymbols, CComBSTR("FXSymbolAutoComplete"), 50), S_OK);
  for (const char* s : {"USD/JPY", "EUR/USD", "EUR/GBP"}) list->AddItem(CComBSTR(s));  // the newest first
  CComObject<zortest::CFakeComMgr>* manager = nullptr;
  ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&manager), S_OK);
  shared.m_spComMgr = manager;
  manager->autoComplete = list;
  struct Case {
    bool append;  // the user's preference
    const char* typed;
    std::vector<std::string> suggested;
    const char* shown;  // the editor's text after typing
    std::vector<UINT> keys;  // then, before Enter
    const char* added;
  };
  for (const Case& c : std::vector<Case>{
           {false, "eu", {"EUR/GBP", "EUR/USD"}, "EU", {VK_DOWN, VK_DOWN}, "EUR/USD"},  // picked from the list
           // The one entered last comes first now, and is appended.
           {true, "eu", {"EUR/USD", "EUR/GBP"}, "EUR/USD", {VK_DOWN, VK_DOWN}, "EUR/GBP"},
           {true, "gbp/usd", {}, "GBP/USD", {}, "GBP/USD"}}) {                           // a new one
    SCOPED_TRACE(c.typed + std::string(c.append ? " appended" : ""));
    if (top.m_hWnd) top.DestroyWindow();
    prefs->symbolAutoComplete = c.append;
    CFXView* view = Show(1000, 200);
    EXPECT_TRUE(view->OnFXCommand(ID_NEW_FXSYMBOL));
    const HWND edit = view->Editor().m_hWnd;
    LONG options = 0;
    EXPECT_EQ(list->GetOptions(static_cast<LONG>(reinterpret_cast<intptr_t>(edit)), &options), S_OK);
    EXPECT_EQ(options, c.append ? 0x23 : 0x21);
    ASSERT_TRUE(zorui::Type(edit, c.typed));
    EXPECT_EQ(Suggested(), c.suggested);
    EXPECT_EQ(ZorGetWindowText(edit), c.shown);
    if (c.append && !c.suggested.empty()) {
      EXPECT_TRUE(zortest::Snapshot(top.m_hWnd, "fx_board_editor_appended"));
      EXPECT_TRUE(zortest::Snapshot(DropDown(), "fx_board_editor_suggestions"));
      DWORD from = 0, to = 0;
      SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      EXPECT_EQ(from, 2u) << "what was added is selected, to type over";
      EXPECT_EQ(to, 7u);
    }
    for (UINT key : c.keys) ASSERT_TRUE(zorui::Key(key));
    ASSERT_TRUE(zorui::Key(VK_RETURN));
    EXPECT_TRUE(doc->HasSymbol(c.added));
    ASSERT_FALSE(made->Items().empty());
    EXPECT_EQ(made->Items().front(), c.added) << "the symbol entered heads the list";
  }
  EXPECT_EQ(made->Items(), (std::vector<std::string>{"GBP/USD", "EUR/GBP", "EUR/USD", "USD/JPY"}));
}

// The board on an X screen of the test's own, worked by a person's keys and
// mouse (XTest).
class FXBoardOnScreen : public zortest::ScreenFirst, public FXBoard {
 protected:
  std::vector<std::string> Symbols() const {
    std::vector<std::string> out;
    for (int i = 0; i < doc->GetCount(); ++i) out.push_back(At(i)->m_strSymbol);
    return out;
  }
  bool PumpUntil(const std::function<bool()>& done) { return zorui::PumpUntil(done, std::chrono::seconds(20)); }
};

TEST_F(FXBoardOnScreen, InsertOnTheKeyboardOpensTheEditorBeforeTheSelectedTile) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  Add({"EUR/USD", "USD/JPY"});
  CFXView* view = Show(1000, 200);
  CPoint second = At(1)->m_rect.CenterPoint();
  view->ClientToScreen(&second);
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<int> stage{0};
  std::thread hands([&] {
    if (!person.WaitForWindow("board", std::chrono::seconds(20))) return;
    person.Click(second.x, second.y);
    person.Key(XK_Insert);
    stage = 1;
    if (!zortest::WaitUntil([&] { return stage.load() == 2; }, 20000)) return;
    person.Type("gbp/usd");
    person.Key(XK_Return);
    stage = 3;
  });
  const bool opened = PumpUntil([&] { return stage.load() >= 1 && view->IsEditing(); });
  EXPECT_TRUE(opened) << "the editor opens";
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"EUR/USD", kFXPlaceholder, "USD/JPY"}));
  stage = 2;
  const bool added = opened && PumpUntil([&] { return stage.load() == 3 && doc->HasSymbol("GBP/USD"); });
  stage = 2;  // the person's thread ends in any case
  hands.join();
  ASSERT_TRUE(added);
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"EUR/USD", "GBP/USD", "USD/JPY"}));
  EXPECT_FALSE(view->IsEditing()) << "not the last tile: no new placeholder";
}

TEST_F(FXBoardOnScreen, APersonScrollsATallBoardWithTheWheelAndTheBar) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD", "USD/CHF", "EUR/GBP"});
  CFXView* view = Show(170, 200);
  ASSERT_TRUE(view->GetStyle() & WS_VSCROLL);
  int mode = 0;
  SIZE total{}, page{}, line{};
  view->GetDeviceScrollSizes(mode, total, page, line);
  const LONG notch = std::min(3 * line.cy, page.cy);
  CPoint middle(60, 100), arrow(170 - ZOR_SCROLLBAR_SIZE / 2, 200 - ZOR_SCROLLBAR_SIZE / 2);  // the bar's down arrow
  view->ClientToScreen(&middle);
  top.ClientToScreen(&arrow);
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<int> stage{0};
  std::thread hands([&] {
    if (!person.WaitForWindow("board", std::chrono::seconds(20))) return;
    person.Wheel(middle.x, middle.y, -1);
    stage = 1;
    if (!zortest::WaitUntil([&] { return stage.load() == 2; }, 20000)) return;
    person.KeyDown(XK_Shift_L);
    person.Wheel(middle.x, middle.y, -1);
    person.KeyUp(XK_Shift_L);
    person.Click(arrow.x, arrow.y);
    stage = 3;
  });
  const auto position = [&] { return view->GetScrollPosition().y; };
  EXPECT_TRUE(PumpUntil([&] { return stage.load() >= 1 && position() == notch; })) << position();
  stage = 2;
  EXPECT_TRUE(PumpUntil([&] { return stage.load() == 3 && position() == notch + line.cy; })) << position();
  stage = 3;
  hands.join();
  EXPECT_EQ(position(), notch + line.cy) << "the wheel with Shift held moved nothing, the arrow a line";
}

// Green pixels in a column of a picture of the board, between two rows.
int MarkerPixels(const zortest::ScreenShot& shot, int x, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y) n += (shot.Pixel(x, y) & 0xFFFFFF) == 0x00FF00;
  return n;
}
// Pixels of the pips' colour (cyan) inside a tile of the picture.
int PipPixels(const zortest::ScreenShot& shot, const CRect& tile) {
  int n = 0;
  for (int y = tile.top; y < tile.bottom; ++y)
    for (int x = tile.left; x < tile.right; ++x) {
      const uint32_t p = shot.Pixel(x, y);
      n += ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
    }
  return n;
}

TEST_F(FXBoardOnScreen, TheDropMarkerStaysOverTilesRepaintedDuringADrag) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  Add({"EUR/USD", "USD/JPY", "GBP/USD", "AUD/USD"});
  CFXView* view = Show(1000, 200);  // one row; the board's client is at the window's corner
  const HWND w = view->m_hWnd;
  const LONG mid = At(0)->m_rect.CenterPoint().y;
  const CRect third = At(2)->m_rect;
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, Param(At(0)->m_rect.CenterPoint()));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(At(0)->m_rect.CenterPoint().x + 3, mid)));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, Param(CPoint(third.right - 5, mid)));
  ASSERT_TRUE(view->DropPlace().move);
  ASSERT_EQ(view->DropPlace().after, At(2));
  ASSERT_TRUE(view->IsDragging());
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  auto marked = [&](const zortest::ScreenShot& s) { return MarkerPixels(s, third.right, third.top, third.bottom) > 10; };
  // The screen shows the marker first; while the tile is held over the
  // board, the tile beside the marker ticks, and the screen shows both.
  std::atomic<int> stage{0};
  std::unique_ptr<zortest::ScreenShot> shot;
  bool before = false, after = false;
  std::thread eyes([&] {
    if (person.WaitForWindow("board", std::chrono::seconds(20)))
      shot = person.WaitForPicture("board", marked, std::chrono::seconds(20), &before);
    stage = 1;
    if (!before || !zortest::WaitUntil([&] { return stage.load() == 2; }, 20000)) return void(stage = 3);
    shot = person.WaitForPicture("board", [&](const zortest::ScreenShot& s) {
      return PipPixels(s, third) > 20 && marked(s);
    }, std::chrono::seconds(20), &after);
    stage = 3;
  });
  EXPECT_TRUE(PumpUntil([&] { return stage.load() >= 1; }));
  EXPECT_TRUE(before) << "the marker on the screen";
  EXPECT_TRUE(shot && PipPixels(*shot, third) == 0) << "no price yet";
  QuoteRecordFor q(At(2)->m_strSymbol);
  q->dBid = 1.51234, q->dAsk = 1.51284;
  doc->GetNotify()->OnQuoteData(q.get());
  stage = 2;
  EXPECT_TRUE(PumpUntil([&] { return stage.load() == 3; }));
  eyes.join();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(after) << "the ticked tile and the marker over it on the screen";
  std::filesystem::create_directories(zortest::SnapshotFolder());
  EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/fx_board_drag_repainted.png"));
  EXPECT_TRUE(view->IsDragging());
  SendMessage(w, WM_LBUTTONUP, 0, Param(CPoint(third.right - 5, mid)));
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"USD/JPY", "GBP/USD", "EUR/USD", "AUD/USD"}));
}

}  // namespace
}  // namespace fxviewtest
