// The chart toolbar in its frame: the rows as the frame's width crosses the
// complete first row's, check and check-group buttons, the typed and the
// dropped symbol, and the style buttons' states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CChartUIMgr.h"
#include "chart_control_fixture.h"
#include "idl/stockchartx.h"
#include "ui/driver.h"
#include "ui/oledata.h"
#include "zorcommon/DragDropSymbol.h"
#include <zortest/snapshot.h>

namespace {

class ChartToolBar : public ChartControl {
 protected:
  CChartToolBar* Row1() const { return Frame()->GetToolBar1(); }
  CChartToolBar* Row2() const { return Frame()->GetToolBar2(); }
  int Width() const { return Mgr()->GetBtnInfos(Row1())->GetWidth(); }
};

constexpr int kLeadingCount = 16;   // the symbol box to the scroll-bar button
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
    if (s.secondShown) {
      EXPECT_EQ(Row2()->GetButtonCount(), s.second);
    }
    EXPECT_EQ((Row2()->GetStyle() & WS_VISIBLE) != 0, s.secondShown);
  }
  Resize(w - 1);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_toolbar_two_rows"));
}

TEST_F(ChartToolBar, MovedButtonsAreNewEnabledAndUnchecked) {
  Click(Row1(), 4116);
  ASSERT_TRUE(Mgr()->IsCrosshairVisible());
  Resize(Width() - 1);
  EXPECT_FALSE(Mgr()->IsCrosshairVisible()) << "the crosshair button on the second row is a new one";
  for (int id : {4116, 4117, 4111, 4115, 4130, 4137}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Row2()->GetState(id), TBSTATE_ENABLED);
  }
}

TEST_F(ChartToolBar, OneLineToolOfTheGroupAtATimeAndThePointerEndsIt) {
  Resize(Width() + 10);
  Click(Row1(), 4115);  // the pointer with no line tool in use
  EXPECT_EQ(Mgr()->GetCurLineTool(), -1);
  Click(Row1(), 4111);
  EXPECT_EQ(Mgr()->GetCurLineTool(), 4111);
  EXPECT_TRUE(Mgr()->IsLineDrawing());
  EXPECT_TRUE(Row1()->GetState(4111) & TBSTATE_CHECKED);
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
  Mgr()->SetFixedScale(TRUE);
  EXPECT_EQ(Row1()->GetState(4138) & (TBSTATE_CHECKED | TBSTATE_PRESSED), TBSTATE_CHECKED | TBSTATE_PRESSED);
  Mgr()->SetFixedScale(FALSE);
  EXPECT_EQ(Row1()->GetState(4138) & (TBSTATE_CHECKED | TBSTATE_PRESSED), 0);
}

TEST_F(ChartToolBar, TypedLettersAreUpperCaseAndReturnGivesTheTextToTheDocument) {
  CChartEditSymbol* edit = Mgr()->GetEditSymbol();
  ASSERT_TRUE(edit && edit->m_hWnd);
  for (char c : std::string("ibm.b")) ::SendMessage(edit->m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(edit->GetWindowText(), "IBM.B");
  ::SendMessage(edit->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Doc()->GetSymbol(), "IBM.B");
  EXPECT_EQ(ctrl->GetCaption(), "Chart - IBM.B");
  Mgr()->SetSymbol("MSFT");
  EXPECT_EQ(edit->GetWindowText(), "MSFT");
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("INTC")), S_OK);
  EXPECT_EQ(edit->GetWindowText(), "INTC") << "the host's symbol shows in the box";
}

HGLOBAL Bytes(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

TEST_F(ChartToolBar, ADroppedSymbolIsTheDocumentsAndNothingElseChangesIt) {
  const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragSymbol"));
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
  void RunModal(HWND) override {}
  void TrackMenu(HWND) override { ++menus; }
  int menus = 0;
};

TEST_F(ChartToolBar, ARightClickOnAChartWithoutPanelsShowsNoMenu) {
  MenuCounter driver;
  ZorSetWindowDriver(&driver);
  ASSERT_EQ(Doc()->GetPanelCount(), 0);
  Doc()->SetClickedOnSelItem(TRUE);
  ::SendMessage(Frame()->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Frame()->m_hWnd), (40 << 16) | 40);
  ZorSetWindowDriver(nullptr);
  EXPECT_EQ(driver.menus, 0);
  EXPECT_TRUE(Doc()->IsClickedOnSelItem()) << "no menu: nothing ran after it";
}

}  // namespace

namespace {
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
  CallLog(chart);
  Click(Row1(), 4104);
  EXPECT_NE(CallLog(chart).find("ZoomUserDefined"), std::string::npos);
  EXPECT_TRUE(Doc()->GetUIMgr()->IsStateUserDefinedZoom());
  Doc()->GetUIMgr()->SetState(CChartUIMgr::kZoom);
  Click(Row1(), 4105);
  EXPECT_FALSE(Doc()->GetUIMgr()->IsStateZoom());
  EXPECT_NE(CallLog(chart).find("Update"), std::string::npos) << "the reset repaints the chart";
}
