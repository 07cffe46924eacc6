// The progress bar: a range (0 to 100 at first) and a position held within it.
#include <algorithm>

#include "control_paint.h"
#include "control_state.h"

namespace zorui::controls {
namespace {

// lower may be greater than upper; pos is held between the two either way.
struct ProgressState : ControlState {
  int lower = 0, upper = 100, pos = 0;
};

void SetRange(HWND hwnd, ProgressState& s, int lower, int upper) {
  s.lower = lower;
  s.upper = upper;
  // std::clamp needs its bounds in order, hence min and max. Position 80 under a new range of 0 to
  // 50 becomes 50.
  s.pos = std::clamp(s.pos, std::min(lower, upper), std::max(lower, upper));
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns the position before the change: a delta of 10 at 95 stops at 100 and answers 95. An
// unchanged position causes no repaint.
LRESULT SetPos(HWND hwnd, ProgressState& s, int pos) {
  const int previous = s.pos;
  s.pos = std::clamp(pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
  if (s.pos != previous) InvalidateRect(hwnd, nullptr, TRUE);
  return previous;
}

LRESULT ProgressHandler(HWND hwnd, ProgressState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE: {
      // Packed before SetRange overwrites it, lower in the low word: 0 to 100 gives 0x00640000.
      const LRESULT previous = (s.lower & 0xFFFF) | ((s.upper & 0xFFFF) << 16);
      // The casts to SHORT keep the sign, so a word of 0xFFF6 means -10.
      SetRange(hwnd, s, static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF));
      return previous;
    }
    case PBM_SETRANGE32: {
      const LRESULT previous = (s.lower & 0xFFFF) | ((s.upper & 0xFFFF) << 16);
      SetRange(hwnd, s, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      return previous;
    }
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{s.lower, s.upper};
      return wParam ? s.lower : s.upper;
    case PBM_SETPOS: return SetPos(hwnd, s, static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_DELTAPOS: return SetPos(hwnd, s, s.pos + static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_GETPOS: return s.pos;
    // Claims the erase without drawing, so no background fill comes before the paint.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintProgress(hwnd, s.lower, s.upper, s.pos); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs when the binary is loaded, before main.
__attribute__((constructor)) void RegisterProgress() {
  RegisterControlClass(PROGRESS_CLASS, ControlProc<ProgressState, ProgressHandler>);
}

}  // namespace
}  // namespace zorui::controls
