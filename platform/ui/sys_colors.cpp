// The system colours: the classic scheme, changeable per process.
#include <array>
#include <atomic>

#include "ui/wnd.h"
#include "win/thread.h"
#include "win/window_record.h"

namespace {

// Holds one table of colours for the whole process, read by GetSysColor and changed by
// ZorSetSysColor. Entries are relaxed atomics, so threads may read and write them without a lock,
// each colour independent of the others.
constexpr int kColours = 31;

std::array<std::atomic<COLORREF>, kColours>& Colours() {
  // Built on first use and never deleted, so it can still be read while other statics are
  // destroyed at exit.
  static auto* colours = [] {
    static const COLORREF kClassic[kColours] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
        RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
        RGB(236, 233, 216)};
    auto* a = new std::array<std::atomic<COLORREF>, kColours>;
    for (int i = 0; i < kColours; ++i) (*a)[i] = kClassic[i];
    return a;
  }();
  return *colours;
}

}  // namespace

COLORREF GetSysColor(int index) {
  return index >= 0 && index < kColours ? Colours()[index].load(std::memory_order_relaxed) : 0;
}

void ZorSetSysColor(int index, COLORREF colour) {
  if (index < 0 || index >= kColours) return;
  // Stored before the messages go out, so that a handler asking for the colour gets the new one.
  // Only the calling thread's top-level windows are told.
  Colours()[index].store(colour, std::memory_order_relaxed);
  const DWORD self = GetCurrentThreadId();
  for (HWND top : ZorWindowChildren(nullptr))
    if (GetWindowThreadProcessId(top, nullptr) == self) SendMessage(top, WM_SYSCOLORCHANGE, 0, 0);
}

// No sound device is assumed: the beep is a request that may go unheard.
BOOL MessageBeep(UINT) { return TRUE; }
