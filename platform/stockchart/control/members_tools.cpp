// _DStockChartX: the line-drawing tools.
#include "CStockChartX.h"
#include "member_entry.h"

using namespace stockchart;

// Arms and disarms the line tools through m_tools, which holds the state for the whole file. The
// public starters and stoppers only pick a line type and pass their own name, so the log shows the
// member that was called. Starting needs a name for the line and draws nothing yet.
HRESULT CStockChartX::StartTool(LONG type, BSTR name, const char* member) {
  SCX_ENTER(member, name);
  const std::string text = ZorUtf8FromBstr(name);
  if (text.empty()) return Answer(Status::Bad("A line needs a name"));
  m_tools.Arm(type, text);
  Changed();
  return S_OK;
}

HRESULT CStockChartX::StopTool(LONG type, const char* member) {
  SCX_ENTER(member);
  // The capture and the chart are left alone unless Stop answers true for this type.
  if (m_tools.Stop(type)) {
    // The mouse is released only if this window holds it, so another window of the thread keeps
    // its capture.
    if (m_hwnd && GetCapture() == m_hwnd) ReleaseCapture();
    Changed();
  }
  return S_OK;
}

HRESULT CStockChartX::raw_AddUserTrendLine(BSTR name) { return StartTool(kTrendLine, name, "AddUserTrendLine"); }
HRESULT CStockChartX::raw_AddHorizontalLine2(BSTR name) {
  return StartTool(kHorizontalLine, name, "AddHorizontalLine2");
}
HRESULT CStockChartX::raw_DrawSpeedLine2(BSTR name) { return StartTool(kSpeedLine, name, "DrawSpeedLine2"); }
HRESULT CStockChartX::raw_DrawGannLine2(BSTR name) { return StartTool(kGannLine, name, "DrawGannLine2"); }
HRESULT CStockChartX::raw_StopTrendLineDrawing() { return StopTool(kTrendLine, "StopTrendLineDrawing"); }
HRESULT CStockChartX::raw_StopHorizLineDrawing() { return StopTool(kHorizontalLine, "StopHorizLineDrawing"); }
HRESULT CStockChartX::raw_StopSpeedLineDrawing() { return StopTool(kSpeedLine, "StopSpeedLineDrawing"); }
HRESULT CStockChartX::raw_StopGannLineDrawing() { return StopTool(kGannLine, "StopGannLineDrawing"); }

// Unlike StopTool it takes no line type, and it refreshes the chart in any case.
HRESULT CStockChartX::raw_CancelLineDrawing() {
  SCX_ENTER("CancelLineDrawing");
  m_tools.Cancel();
  if (m_hwnd && GetCapture() == m_hwnd) ReleaseCapture();
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_LineDrawing(LONG* value) {
  SCX_ENTER("get_LineDrawing");
  SCX_OUT(value);
  *value = m_tools.Armed();
  return S_OK;
}
