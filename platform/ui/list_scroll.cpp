#include "list_scroll.h"

#include <algorithm>

#include "control_paint.h"

namespace zorui::controls {
namespace {

constexpr int kWheelLines = 3;
constexpr int kMinThumb = 8;

// The thumb's travel in the track.
int Travel(const ScrollBarParts& p) { return std::max<LONG>(0, p.track.Height() - p.thumb.Height()); }

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
}

bool Press(ListScroll& s, const ScrollBarParts& p, POINT at, int count, int page) {
  if (p.bar.IsRectEmpty() || !p.bar.PtInRect(at)) return false;
  int top = s.top;
  if (p.up.PtInRect(at)) {
    --top;
  } else if (p.down.PtInRect(at)) {
    ++top;
  } else if (!p.thumb.IsRectEmpty() && p.thumb.PtInRect(at)) {
    s.dragging = true;
    s.grab = at.y - p.thumb.top;
  } else if (!p.thumb.IsRectEmpty()) {
    top += at.y < p.thumb.top ? -page : page;
  }
  s.top = ClampTop(top, count, page);
  return true;
}

void Drag(ListScroll& s, const ScrollBarParts& p, POINT at, int count, int page) {
  const int travel = Travel(p);
  if (!s.dragging || travel <= 0) return;
  const long long offset = std::clamp<long long>(at.y - s.grab - p.track.top, 0, travel);
  s.top = ClampTop(static_cast<int>((offset * (count - page) + travel / 2) / travel), count, page);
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
  ScrollBarParts p;
  const CRect a(area);
  if (count <= page || a.Width() < kScrollBarWidth || a.Height() <= 0) return p;
  p.bar = CRect(a.right - kScrollBarWidth, a.top, a.right, a.bottom);
  // Arrow buttons share a bar too short for both.
  const LONG arrow = std::min<LONG>(kScrollBarWidth, a.Height() / 2);
  p.up = CRect(p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow);
  p.down = CRect(p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom);
  p.track = CRect(p.bar.left, p.up.bottom, p.bar.right, p.down.top);
  const LONG length = p.track.Height();
  if (length < kMinThumb) return p;  // no room for a thumb: arrows only
  const LONG thumb = std::max<LONG>(kMinThumb, static_cast<LONG>(static_cast<long long>(length) * page / count));
  const int lines = count - page;
  const LONG offset =
      static_cast<LONG>((static_cast<long long>(length - thumb) * ClampTop(top, count, page) + lines / 2) / lines);
  p.thumb = CRect(p.bar.left, p.track.top + offset, p.bar.right, p.track.top + offset + thumb);
  return p;
}

void PaintScrollBar(CDC* dc, const ScrollBarParts& p, bool enabled) {
  if (p.bar.IsRectEmpty()) return;
  // The classic track is a dither of the scroll bar colour and white: its mean.
  const COLORREF a = GetSysColor(COLOR_SCROLLBAR), b = GetSysColor(COLOR_BTNHIGHLIGHT);
  dc->FillSolidRect(p.track, RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                                 (GetBValue(a) + GetBValue(b)) / 2));
  const COLORREF ink = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  for (const bool up : {true, false}) {
    const CRect& button = up ? p.up : p.down;
    dc->FillSolidRect(button, GetSysColor(COLOR_BTNFACE));
    CRect edge = button;
    RaisedEdge(dc, edge);
    ArrowGlyph(dc, button, up, ink);
  }
  if (!p.thumb.IsRectEmpty()) {
    dc->FillSolidRect(p.thumb, GetSysColor(COLOR_BTNFACE));
    CRect edge = p.thumb;
    RaisedEdge(dc, edge);
  }
}

bool ScrollMessage(HWND hwnd, ListScroll& s, const ScrollBarParts& parts, UINT message, WPARAM wParam, LPARAM lParam,
                   int count, int page) {
  const int before = s.top;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!Press(s, parts, PointOf(lParam), count, page)) return false;
      if (s.dragging) SetCapture(hwnd);
      break;
    case WM_MOUSEMOVE: Drag(s, parts, PointOf(lParam), count, page); break;
    case WM_LBUTTONUP:
      if (s.dragging && GetCapture() == hwnd) ReleaseCapture();
      s.dragging = false;
      break;
    case WM_MOUSEWHEEL: Wheel(s, wParam, count, page); break;
    default: return false;
  }
  if (s.top != before) InvalidateRect(hwnd, nullptr, TRUE);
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
