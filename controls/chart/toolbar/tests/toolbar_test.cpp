// The chart toolbar in its frame: the rows as the frame's width crosses the
// complete first row's, check and check-group buttons, the buttons' tips,
// the intervals drop-down, the typed and the dropped symbol, the style
// buttons' states, and the frame's context menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CChartDataDay.h"
#include "CChartEventInfo.h"
#include "CChartMgr.h"
#include "CChartPanels.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartUIMgr.h"
#include "chart_control_fixture.h"
#include "ui/menu.h"
#include "win/timer_clock.h"
#include <zortest/menu_script.h>
#include "idl/stockchartx.h"
#include "ui/driver.h"
#include "ui/oledata.h"
#include "zorcommon/DragDropSymbol.h"
#include <zortest/snapshot.h>

namespace {

// Fixture shortcuts to the two toolbar rows and to the width the complete first row needs. Tests
// that resize more than once read Width() into a local first and reckon every later width from it.
class ChartToolBar : public ChartControl {
 protected:
  CChartToolBar* Row1() const { return Frame()->GetToolBar1(); }
  CChartToolBar* Row2() const { return Frame()->GetToolBar2(); }
  int Width() const { return Mgr()->GetBtnInfos(Row1())->GetWidth(); }
};

// The part that stays on the first row at either width; its last button, command 4139, has index
// 15.
constexpr int kLeadingCount = 16;   // the symbol box to the scroll-bar button
// The part that moves. Its separator goes along on the first split only, so the second row holds
// 25 buttons then and 24 after a later split; a complete row has 16 + 25 = 41.
constexpr int kTrailingCount = 25;  // its leading separator first

TEST_F(ChartToolBar, TheTrailingPartMovesToTheSecondRowBelowTheFullWidthAndBack) {
  ASSERT_GT(Width(), 0);
  ASSERT_EQ(Mgr()->GetFullFirstRowCount(), kLeadingCount + kTrailingCount);
  const int w = Width();
  Resize(w + 40);
  EXPECT_EQ(Row1()->GetButtonCount(), kLeadingCount + kTrailingCount);
  EXPECT_FALSE(Row2()->GetStyle() & WS_VISIBLE);
  Resize(w);  // exactly as wide: one row still
  EXPECT_EQ(Row1()->GetButtonCount(), kLeadingCount + kTrailingCount);
  EXPECT_EQ(Mgr()->GetBtnInfos(Row2()), nullptr) << "never narrower: the second row has no table";
  // The steps run in order on one toolbar and each starts from the state the last one left. The
  // fourth expects 24 instead of 25 only because the first has already split the row at the same
  // width and the third has joined it again, so reordering the table changes the right answers.
  struct Step {
    int cx;
    int first, second;
    bool secondShown;
  } steps[] = {
      {w - 1, kLeadingCount, kTrailingCount, true},       // the first time with its separator
      {w - 200, kLeadingCount, kTrailingCount, true},     // narrower still: nothing moves
      {w, kLeadingCount + kTrailingCount, 0, false},      // back at the full width
      {w - 1, kLeadingCount, kTrailingCount - 1, true},   // again: without the leading separator
      {w + 1, kLeadingCount + kTrailingCount, 0, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("width " + std::to_string(s.cx) + " of " + std::to_string(w));
    Resize(s.cx);
    EXPECT_EQ(Row1()->GetButtonCount(), s.first);
    EXPECT_EQ(Row1()->CommandToIndex(4139), kLeadingCount - 1) << "the scroll-bar button ends the first part";
    // The 0 given for a hidden second row is not compared, so the table says nothing of what that
    // row holds while it is out of sight.
    if (s.secondShown) {
      EXPECT_EQ(Row2()->GetButtonCount(), s.second);
    }
    EXPECT_EQ((Row2()->GetStyle() & WS_VISIBLE) != 0, s.secondShown);
  }
  // The last step left a single row, so the picture needs one more split.
  Resize(w - 1);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_toolbar_two_rows"));
}

// Checks the crosshair button while it is on the first row, then narrows by one pixel, so a state
// carried over to the second row would show.
TEST_F(ChartToolBar, MovedButtonsAreNewEnabledAndUnchecked) {
  Click(Row1(), 4116);
  ASSERT_TRUE(Mgr()->IsCrosshairVisible());
  Resize(Width() - 1);
  EXPECT_FALSE(Mgr()->IsCrosshairVisible()) << "the crosshair button on the second row is a new one";
  for (int id : {4116, 4117, 4111, 4115, 4130, 4137}) {
    SCOPED_TRACE(id);
    // The whole state is compared and not just one bit: a button that is checked, pressed or
    // hidden fails here as well as a disabled one.
    EXPECT_EQ(Row2()->GetState(id), TBSTATE_ENABLED);
  }
}

TEST_F(ChartToolBar, OneLineToolOfTheGroupAtATimeAndThePointerEndsIt) {
  // Ten pixels to spare keep the whole group on the first row, where the clicks and the state
  // checks below look for it.
  Resize(Width() + 10);
  Click(Row1(), 4115);  // the pointer with no line tool in use
  // A current tool of -1 means that no line tool is in use.
  EXPECT_EQ(Mgr()->GetCurLineTool(), -1);
  Click(Row1(), 4111);
  EXPECT_EQ(Mgr()->GetCurLineTool(), 4111);
  EXPECT_TRUE(Mgr()->IsLineDrawing());
  EXPECT_TRUE(Row1()->GetState(4111) & TBSTATE_CHECKED);
  // Goes from one tool straight to the next without the pointer between, so unchecking 4111 is the
  // work of the group itself.
  Click(Row1(), 4112);
  EXPECT_EQ(Mgr()->GetCurLineTool(), 4112);
  EXPECT_FALSE(Row1()->GetState(4111) & TBSTATE_CHECKED) << "one of the group at a time";
  EXPECT_TRUE(Row1()->GetState(4112) & TBSTATE_CHECKED);
  Click(Row1(), 4115);
  EXPECT_EQ(Mgr()->GetCurLineTool(), -1);
  EXPECT_FALSE(Mgr()->IsLineDrawing());
  EXPECT_TRUE(Row1()->GetState(4115) & TBSTATE_CHECKED);
  EXPECT_FALSE(Row1()->GetState(4112) & TBSTATE_CHECKED);
}

TEST_F(ChartToolBar, CheckButtonsToggleAndDriveTheChart) {
  // Without an active view the pointer stays null, and the assertion ends the test before a button
  // is clicked.
  CComPtr<_DStockChartX> chart = ctrl->GetActiveView() ? Doc()->GetChart() : nullptr;
  ASSERT_TRUE(chart);
  Click(Row1(), 4116);
  EXPECT_TRUE(Mgr()->IsCrosshairVisible());
  EXPECT_EQ(chart->GetCrossHairs(), VARIANT_TRUE);
  Click(Row1(), 4116);
  EXPECT_FALSE(Mgr()->IsCrosshairVisible());
  EXPECT_EQ(chart->GetCrossHairs(), VARIANT_FALSE);
  Click(Row1(), 4117);
  EXPECT_TRUE(Mgr()->IsInfoBoxVisible());
  // Set from code and not by a click: the button has to follow the manager's setting too.
  Mgr()->SetFixedScale(TRUE);
  // Both bits are masked and compared together, so checked without pressed fails. The enabled bit
  // is left out of it, here and in the check for 0 below.
  EXPECT_EQ(Row1()->GetState(4138) & (TBSTATE_CHECKED | TBSTATE_PRESSED), TBSTATE_CHECKED | TBSTATE_PRESSED);
  Mgr()->SetFixedScale(FALSE);
  EXPECT_EQ(Row1()->GetState(4138) & (TBSTATE_CHECKED | TBSTATE_PRESSED), 0);
}

TEST_F(ChartToolBar, TypedLettersAreUpperCaseAndReturnGivesTheTextToTheDocument) {
  CChartEditSymbol* edit = Mgr()->GetEditSymbol();
  ASSERT_TRUE(edit && edit->m_hWnd);
  // The characters go straight to the box in lower case, with no keyboard state involved, so the
  // capitals read back can come only from the box's own handling.
  for (char c : std::string("ibm.b")) ::SendMessage(edit->m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(edit->GetWindowText(), "IBM.B");
  ::SendMessage(edit->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Doc()->GetSymbol(), "IBM.B");
  EXPECT_EQ(ctrl->GetCaption(), "Chart - IBM.B");
  Mgr()->SetSymbol("MSFT");
  EXPECT_EQ(edit->GetWindowText(), "MSFT");
  // The opposite direction to the typed text: the symbol is set through the control's property and
  // has to arrive in the box.
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("INTC")), S_OK);
  EXPECT_EQ(edit->GetWindowText(), "INTC") << "the host's symbol shows in the box";
}

// (Without a history service here, the new symbol sends no request of its own.)
TEST_F(ChartToolBar, ReturnInTheSymbolBoxCancelsTheRequestStillPending) {
  CChartEditSymbol* edit = Mgr()->GetEditSymbol();
  ASSERT_TRUE(edit && edit->m_hWnd);
  CChartDataDay pending("IBM", 7, nullptr, nullptr);
  // Nothing is fetched: telling the manager of this request is enough to make it count as pending,
  // which the assertion confirms before Return is pressed.
  CChartMgr::NotifyRequestInitialData(Doc(), &pending);
  ASSERT_TRUE(CChartMgr::IsAnyPendingRequest(Doc()));
  for (char c : std::string("dell")) ::SendMessage(edit->m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
  ::SendMessage(edit->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  // Shows that the new symbol was really taken, so the request is dropped as part of a change and
  // not because the key was ignored.
  EXPECT_EQ(Doc()->GetSymbol(), "DELL");
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(Doc())) << "the old request is not waited for";
}

// Each button's tip shows once the mouse rests on it, on either row.
TEST_F(ChartToolBar, AButtonsTipShowsWhenTheMouseRestsOnItOnEitherRow) {
  // Time on this clock moves by Advance alone, so the tip delay passes without real waiting. It is
  // installed before the first mouse move starts a delay.
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  ShowWindow(window.hwnd, SW_SHOW);
  // The crosshair button 4116 comes twice, first on the second row and then back on the first, to
  // show that its tip follows it both ways.
  const struct {
    int width;  // over the complete first row's width
    int id;
    const char* tip;  // null: none
  } cases[] = {
      {40, 4104, "User Defined Zoom Rectangle"},
      {40, 4125, "1 Day Interval"},
      {40, 4139, "Show Scroll Bar"},
      {40, 4106, nullptr},  // the intervals drop-down has none
      {-1, 4116, "Crosshair"},          // moved to the second row
      {-1, 4137, "Candle Volume"},
      {40, 4116, "Crosshair"},          // and back on the first
  };
  const int full = Width();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Resize(full + c.width);
    // Looked up again for each case, because a resize can change the row that holds the button.
    CMatPtr<CChartToolBarButtonInfo> info(nullptr);
    ASSERT_TRUE(Mgr()->GetBtnInfo(c.id, &info) && info->m_pToolBar);
    CChartToolBar* row = info->m_pToolBar;
    EXPECT_EQ(row == Row2(), c.width < 0);
    CToolTipCtrl* tips = Mgr()->GetToolTips(row);
    ASSERT_TRUE(tips && tips->m_hWnd);
    RECT r{};
    // GetItemRect wants a position in the row, so the command is turned into its index first.
    ASSERT_TRUE(row->GetItemRect(row->CommandToIndex(c.id), &r));
    ASSERT_TRUE(zorui::MouseMove(row->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    clock->Advance(ZOR_TOOLTIP_DELAY_MS);
    zorui::Pump();
    if (c.tip) {
      EXPECT_TRUE(IsWindowVisible(tips->m_hWnd));
      EXPECT_EQ(ZorGetWindowText(tips->m_hWnd), c.tip);
      if (c.id == 4104) {
        EXPECT_TRUE(zortest::Snapshot(tips->m_hWnd, "chart_toolbar_tip"));
      }
    } else {
      EXPECT_FALSE(IsWindowVisible(tips->m_hWnd));
    }
    // Leaving hides the tip, so the next case cannot pass on a tip still showing from this one.
    ASSERT_TRUE(zorui::MouseLeave(row->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(tips->m_hWnd));
  }
  // Where moved buttons were, the first row shows no tip of theirs.
  Resize(full + 40);
  // The rectangle has to be taken while the button is still on the first row; once narrowed, that
  // row has no index for 4116 and could not give it.
  RECT was{};
  ASSERT_TRUE(Row1()->GetItemRect(Row1()->CommandToIndex(4116), &was));
  Resize(full - 1);
  ASSERT_LT(Row1()->CommandToIndex(4116), 0);
  ASSERT_TRUE(zorui::MouseMove(Row1()->m_hWnd, POINT{(was.left + was.right) / 2, (was.top + was.bottom) / 2}));
  clock->Advance(ZOR_TOOLTIP_DELAY_MS);
  zorui::Pump();
  EXPECT_FALSE(IsWindowVisible(Mgr()->GetToolTips(Row1())->m_hWnd)) << ZorGetWindowText(Mgr()->GetToolTips(Row1())->m_hWnd);
  SetTimerClock(nullptr);
}

TEST_F(ChartToolBar, TheIntervalsDropDownShowsTheIntervalsMenuAndRunsThePickedPeriod) {
  ShowWindow(window.hwnd, SW_SHOW);
  std::vector<UINT> shown;
  // Notes the ids of the open menu and then picks 17500. The script has to be in place before the
  // notification is sent, since the menu opens and closes inside that SendMessage.
  zortest::MenuScript script([&](HWND menu) {
    for (const auto& item : zorui::MenuItems(zorui::MenuOfWindow(menu))) shown.push_back(item.id);
    EXPECT_TRUE(zorui::PickMenuItem(menu, 17500));
  });
  CMatPtr<CChartPopupMenu> intervals(nullptr);
  ASSERT_TRUE(Doc()->GetPopupMenu(17420, &intervals));
  // The expected ids are read from the document's own popup and not listed here, so the test
  // checks which menu opens and leaves its contents free to change.
  std::vector<UINT> expected;
  for (const auto& item : zorui::MenuItems(intervals->GetHMenu())) expected.push_back(item.id);
  // Built by hand as the first row would send it to its parent, so no real click on the arrow is
  // needed.
  NMTOOLBAR nm{};
  nm.hdr.hwndFrom = Row1()->m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(Row1()->GetDlgCtrlID());
  nm.hdr.code = TBN_DROPDOWN;
  nm.iItem = 4120;  // another button's drop-down shows nothing
  ::SendMessage(Frame()->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  // The case without a menu comes first, while the list is still empty; after the real one it
  // could not be told apart from ids already noted.
  EXPECT_TRUE(shown.empty());
  nm.iItem = 4106;
  ::SendMessage(Frame()->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  // Without this, two empty lists would compare as equal below.
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, expected) << "popup 17420";
  EXPECT_EQ(Doc()->GetCurSpan().GetIntervalType(), 17499);
  EXPECT_EQ(Doc()->GetCurSpan().GetIntervalPeriod(), 1) << "1 Day picked";
}

HGLOBAL Bytes(const std::string& bytes) {
  // The block has exactly the text's bytes and no terminator, so the receiver must take the length
  // from the block. It is not freed here: the caller hands it to the data source.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  // A movable block of zero bytes has no memory to lock, so empty text skips the copy.
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

TEST_F(ChartToolBar, ADroppedSymbolIsTheDocumentsAndNothingElseChangesIt) {
  // Registering the same name gives the same format number throughout, which is how this data
  // matches what the drop target asks for.
  const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragSymbol"));
  // The refused drops come first because all cases share one document: its symbol is still empty
  // then, and after an accepted drop the check for an empty one would fail. Of 25 bytes one is for
  // the terminator, so 24 letters fit and 25 do not.
  const struct {
    std::string bytes;
    const char* symbol;  // the document's symbol after the drop
  } cases[] = {
      {"", ""},                                  // no symbol: refused
      {std::string(25, 'A'), ""},                // one too long for its 25 bytes
      {std::string(24, 'B'), "BBBBBBBBBBBBBBBBBBBBBBBB"},
      {"AAPL", "AAPL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    COleDataSource source;
    source.CacheGlobalData(format, Bytes(c.bytes));
    COleDataObject data;
    data.Attach(&source);
    // The target is called directly, with no drag loop and no mouse.
    const BOOL dropped = Row1()->GetDropTarget().OnDrop(Row1(), &data, DROPEFFECT_COPY, CPoint(5, 5));
    EXPECT_EQ(dropped != FALSE, *c.symbol != '\0');
    if (*c.symbol) {
      EXPECT_EQ(Doc()->GetSymbol(), c.symbol);
    } else {
      EXPECT_EQ(Doc()->GetSymbol(), "") << "nothing was set";
    }
  }
}

TEST_F(ChartToolBar, TheStyleButtonsFollowTheChartAtTheIdleUpdate) {
  // The idle update of the frame's timer: the rows refresh their states.
  ::SendMessage(Frame()->m_hWnd, WM_TIMER, Frame()->GetIdleTimerID(), 0);
  // The expectation comes from the document's present style: 4128 and 4129 are enabled for
  // candlesticks alone, while 4130 and 4137 below are enabled whatever the style.
  const BOOL candle = Doc()->IsChartStyleCandleStick();
  for (int id : {4128, 4129}) EXPECT_EQ((Row1()->GetState(id) & TBSTATE_ENABLED) != 0, candle != FALSE) << id;
  for (int id : {4130, 4137}) EXPECT_TRUE(Row1()->GetState(id) & TBSTATE_ENABLED) << id;
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_toolbar_one_row"));
}

}  // namespace

namespace {

// Counts the pop-up menus tracked and cancels each.
class MenuCounter : public IZorWindowDriver {
 public:
  // Returns at once, so nothing modal can hold up the test.
  void RunModal(HWND) override {}
  void TrackMenu(HWND) override { ++menus; }
  int menus = 0;
};

TEST_F(ChartToolBar, ARightClickOnAChartWithoutPanelsShowsNoMenu) {
  MenuCounter driver;
  ZorSetWindowDriver(&driver);
  ASSERT_EQ(Doc()->GetPanelCount(), 0);
  // Set beforehand as a witness: a context menu that is handled to its end clears this mark, as
  // the test with panels shows, so finding it still set means the handler stopped early.
  Doc()->SetClickedOnSelItem(TRUE);
  ::SendMessage(Frame()->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Frame()->m_hWnd), (40 << 16) | 40);
  // The driver lives on this stack frame and has to be taken out before it goes.
  ZorSetWindowDriver(nullptr);
  EXPECT_EQ(driver.menus, 0);
  EXPECT_TRUE(Doc()->IsClickedOnSelItem()) << "no menu: nothing ran after it";
}

// The items of a menu and of its sub-menus.
std::vector<zorui::ZorMenuItemState> AllItems(HMENU menu) {
  std::vector<zorui::ZorMenuItemState> all;
  const auto items = zorui::MenuItems(menu);
  // Each item is followed directly by the items below it, to any depth. The index doubles as the
  // position GetSubMenu expects, so the list must keep the menu's own order.
  for (size_t i = 0; i < items.size(); ++i) {
    all.push_back(items[i]);
    if (items[i].popup)
      for (const auto& sub : AllItems(GetSubMenu(menu, static_cast<int>(i)))) all.push_back(sub);
  }
  return all;
}

TEST_F(ChartToolBar, TheContextMenuOfAChartWithPanelsOffersWhatTheClickedItemHasThenClearsTheMark) {
  ShowWindow(window.hwnd, SW_SHOW);
  // Two trend lines on the chart's main panel, in the control and its mirror.
  CComPtr<_DStockChartX> chart = Doc()->GetChart();
  ASSERT_TRUE(chart);
  chart->AddChartPanel();
  chart->PutPropertiesObjectsXML(
      "<ZORChartObjects><Line Type=\"604\" Name=\"Trend line 0001\" Panel=\"0\" Value1=\"35\"/>"
      "<Line Type=\"604\" Name=\"Trend line 0002\" Panel=\"0\" Value1=\"36\"/></ZORChartObjects>");
  CChartPanel* main = nullptr;
  // The document's panels manager keeps its own record of panels and object names. The lines given
  // to the control above are entered here under the same names, and the last checks of the test
  // look them up here.
  Doc()->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);
  for (const char* name : {"Trend line 0001", "Trend line 0002"})
    Doc()->GetPanelsMgr()->AddTrendLine(CChartPanels::NAME_MAIN, name);
  // The order of these ids is the order of the flags in each case's list.
  const int ids[] = {17433, 17434, 17435, 17446};
  const struct {
    const char* name;
    const char* clicked;  // the right-clicked line; null: no item
    bool withDefault;
    int pick;              // 0: cancelled
    std::vector<bool> enabled;  // of ids
  } cases[] = {
      {"a line of two, a default template", "Trend line 0002", true, 17433, {true, true, true, true}},
      {"the only line left, no default", "Trend line 0001", false, 0, {true, false, true, false}},
      {"no item clicked", nullptr, true, 0, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The template collection outlives a case, so each one first brings it to the state it needs:
    // a default is taken out when unwanted, and made only when none is there.
    CMatPtr<CChartProperties> standard(nullptr);
    if (!c.withDefault && CChartPropertiesCollMgr::GetDefaultProperties(&standard))
      CChartPropertiesCollMgr::RemoveProperties(standard->GetID());
    if (c.withDefault && !CChartPropertiesCollMgr::IsDefaultPropertiesPresent()) {
      CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateProperties(Doc());
      made->SetName("Default");
      CChartPropertiesCollMgr::AddProperties(made);
    }
    // With no item no event is passed on, and the case relies on the one before it having cleared
    // the mark.
    if (c.clicked) {  // as the view passes the control's right click on
      CChartEventInfo click(ChartEventKinds::evtItemRightClick, Doc());
      click.SetObjectSubtypeName(c.clicked);
      click.SetObjectType(SCX_OBJECT_TREND_LINE);
      Doc()->SetEventInfo(click);
    }
    std::vector<bool> enabled;
    std::string removeText;
    // The outer loop goes over the ids, so the flags come out in that order wherever the items
    // stand in the menu. A missing id leaves the list short and a repeated one makes it longer,
    // and either fails the comparison.
    zortest::MenuScript script([&](HWND menu) {
      const auto items = AllItems(zorui::MenuOfWindow(menu));
      for (int id : ids)
        for (const auto& item : items)
          if (static_cast<int>(item.id) == id) enabled.push_back(!item.grayed);
      for (const auto& item : items)
        if (item.id == 17433) removeText = item.text;
      if (c.pick) {
        EXPECT_TRUE(zorui::PickMenuItem(menu, static_cast<UINT>(c.pick)));
      } else {
        zorui::CancelMenu(menu);
      }
    });
    ::SendMessage(Frame()->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Frame()->m_hWnd), (40 << 16) | 40);
    EXPECT_EQ(enabled, c.enabled);
    if (c.clicked) {
      EXPECT_EQ(removeText, "Remove  [" + std::string(c.clicked) + "]") << "a line's type has no name";
    }
    EXPECT_FALSE(Doc()->IsClickedOnSelItem()) << "the mark cleared";
    // The command's text is changed for the clicked item while the menu shows, so the document's
    // stored popup is read again afterwards to see the plain text back.
    CMatPtr<CChartPopupMenu> context(nullptr);
    ASSERT_TRUE(Doc()->GetPopupMenu(17417, &context));
    for (const auto& item : zorui::MenuItems(context->GetHMenu()))
      if (item.id == 17433) {
        EXPECT_EQ(item.text, "Remove Object") << "the remove command restored";
      }
  }
  CChartPanel* holder = nullptr;
  EXPECT_FALSE(Doc()->GetPanelsMgr()->GetPanelByObjectName("Trend line 0002", &holder)) << "the picked command ran";
  // The other line is still recorded, so the two cancelled menus removed nothing.
  EXPECT_TRUE(Doc()->GetPanelsMgr()->GetPanelByObjectName("Trend line 0001", &holder));
}

}  // namespace

namespace {
// Gives the calls the chart has logged since the last reading and empties the log, so each check
// sees just what came after the one before. A chart without the diagnostics interface, or a failed
// read, gives an empty string. The text is the caller's to free once copied.
std::string CallLog(_DStockChartX* chart) {
  CComQIPtr<IStockChartXDiagnostics> diagnostics(chart);
  BSTR text = nullptr;
  if (!diagnostics || FAILED(diagnostics->GetCallLog(&text))) return {};
  std::string out = ZorUtf8FromBstr(text);
  SysFreeString(text);
  diagnostics->ClearCallLog();
  return out;
}
}  // namespace

TEST_F(ChartToolBar, TheZoomRectangleAsksTheChartAndMarksTheUserZoomWhichResetZoomEnds) {
  CComPtr<_DStockChartX> chart = ctrl->GetActiveView() ? Doc()->GetChart() : nullptr;
  ASSERT_TRUE(chart);
  // The result is dropped on purpose: this clears the calls made while the chart was being set up.
  CallLog(chart);
  Click(Row1(), 4104);
  EXPECT_NE(CallLog(chart).find("ZoomUserDefined"), std::string::npos);
  EXPECT_TRUE(Doc()->GetUIMgr()->IsStateUserDefinedZoom());
  // Flags are added and not replaced, so kZoom (1) joins kUserDefinedZoom (2). It is set by hand
  // because no rectangle is drawn here, and it gives the reset something to end.
  Doc()->GetUIMgr()->SetState(CChartUIMgr::kZoom);
  Click(Row1(), 4105);
  EXPECT_FALSE(Doc()->GetUIMgr()->IsStateZoom());
  EXPECT_NE(CallLog(chart).find("Update"), std::string::npos) << "the reset repaints the chart";
}
