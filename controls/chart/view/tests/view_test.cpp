// The chart view in its control: Ctrl with the up and down arrows zooms
// the chart through the toolbar manager, the arrows alone do not, and a
// symbol dropped on the view becomes the document's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
