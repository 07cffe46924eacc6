#include "ui/cursor.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "cursor_picture.h"
#include "screen_x11.h"

namespace {
std::atomic<HCURSOR> g_cursor{nullptr};

constexpr uintptr_t kFirstSystemCursor = 32000;

// The module that last loaded each of the modules' cursor ids.
std::mutex g_modulesLock;
std::map<uintptr_t, HMODULE>& Modules() {
  static auto* modules = new std::map<uintptr_t, HMODULE>;  // outlives every module's unload
  return *modules;
}

uintptr_t IdOf(HCURSOR cursor) { return reinterpret_cast<uintptr_t>(cursor); }
HCURSOR FromId(uintptr_t id) { return reinterpret_cast<HCURSOR>(id); }
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  const auto id = reinterpret_cast<uintptr_t>(name);
  // Only numbered cursors exist: a name by text has no cursor here.
  if (id == 0 || id > 0xFFFF) return nullptr;
  if (id < kFirstSystemCursor) {
    std::lock_guard<std::mutex> guard(g_modulesLock);
    Modules()[id] = instance;
  }
  return FromId(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR before = g_cursor.exchange(cursor);
  // Also when it is the same: the pointer may be over another window now.
  zorui::ScreenShowCursor(cursor);
  return before;
}

HCURSOR GetCursor() { return g_cursor.load(); }

int ZorCursorId(HCURSOR cursor) { return static_cast<int>(IdOf(cursor)); }

namespace zorui {

bool IsSystemCursor(HCURSOR cursor) { return IdOf(cursor) >= kFirstSystemCursor; }

bool ModuleCursorPicture(HCURSOR cursor, CursorPicture* picture) {
  const uintptr_t id = IdOf(cursor);
  if (id == 0 || IsSystemCursor(cursor)) return false;
  HMODULE module = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_modulesLock);
    auto it = Modules().find(id);
    if (it == Modules().end()) return false;
    module = it->second;
  }
  HRSRC found = FindResource(module, MAKEINTRESOURCE(id), RT_CURSOR);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
  const size_t length = SizeofResource(module, found);
  // The hot spot, then two masks of size * size bits, whole bytes a row.
  if (bytes == nullptr || length < 4 + 2 * 8 || (length - 4) % 2 != 0) return false;
  const size_t maskBytes = (length - 4) / 2;
  const auto size = static_cast<int>(std::lround(std::sqrt(static_cast<double>(maskBytes * 8))));
  if (size % 8 != 0 || static_cast<size_t>(size) * size != maskBytes * 8) return false;
  const int hotX = bytes[0] | (bytes[1] << 8), hotY = bytes[2] | (bytes[3] << 8);
  if (hotX >= size || hotY >= size) return false;
  picture->size = size;
  picture->hotX = hotX, picture->hotY = hotY;
  picture->andMask.assign(bytes + 4, bytes + 4 + maskBytes);
  picture->xorMask.assign(bytes + 4 + maskBytes, bytes + 4 + 2 * maskBytes);
  return true;
}

}  // namespace zorui
