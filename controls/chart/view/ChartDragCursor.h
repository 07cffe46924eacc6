// The chart's drag cursor (resource 279): a 32 x 32 monochrome four-way
// arrow, registered as the module's cursor resource the first time it is
// asked for and withdrawn when the module unloads. Its bytes: the hot spot
// (two 16-bit words, x then y), the AND mask, then the XOR mask, 128 bytes
// each, rows top down, the leftmost pixel in a byte's high bit (AND 1 XOR 0:
// transparent; 0 0 black; 0 1 white). The chart's UI thread.
#pragma once
#include "ui/cursor.h"

namespace chart_view {

constexpr int kDragCursorId = 279;
constexpr int kDragCursorSize = 32;
// The module that holds the cursor, with it registered.
HINSTANCE DragCursorModule();
// The cursor's handle (ui/cursor.h).
HCURSOR LoadDragCursor();

}  // namespace chart_view
