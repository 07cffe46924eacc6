// Internal to zorcommon: the picture of a balloon tip.
#pragma once
#include <string>

#include "ui/wnd.h"

namespace zorcommon {
// What a balloon shows besides its window text (the text).
struct BalloonLook {
  std::string title;
  const char* icon = nullptr;  // an IDI_ number, or null
};
// The balloon's size for its look and text; its painting in WM_PAINT.
SIZE BalloonSize(const BalloonLook& look, const std::string& text);
void PaintBalloon(HWND hwnd, const BalloonLook& look);
}  // namespace zorcommon
