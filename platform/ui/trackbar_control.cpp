// The horizontal trackbar: range (0 to 100 at first), position, line (1)
// and page (a fifth of the range) sizes; the thumb follows a drag while the
// mouse is captured.
#include <algorithm>
#include <utility>

#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "ui/slider.h"

namespace zorui::controls {
namespace {

// Shows an integer position as a thumb on a channel and lets keys and the mouse change it.
// Messages from the program change TrackbarState silently, while keys, clicks and drags go through
// Move and then tell the parent by WM_HSCROLL. ThumbCentre turns a position into a pixel and PosAt
// turns a pixel back, so painting, hit tests and rectangle queries share one geometry. The
// CSliderCtrl methods at the end only wrap the messages.
constexpr int kThumbWidth = 11;
constexpr int kMargin = 8;  // from each end of the client area to the channel's usable span

struct TrackbarState : ControlState {
  int lower = 0, upper = 100, pos = 0;
  int line = 1, page = 20;
  bool dragging = false, focused = false;
};

// At least 1, so that ThumbCentre can divide by it when both ends are equal.
int Range(const TrackbarState& s) { return std::max(1, s.upper - s.lower); }

CRect Channel(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  return CRect(kMargin, 8, std::max<LONG>(kMargin + 1, c.right - kMargin), 12);
}

// With a client area 217 wide the channel runs from 8 to 209, and position 50 of 0 to 100 gives 8
// + 50 * 200 / 100 = 108. The product is taken in 64 bits because a wide range could overflow an
// int.
int ThumbCentre(HWND hwnd, const TrackbarState& s) {
  const CRect ch = Channel(hwnd);
  return ch.left + static_cast<int>(static_cast<long long>(s.pos - s.lower) * (ch.Width() - 1) / Range(s));
}

CRect Thumb(HWND hwnd, const TrackbarState& s) {
  RECT c;
  GetClientRect(hwnd, &c);
  const int cx = ThumbCentre(hwnd, s);
  return CRect(cx - kThumbWidth / 2, 2, cx + kThumbWidth / 2 + 1, std::min<LONG>(c.bottom - 2, 22));
}

// The reverse of ThumbCentre, rounded to the nearest position by the added half span: in the same
// 217 pixels, x = 109 gives (101 * 100 + 100) / 200 = 51. An x past either end counts as that end.
int PosAt(HWND hwnd, const TrackbarState& s, int x) {
  const CRect ch = Channel(hwnd);
  const int span = std::max<LONG>(1, ch.Width() - 1);
  const int offset = std::clamp<int>(x - ch.left, 0, span);
  return s.lower + (offset * Range(s) + span / 2) / span;
}

// Only the thumb codes pass a position, cut to 16 bits; after the others the parent can ask with
// TBM_GETPOS.
void Tell(HWND hwnd, WORD code, int pos = 0) {
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_HSCROLL, static_cast<WPARAM>(code) | (static_cast<WPARAM>(static_cast<WORD>(pos)) << 16),
                reinterpret_cast<LPARAM>(hwnd));
}

// Returns whether the clamped position differs from the old one. It sends no notice itself, which
// keeps TBM_SETPOS silent.
bool Move(HWND hwnd, TrackbarState& s, int pos) {
  pos = std::clamp(pos, s.lower, s.upper);
  if (pos == s.pos) return false;
  s.pos = pos;
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

void Paint(HWND hwnd, const TrackbarState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc->FillSolidRect(p.client, face);
  CRect ch = Channel(hwnd);
  // Widened by half a thumb, 5 pixels, so that the channel reaches under the whole thumb at both
  // ends.
  ch.InflateRect(kThumbWidth / 2, 0);
  SunkenEdge(dc, ch);
  dc->FillSolidRect(ch, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
  const CRect thumb = Thumb(hwnd, s);
  if (!(StyleOf(hwnd) & TBS_NOTICKS)) {
    // A copy of the state takes each value in turn, so that ThumbCentre puts the marks exactly
    // where the thumb would stop.
    TrackbarState at = s;
    for (int v = s.lower; v <= s.upper; ++v) {
      at.pos = v;
      const int x = ThumbCentre(hwnd, at);
      dc->FillSolidRect(x, thumb.bottom + 2, 1, 3, GetSysColor(COLOR_BTNTEXT));
    }
  }
  CRect t = thumb;
  dc->FillSolidRect(t, face);
  RaisedEdge(dc, t);
  if (!IsWindowEnabled(hwnd)) {
    // A disabled thumb: a dotted face.
    for (LONG y = t.top; y < t.bottom; ++y)
      for (LONG x = t.left + (y & 1); x < t.right; x += 2) dc->FillSolidRect(x, y, 1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  if (s.focused) {
    CRect f(p.client);
    f.DeflateRect(1, 1);
    PaintFocusMark(dc, f);
  }
}

LRESULT TrackbarHandler(HWND hwnd, TrackbarState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TBM_GETPOS: return s.pos;
    case TBM_GETRANGEMIN: return s.lower;
    case TBM_GETRANGEMAX: return s.upper;
    case TBM_SETPOS:
      Move(hwnd, s, static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGE:
      s.lower = static_cast<SHORT>(lParam & 0xFFFF);
      s.upper = static_cast<SHORT>((lParam >> 16) & 0xFFFF);
      [[fallthrough]];
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (message == TBM_SETRANGEMIN) s.lower = static_cast<int>(lParam);
      if (message == TBM_SETRANGEMAX) s.upper = static_cast<int>(lParam);
      // A change of range replaces a page size set before: 0 to 10 gives 2, 0 to 3 gives 1.
      s.page = std::max(1, (s.upper - s.lower) / 5);
      // CSliderCtrl::SetRange sends the minimum first, so going from 0 to 100 to 200 to 300 passes
      // through 200 to 100. The inner max keeps clamp's bounds in order meanwhile.
      s.pos = std::clamp(s.pos, s.lower, std::max(s.lower, s.upper));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: return std::exchange(s.page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return s.page;
    case TBM_SETLINESIZE: return std::exchange(s.line, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return s.line;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = message == TBM_GETTHUMBRECT ? Thumb(hwnd, s) : Channel(hwnd);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
      int to = s.pos;
      WORD code;
      switch (static_cast<UINT>(wParam)) {
        case VK_LEFT:
        case VK_UP: to -= s.line, code = TB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: to += s.line, code = TB_LINEDOWN; break;
        case VK_PRIOR: to -= s.page, code = TB_PAGEUP; break;
        case VK_NEXT: to += s.page, code = TB_PAGEDOWN; break;
        case VK_HOME: to = s.lower, code = TB_TOP; break;
        case VK_END: to = s.upper, code = TB_BOTTOM; break;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
      }
      // The parent hears of the key even when the position was already at the end.
      Move(hwnd, s, to);
      Tell(hwnd, code);
      Tell(hwnd, TB_ENDTRACK);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      const POINT pt{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      if (Thumb(hwnd, s).PtInRect(pt)) {
        s.dragging = true;
        SetCapture(hwnd);
        return 0;
      }
      // Taken before Move, which shifts the thumb. The click moves one page towards the pointer,
      // not to it.
      const bool before = pt.x < ThumbCentre(hwnd, s);
      Move(hwnd, s, s.pos + (before ? -s.page : s.page));
      Tell(hwnd, before ? TB_PAGEUP : TB_PAGEDOWN);
      Tell(hwnd, TB_ENDTRACK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.dragging) {
        // With the mouse captured x can be negative, hence the signed cast. Mouse moves that leave
        // the position unchanged send nothing.
        if (Move(hwnd, s, PosAt(hwnd, s, static_cast<SHORT>(lParam & 0xFFFF)))) Tell(hwnd, TB_THUMBTRACK, s.pos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.dragging) {
        // Cleared before the parent is told, so a mouse move handled during its reply no longer
        // drags the thumb.
        s.dragging = false;
        ReleaseCapture();
        Tell(hwnd, TB_THUMBPOSITION, s.pos);
        Tell(hwnd, TB_ENDTRACK);
      }
      return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs as the library loads, so that the class exists before a program creates a trackbar.
__attribute__((constructor)) void RegisterTrackbar() {
  RegisterControlClass(TRACKBAR_CLASS, ControlProc<TrackbarState, TrackbarHandler>);
}

}  // namespace
}  // namespace zorui::controls

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
  SendMessage(TBM_SETRANGEMAX, redraw, maximum);
}
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
void CSliderCtrl::GetThumbRect(RECT* rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CSliderCtrl::GetChannelRect(RECT* rect) const {
  SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}
