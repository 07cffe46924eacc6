// The chart view in its control: Ctrl with the up and down arrows zooms
// the chart through the toolbar manager, the arrows alone do not, letting
// go ends the zoom and Ctrl+Home goes to the newest records; a zoomed chart
// keeps its record width when resized; the panels are re-laid by the
// context commands; a line tool in use is armed again after each line; and
// a symbol dropped on the view becomes the document's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CChartPanels.h"
#include "ChartCommandIDs.h"
#include "ChartMessages.h"
#include "chart_view_fixture.h"
#include "ui/driver.h"
#include "zorcommon/DragDropSymbol.h"

namespace {

using ChartView = ChartViewTest;

TEST_F(ChartView, CtrlWithTheArrowsZoomsTheChartAndTheArrowsAloneDoNot) {
  HWND chart = GetDlgItem(View()->m_hWnd, CChartView::kChartControlId);
  ASSERT_NE(chart, nullptr);
  ShowWindow(window.hwnd, SW_SHOW);
  SetFocus(chart);
  ASSERT_EQ(GetFocus(), chart);
  Calls();
  const struct {
    UINT key, modifiers;
    const char* call;  // null: no zoom
  } cases[] = {
      {VK_UP, ZOR_KEY_CONTROL, "ZoomIn(1)"},
      {VK_DOWN, ZOR_KEY_CONTROL, "ZoomOut(1)"},
      {VK_UP, 0, nullptr},
      {VK_DOWN, ZOR_KEY_SHIFT, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " with " + std::to_string(c.modifiers));
    ASSERT_TRUE(zorui::Key(c.key, c.modifiers));
    const std::string calls = Calls();
    if (c.call) {
      EXPECT_NE(calls.find(c.call), std::string::npos) << calls;
    } else {
      EXPECT_EQ(calls.find("Zoom"), std::string::npos) << calls;
    }
  }
}

// The argument of each call of `member` in the call log text, in order.
std::vector<std::string> ArgsOf(const std::string& calls, const std::string& member) {
  std::vector<std::string> out;
  for (size_t start = 0, end; (end = calls.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = calls.substr(start, end - start);
    if (line.rfind(member + "(", 0) == 0) out.push_back(line.substr(member.size() + 1, line.size() - member.size() - 2));
  }
  return out;
}

TEST_F(ChartView, LettingGoOfTheZoomKeysEndsTheZoomAndCtrlHomeShowsTheNewestRecordsWithoutZooming) {
  HWND chartWindow = ShowChart();
  Fill(400, 100, 200);
  CChartUIMgr* ui = Doc()->GetUIMgr();
  SetFocus(chartWindow);
  ASSERT_TRUE(zorui::Key(VK_UP, ZOR_KEY_CONTROL));  // down: zoom in; up with Ctrl held: the zoom's end
  CComPtr<_DStockChartX> chart = View()->GetChart();
  const LONG first = chart->GetFirstVisibleRecord(), last = chart->GetLastVisibleRecord();
  EXPECT_TRUE(ui->IsStateZoom());
  EXPECT_EQ(ui->GetFirstVisibleRecZoomed(), first);
  EXPECT_EQ(ui->GetLastVisibleRecZoomed(), last);
  RECT client{};
  ::GetClientRect(View()->m_hWnd, &client);
  EXPECT_EQ(ui->GetPixelsPerRecordZoomed(), client.right / (last - first)) << "measured at the zoom's end";

  chart->PutFirstVisibleRecord(10);
  chart->PutLastVisibleRecord(10 + (last - first));
  Calls();
  ASSERT_TRUE(zorui::Key(VK_HOME, ZOR_KEY_CONTROL));
  const std::string calls = Calls();
  EXPECT_EQ(calls.find("Zoom"), std::string::npos) << calls;
  EXPECT_EQ(chart->GetLastVisibleRecord(), 400);
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 400 - (last - first)) << "as many records as the zoom shows";
  EXPECT_TRUE(ui->IsStateHomePos());
}

// A zoom that shows more records than the window has pixels measures 0
// pixels a record: a resize then takes one pixel a record. Before a zoom
// ends, the unzoomed width stands.
TEST_F(ChartView, AZoomedChartResizedKeepsItsRecordWidthAndAZoomOfManyRecordsTakesOnePixelEach) {
  EXPECT_EQ(Doc()->GetUIMgr()->GetPixelsPerRecordZoomed(), 8) << "a new chart";
  EXPECT_EQ(Doc()->GetUIMgr()->GetPixelsPerRecordZoomed(), Doc()->GetUIMgr()->GetPixelsPerRecord());
  HWND chartWindow = ShowChart();
  Fill(3000, 2900, 3000);
  // Heights only, so that the toolbar's rows stay as they are.
  int height = 420;
  const auto resize = [&] { ::MoveWindow(ctrl->m_hWnd, 0, 0, 640, height -= 20, TRUE); };
  resize();  // the first size of a populated chart only places its records
  CComPtr<_DStockChartX> chart = View()->GetChart();
  const struct {
    const char* name;
    LONG first, last;  // in view when the zoom starts
    bool ended;        // the zoom let go (measured)
    int pixels;        // a record's width afterwards; 0: the window's width over the records
  } cases[] = {
      {"a zoom not yet ended", 2900, 3000, false, 8},
      {"a hundred records", 2900, 3000, true, 0},
      {"more records than pixels", 100, 2900, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chart->PutFirstVisibleRecord(c.first);
    chart->PutLastVisibleRecord(c.last);
    SetFocus(chartWindow);
    if (c.ended) {
      ASSERT_TRUE(zorui::Key(VK_UP, ZOR_KEY_CONTROL));
    } else {
      Doc()->GetUIMgr()->SetState(CChartUIMgr::kZoom);
    }
    ASSERT_TRUE(Doc()->GetUIMgr()->IsStateZoom());
    RECT client{};
    ::GetClientRect(View()->m_hWnd, &client);
    const LONG records = chart->GetLastVisibleRecord() - chart->GetFirstVisibleRecord();
    const int pixels = c.pixels ? c.pixels : static_cast<int>(client.right / records);
    EXPECT_EQ(Doc()->GetUIMgr()->GetPixelsPerRecordZoomed(), pixels);
    const LONG last = chart->GetLastVisibleRecord();
    Calls();
    resize();
    ::GetClientRect(View()->m_hWnd, &client);
    EXPECT_EQ(ArgsOf(Calls(), "put_FirstVisibleRecord"),
              std::vector<std::string>{std::to_string(last - client.right / (pixels > 0 ? pixels : 1))});
  }
}

TEST_F(ChartView, SameHeightMinimizeAndMaximizeReLayThePanelsAroundTheActiveOne) {
  ShowChart();
  Fill(50, 0, 50);
  Doc()->InitializeCommandsContextMain();
  CComPtr<_DStockChartX> chart = View()->GetChart();
  CChartPanel* panel = nullptr;
  Doc()->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &panel);
  for (const char* name : {"A", "B"}) {
    const LONG index = chart->AddChartPanel();
    chart->AddSeries(name, SCX_SERIES_LINE, index);
    Doc()->GetPanelsMgr()->AddPanel(index, name, &panel);
  }
  ASSERT_EQ(Doc()->GetPanelCount(), 3);
  RECT client{};
  ::GetClientRect(View()->m_hWnd, &client);
  const LONG s = client.bottom / 3;
  const auto tops = [&] {
    return std::vector<LONG>{chart->GetPanelY1(0), chart->GetPanelY1(1), chart->GetPanelY1(2)};
  };
  Doc()->ExecuteCommand(17436, nullptr);
  ASSERT_EQ(tops(), (std::vector<LONG>{0, s, 2 * s})) << "Same Height";
  const LONG bottom = chart->GetPanelY2(2);
  const struct {
    int id;
    LONG active;
    std::vector<LONG> tops;  // from the same heights
    bool update;
  } cases[] = {
      {17436, 2, {0, s, 2 * s}, false},
      {17438, 0, {0, 2, 2 * s}, true},            // Minimize the main panel: panel 1 pressed flat
      {17438, 1, {0, 2 * s - 2, 2 * s}, true},    // a middle one: its top to its bottom
      {17438, 2, {0, s, bottom - 2}, true},       // the last one
      {17437, 0, {0, 2 * s - 2, 2 * s}, true},    // Maximize the main panel: panel 1 flat at its bottom
      {17437, 1, {0, 2, 2 * s}, true},            // a middle one: the panel above flat
      {17437, 2, {0, 2, 2}, true},                // the last one: its top at 2, the others above it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " on panel " + std::to_string(c.active));
    Doc()->ExecuteCommand(17436, nullptr);
    chart->PutActivePanel(c.active);
    Calls();
    Doc()->ExecuteCommand(c.id, nullptr);
    const std::string calls = Calls();
    EXPECT_EQ(tops(), c.tops);
    EXPECT_EQ(ArgsOf(calls, "Update").size(), c.update ? 1u : 0u) << calls;
  }
}

TEST_F(ChartView, TheRedoDrawMessagesArmTheLineToolAgainOnlyWhileItIsInUse) {
  ShowChart();
  const struct {
    int start;
    UINT message;
    const char* arm;
  } tools[] = {
      {chart_cmd::kDrawTrendLine, chart_messages::RedoDrawTrendLine(), "AddUserTrendLine"},
      {chart_cmd::kDrawHorizLine, chart_messages::RedoDrawHorizLine(), "AddHorizontalLine2"},
      {chart_cmd::kDrawSpeedLine, chart_messages::RedoDrawSpeedLine(), "DrawSpeedLine2"},
      {chart_cmd::kDrawGannLine, chart_messages::RedoDrawGannLine(), "DrawGannLine2"},
  };
  for (const auto& t : tools) {
    SCOPED_TRACE(t.arm);
    Doc()->ExecuteCommand(t.start, nullptr);
    const std::vector<std::string> first = ArgsOf(Calls(), t.arm);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(::SendMessage(View()->m_hWnd, t.message, 0, 0), 1);
    const std::vector<std::string> again = ArgsOf(Calls(), t.arm);
    ASSERT_EQ(again.size(), 1u) << "armed again";
    EXPECT_NE(again[0], first[0]) << "with the next line name";
    for (const auto& other : tools)
      if (other.message != t.message) {
        EXPECT_EQ(::SendMessage(View()->m_hWnd, other.message, 0, 0), 1);
      }
    EXPECT_EQ(Calls().find("Line"), std::string::npos) << "the other tools are not in use";
    Doc()->ExecuteCommand(t.start + 1, nullptr);
    Calls();
    ::SendMessage(View()->m_hWnd, t.message, 0, 0);
    EXPECT_EQ(ArgsOf(Calls(), t.arm), std::vector<std::string>{}) << "stopped";
  }
}

HGLOBAL Bytes(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

TEST_F(ChartView, ASymbolDroppedOnTheViewIsTheDocumentsWhenItFits) {
  const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragSymbol"));
  const struct {
    std::string bytes;
    DROPEFFECT over;
    const char* symbol;  // the document's symbol after the drop
  } cases[] = {
      {"", DROPEFFECT_NONE, ""},
      {std::string(25, 'X'), DROPEFFECT_NONE, ""},  // one too long for its 25 bytes
      {"DELL", DROPEFFECT_COPY, "DELL"},
      {std::string(24, 'Y'), DROPEFFECT_COPY, "YYYYYYYYYYYYYYYYYYYYYYYY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    COleDataSource source;
    source.CacheGlobalData(format, Bytes(c.bytes));
    COleDataObject data;
    data.Attach(&source);
    CChartViewDropTarget& target = View()->GetDropTarget();
    EXPECT_EQ(target.OnDragOver(View(), &data, 0, CPoint(10, 10)), c.over);
    EXPECT_EQ(target.OnDrop(View(), &data, DROPEFFECT_COPY, CPoint(10, 10)) != FALSE, c.over == DROPEFFECT_COPY);
    EXPECT_EQ(Doc()->GetSymbol(), c.symbol);
  }
}

}  // namespace
