// Internal to zorcommon: the picture of an exclamation balloon.
#pragma once
#include <string>

#include "ui/wnd.h"

namespace zorcommon {
// The balloon's size for its text; its painting in WM_PAINT.
SIZE BalloonSize(const std::string& text);
void PaintBalloon(HWND hwnd);
}  // namespace zorcommon
