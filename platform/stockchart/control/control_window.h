// The control's window: a child window of the window layer whose messages
// go to its control (CStockChartX::OnMessage) while the control lives. The
// window class is registered on first use and removed when the module
// unloads; the module stays loaded while any of its windows exists.
#pragma once
#include "ui/wnd.h"

class CStockChartX;

namespace stockchart {

// A visible child of `parent` at `rect` with the control id; null on failure.
HWND CreateChartWindow(CStockChartX* control, HWND parent, LONG id, const RECT& rect);
// Parts the window from its control and destroys it.
void ReleaseChartWindow(HWND window);
// The module's windows now alive.
int32_t LiveChartWindows();

}  // namespace stockchart
