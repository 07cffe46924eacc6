// The scroll-bar control: a bar filling its window, horizontal (SBS_HORZ)
// or vertical (SBS_VERT), its moves told to its parent with the control as
// lParam. It takes the focus when clicked and then the keys.
#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "scroll_bar_parts.h"

namespace zorui::controls {
namespace {

// Runs the scroll-bar window class and the CScrollBar wrappers over it. ScrollBarHandler keeps
// range, page and position in this per-window state: the SBM_ messages change them through Set,
// while keys and the mouse only report to the parent through Tell. A user's move therefore leaves
// the position as it was until the parent answers the report by setting a new one. Painting and
// hit testing both take their geometry from Parts, so what is drawn and what is pressed agree.
struct ScrollBarState : ControlState {
  BarRange range;
  BarGesture gesture;
  bool focused = false;
  int keyCode = -1;  // the key held down has told this code; its release ends the scroll
};

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

ScrollBarParts Parts(HWND hwnd, const ScrollBarState& s) {
  RECT c{};
  GetClientRect(hwnd, &c);
  // During a drag the thumb is laid out at the gesture's position, because range.pos does not
  // follow the mouse; without this the thumb would stand still under the pointer.
  return BarLayout(c, Vertical(hwnd), s.range, s.gesture.Dragging() ? s.gesture.trackPos : s.range.pos);
}

// Packs the code in the low word and the position in the high word. Only 16 bits of the position
// fit, so 70000 arrives as 4464; a parent with a larger range has to ask for the track position
// with SBM_GETSCROLLINFO during the drag.
void Tell(HWND hwnd, WORD code, int pos) {
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                static_cast<WPARAM>(code) | (static_cast<WPARAM>(static_cast<WORD>(pos)) << 16),
                reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, const ScrollBarState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  const ScrollBarParts parts = Parts(hwnd, s);
  PaintScrollBar(dc, parts, IsWindowEnabled(hwnd) != FALSE);
  if (s.focused && !parts.thumb.IsRectEmpty()) {
    // The focused bar's thumb blinks in Win32; here it carries the focus mark.
    CRect f = parts.thumb;
    f.DeflateRect(3, 3);
    PaintFocusMark(dc, f, GetSysColor(COLOR_BTNTEXT));
  }
}

// A change of range, page or position; answers the position.
int Set(HWND hwnd, ScrollBarState& s, const SCROLLINFO& info, BOOL redraw) {
  // Only the parts named in the mask change, and the result is clamped, so the position answered
  // can differ from the one asked for.
  s.range = BarWith(s.range, info);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return s.range.pos;
}

LRESULT ScrollBarHandler(HWND hwnd, ScrollBarState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      return info ? Set(hwnd, s, *info, static_cast<BOOL>(wParam)) : s.range.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return FALSE;
      BarInfo(s.range, s.gesture, info);
      return TRUE;
    }
    case SBM_SETPOS: {
      const int before = s.range.pos;
      SCROLLINFO info{};
      info.fMask = SIF_POS;
      info.nPos = static_cast<int>(wParam);
      Set(hwnd, s, info, static_cast<BOOL>(lParam));
      // Answers the position from before the change, unlike SBM_SETSCROLLINFO and SBM_SETRANGE,
      // which answer the clamped new one.
      return before;
    }
    case SBM_GETPOS: return s.range.pos;
    case SBM_SETRANGE: {
      SCROLLINFO info{};
      info.fMask = SIF_RANGE;
      info.nMin = static_cast<int>(wParam);
      info.nMax = static_cast<int>(lParam);
      Set(hwnd, s, info, TRUE);
      return s.range.pos;
    }
    case SBM_GETRANGE:
      if (auto* lower = reinterpret_cast<int*>(wParam)) *lower = s.range.min;
      if (auto* upper = reinterpret_cast<int*>(lParam)) *upper = s.range.max;
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
      const int code = BarKeyCode(static_cast<UINT>(wParam));
      if (code < 0) return DefWindowProc(hwnd, message, wParam, lParam);
      // Auto-repeat sends this message again and again, so a held key tells its code each time,
      // while the release tells SB_ENDSCROLL once.
      s.keyCode = code;
      Tell(hwnd, static_cast<WORD>(code), 0);
      return 0;
    }
    case WM_KEYUP:
      if (s.keyCode >= 0 && BarKeyCode(static_cast<UINT>(wParam)) >= 0) {
        s.keyCode = -1;
        Tell(hwnd, SB_ENDSCROLL, 0);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      if (message != WM_MOUSEMOVE && message != WM_LBUTTONUP && (StyleOf(hwnd) & WS_TABSTOP)) SetFocus(hwnd);
      // SetFocus runs other windows' handlers, which may destroy this one.
      if (!IsWindow(hwnd)) return 0;
      // Kept from before the gesture moves, to decide below whether the picture changed.
      const int shown = s.gesture.trackPos;
      const bool dragging = s.gesture.Dragging();
      // The halves are read as signed: with the capture held, a pointer left of or above the
      // window gives negative coordinates, 0xFFFF meaning -1.
      const POINT at{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      const bool took = BarMouse(s.gesture, Parts(hwnd, s), s.range, message, at,
                                 [&](WORD code, int pos) { Tell(hwnd, code, pos); });
      if (!IsWindow(hwnd)) return 0;
      // The capture brings the moves and the release here even when the pointer has left the bar;
      // a press that hit no part takes none.
      if (took && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) SetCapture(hwnd);
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      if (dragging != s.gesture.Dragging() || shown != s.gesture.trackPos) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterScrollBar() {
  RegisterControlClass(WC_SCROLLBAR, ControlProc<ScrollBarState, ScrollBarHandler>);
}

}  // namespace
}  // namespace zorui::controls

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_SCROLLBAR, "", style | WS_CHILD, rect, parent, id);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
  if (!info) return FALSE;
  ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
  return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  if (!info) return FALSE;
  // The mask argument replaces whatever mask the caller left in the structure.
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}
int CScrollBar::SetScrollPos(int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL redraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, minimum, maximum, redraw);
}
void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
  ::GetScrollRange(m_hWnd, SB_CTL, minimum, maximum);
}
void CScrollBar::ShowScrollBar(BOOL show) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
int CScrollBar::GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
