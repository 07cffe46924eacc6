/*
 * Thin wrappers round two Windows calls.
 */
#include "PaintHelpers.h"

// The high bit, set while the key is down, makes the result negative.
bool IsKeyPressed(int virtualKey) { return GetKeyState(virtualKey) < 0; }

BOOL DrawState(CDC* dc, void* brush, void* proc, LPARAM data, WPARAM length, int x, int y, int cx, int cy,
               UINT flags) {
  return dc ? ::DrawState(dc->GetSafeHdc(), brush, proc, data, length, x, y, cx, cy, flags) : FALSE;
}
