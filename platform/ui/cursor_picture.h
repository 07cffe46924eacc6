// Internal to zorui: what a cursor handle shows. A system cursor is shown
// by its id; a module's cursor by the picture of its resource, looked up in
// the module that loaded it. Any thread.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/cursor.h"

namespace zorui {

bool IsSystemCursor(HCURSOR cursor);

// A module's monochrome cursor: `size` x `size` pixels, one bit each, rows
// top down, `size` / 8 bytes a row, the leftmost pixel in a byte's high bit.
struct CursorPicture {
  int size = 0;
  int hotX = 0, hotY = 0;
  std::vector<uint8_t> andMask, xorMask;
};
// False when the module registered no well-formed picture under the id.
bool ModuleCursorPicture(HCURSOR cursor, CursorPicture* picture);

}  // namespace zorui
