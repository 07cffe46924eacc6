#include "ui/cursor.h"

#include <atomic>
#include <cstdint>

namespace {
std::atomic<HCURSOR> g_cursor{nullptr};

HCURSOR FromId(uintptr_t id) { return reinterpret_cast<HCURSOR>(id); }
}  // namespace

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  const auto id = reinterpret_cast<uintptr_t>(name);
  // Only numbered cursors exist: a name by text has no cursor here.
  return id != 0 && id <= 0xFFFF ? FromId(id) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return g_cursor.exchange(cursor); }

HCURSOR GetCursor() { return g_cursor.load(); }

int ZorCursorId(HCURSOR cursor) { return static_cast<int>(reinterpret_cast<uintptr_t>(cursor)); }
