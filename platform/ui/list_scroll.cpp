#include "list_scroll.h"

#include <algorithm>

#include "control_paint.h"

namespace zorui::controls {
namespace {

constexpr int kWheelLines = 3;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
}

BarRange Lines(int count, int page, int top) { return BarRange{0, count - 1, page, top}; }

constexpr int kSideLine = 16;  // pixels a sideways arrow moves

// A bar's moves applied to the first line (or pixel column) in view.
void Apply(int& first, WORD code, int pos, int count, int page, int line) {
  switch (code) {
    case SB_LINEUP: first = ClampTop(first - line, count, page); break;
    case SB_LINEDOWN: first = ClampTop(first + line, count, page); break;
    case SB_PAGEUP: first = ClampTop(first - page, count, page); break;
    case SB_PAGEDOWN: first = ClampTop(first + page, count, page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: first = ClampTop(pos, count, page); break;
    default: break;
  }
}

void Wheel(ListScroll& s, WPARAM wParam, int count, int page) {
  const int delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
  s.top = ClampTop(s.top - delta * kWheelLines / WHEEL_DELTA, count, page);
}

}  // namespace

int LinesIn(int height, int lineHeight) { return std::max(1, height / std::max(1, lineHeight)); }

int ClampTop(int top, int count, int page) { return std::clamp(top, 0, std::max(0, count - page)); }

int TopShowing(int top, int line, int count, int page) {
  if (line >= 0 && line < count) {
    if (line < top) top = line;
    if (line >= top + page) top = line - page + 1;
  }
  return ClampTop(top, count, page);
}

ScrollBarParts ScrollBarLayout(const RECT& area, int count, int page, int top) {
  const CRect a(area);
  if (count <= page || a.Width() < kScrollBarWidth || a.Height() <= 0) return ScrollBarParts{};
  return BarLayout(CRect(a.right - kScrollBarWidth, a.top, a.right, a.bottom), true, Lines(count, page, top),
                   ClampTop(top, count, page));
}

bool ScrollMessage(HWND hwnd, ListScroll& s, const ScrollBarParts& parts, UINT message, WPARAM wParam, LPARAM lParam,
                   int count, int page) {
  const int before = s.top;
  const BarTell tell = [&](WORD code, int pos) { Apply(s.top, code, pos, count, page, 1); };
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT at = PointOf(lParam);
      // A press on the bar is the bar's, even where it has nothing to move.
      if (parts.bar.IsRectEmpty() || !parts.bar.PtInRect(at)) return false;
      if (BarMouse(s.gesture, parts, Lines(count, page, s.top), message, at, tell)) SetCapture(hwnd);
      break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      BarMouse(s.gesture, parts, Lines(count, page, s.top), message, PointOf(lParam), tell);
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      break;
    case WM_MOUSEWHEEL: Wheel(s, wParam, count, page); break;
    default: return false;
  }
  if (s.top != before) InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

int ClampLeft(int left, int width, int view) { return ClampTop(left, width, view); }

ScrollBarParts SideBarLayout(const RECT& strip, int width, int view, int left) {
  const CRect a(strip);
  if (width <= view || a.Height() < kScrollBarWidth || a.Width() <= 0) return ScrollBarParts{};
  return BarLayout(a, false, BarRange{0, width - 1, view, left}, ClampLeft(left, width, view));
}

bool SideScrollMessage(HWND hwnd, ListScroll& s, const ScrollBarParts& parts, UINT message, LPARAM lParam, int width,
                       int view) {
  const POINT at = PointOf(lParam);
  const int before = s.left;
  const BarTell tell = [&](WORD code, int pos) { Apply(s.left, code, pos, width, view, kSideLine); };
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (parts.bar.IsRectEmpty() || !parts.bar.PtInRect(at)) return false;
      if (BarMouse(s.side, parts, BarRange{0, width - 1, view, s.left}, message, at, tell)) SetCapture(hwnd);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (s.side.part == BarPart::None) return false;
      BarMouse(s.side, parts, BarRange{0, width - 1, view, s.left}, message, at, tell);
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      break;
    default: return false;
  }
  if (s.left != before) InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

int LineForKey(UINT key, int at, int count, int page) {
  if (count <= 0) return -1;
  const int step = std::max(1, page - 1);
  int line;
  switch (key) {
    case VK_UP: line = at - 1; break;
    case VK_DOWN: line = at + 1; break;
    case VK_PRIOR: line = at - step; break;
    case VK_NEXT: line = at + step; break;
    case VK_HOME: line = 0; break;
    case VK_END: line = count - 1; break;
    default: return -1;
  }
  if (at < 0 && key != VK_END) line = 0;  // nothing chosen yet: the keys start at the first line
  return std::clamp(line, 0, count - 1);
}

}  // namespace zorui::controls
