// Until the drawing lands: a size from the text's length, no picture.
#include "BalloonPaint.h"

namespace zorcommon {
SIZE BalloonSize(const std::string& text) { return SIZE{static_cast<LONG>(text.size()) * 7 + 44, 40}; }
void PaintBalloon(HWND hwnd) { DefWindowProc(hwnd, WM_PAINT, 0, 0); }
}  // namespace zorcommon
