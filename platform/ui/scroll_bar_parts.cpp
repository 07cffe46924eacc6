/*
 * Turns a scroll range into rectangles along a bar, paints them, and turns mouse messages into SB_
 * codes. BarLayout computes the geometry; painting, hit testing and dragging all work from the
 * ScrollBarParts it returns. BarMouse leaves the range alone and reports through `tell`, so
 * applying a new position is up to the caller. What lasts from button down to button up is held in
 * the caller's BarGesture.
 */
#include "scroll_bar_parts.h"

#include <algorithm>

#include "control_paint.h"

namespace zorui::controls {
namespace {

// Also the shortest track that gets a thumb at all.
constexpr int kMinThumb = 8;

// Lengths and offsets along the bar's axis.
LONG Along(const CRect& r, bool vertical) { return vertical ? r.Height() : r.Width(); }
LONG Start(const CRect& r, bool vertical) { return vertical ? r.top : r.left; }
LONG AlongOf(POINT p, bool vertical) { return vertical ? p.y : p.x; }

// A rectangle of the bar from `from` to `to` along its axis.
CRect Span(const CRect& bar, bool vertical, LONG from, LONG to) {
  return vertical ? CRect(bar.left, from, bar.right, to) : CRect(from, bar.top, to, bar.bottom);
}

// A small triangle centred in `r` pointing left or right.
void SideArrow(CDC* dc, const CRect& r, bool left, COLORREF colour) {
  const int cx = (r.left + r.right) / 2 - 1, cy = (r.top + r.bottom) / 2;
  // Four one-pixel columns, 7, 5, 3 and 1 pixels high, narrowing towards the tip.
  for (int i = 0; i < 4; ++i) {
    const int x = left ? cx + 3 - i : cx + i;
    dc->FillSolidRect(x, cy - 3 + i, 1, 7 - 2 * i, colour);
  }
}

}  // namespace

// The highest position, where the last page ends at max: 0..99 with page 10 gives 90. Pages 0 and
// 1 both give max, and the result is never below min.
int BarLimit(const BarRange& r) { return std::max(r.min, r.max - std::max(r.page - 1, 0)); }

bool BarScrolls(const BarRange& r) { return r.max > r.min && BarLimit(r) > r.min; }

BarRange BarClamped(BarRange r) {
  // 64-bit, because max - min + 1 can exceed an int.
  const long long span = static_cast<long long>(r.max) - r.min + 1;
  r.page = static_cast<int>(std::clamp<long long>(r.page, 0, std::max<long long>(span, 0)));
  // The page is clamped first since BarLimit depends on it. BarLimit is at least min, so the
  // bounds stay ordered even for an empty range.
  r.pos = std::clamp(r.pos, r.min, BarLimit(r));
  return r;
}

// Fields without their mask bit keep their old value, but the clamp always runs, so a smaller
// range can also move the position.
BarRange BarWith(BarRange r, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) r.min = info.nMin, r.max = info.nMax;  // an empty range (max below min) scrolls nowhere
  // Capped before the cast, so a huge unsigned page does not turn negative.
  if (info.fMask & SIF_PAGE) r.page = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
  if (info.fMask & SIF_POS) r.pos = info.nPos;
  return BarClamped(r);
}

void BarInfo(const BarRange& r, const BarGesture& g, SCROLLINFO* info) {
  if (info->fMask & SIF_RANGE) info->nMin = r.min, info->nMax = r.max;
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(r.page);
  if (info->fMask & SIF_POS) info->nPos = r.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = g.Dragging() ? g.trackPos : r.pos;
}

ScrollBarParts BarLayout(const RECT& area, bool vertical, const BarRange& r, int shownPos) {
  ScrollBarParts p;
  p.vertical = vertical;
  p.bar = CRect(area);
  const LONG length = Along(p.bar, vertical);
  if (p.bar.IsRectEmpty()) return ScrollBarParts{};
  // Arrow buttons share a bar too short for both.
  const LONG arrow = std::min<LONG>(kScrollBarWidth, length / 2);
  const LONG start = Start(p.bar, vertical), end = start + length;
  p.up = Span(p.bar, vertical, start, start + arrow);
  p.down = Span(p.bar, vertical, end - arrow, end);
  p.track = Span(p.bar, vertical, start + arrow, end - arrow);
  const LONG track = Along(p.track, vertical);
  // Past this point steps is above zero for the division below, and the thumb clamp has its lower
  // bound within the track.
  if (!BarScrolls(r) || track < kMinThumb) return p;  // no thumb: arrows only
  const long long span = static_cast<long long>(r.max) - r.min + 1;
  const LONG thumb = r.page > 0 ? std::clamp<LONG>(static_cast<LONG>(static_cast<long long>(track) * r.page / span), kMinThumb, track)
                                : std::min<LONG>(kScrollBarWidth, track);
  const long long steps = static_cast<long long>(BarLimit(r)) - r.min;
  // shownPos comes separately from r.pos and may lie outside the range.
  const long long at = std::clamp<long long>(static_cast<long long>(shownPos) - r.min, 0, steps);
  // Rounded to the nearest pixel. With track 68, thumb 8 and 90 steps, position 45 gives (60 * 45
  // + 45) / 90 = 30, and position 90 gives 60, flush with the track's end.
  const LONG offset = static_cast<LONG>(((track - thumb) * at + steps / 2) / steps);
  const LONG from = Start(p.track, vertical) + offset;
  p.thumb = Span(p.bar, vertical, from, from + thumb);
  return p;
}

void PaintScrollBar(CDC* dc, const ScrollBarParts& p, bool enabled) {
  if (p.bar.IsRectEmpty()) return;
  // The classic track is a dither of the scroll bar colour and white: its mean.
  const COLORREF a = GetSysColor(COLOR_SCROLLBAR), b = GetSysColor(COLOR_BTNHIGHLIGHT);
  dc->FillSolidRect(p.track, RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                                 (GetBValue(a) + GetBValue(b)) / 2));
  const COLORREF ink = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  for (const bool first : {true, false}) {
    const CRect& button = first ? p.up : p.down;
    dc->FillSolidRect(button, GetSysColor(COLOR_BTNFACE));
    CRect edge = button;
    RaisedEdge(dc, edge);
    if (p.vertical)
      ArrowGlyph(dc, button, first, ink);
    else
      SideArrow(dc, button, first, ink);
  }
  if (!p.thumb.IsRectEmpty()) {
    dc->FillSolidRect(p.thumb, GetSysColor(COLOR_BTNFACE));
    CRect edge = p.thumb;
    RaisedEdge(dc, edge);
  }
}

BarPart HitBar(const ScrollBarParts& p, POINT at) {
  if (p.bar.IsRectEmpty() || !p.bar.PtInRect(at)) return BarPart::None;
  if (p.up.PtInRect(at)) return BarPart::LineUp;
  if (p.down.PtInRect(at)) return BarPart::LineDown;
  if (p.thumb.IsRectEmpty()) return BarPart::None;  // nothing to scroll
  if (p.thumb.PtInRect(at)) return BarPart::Thumb;
  // Arrows and thumb are ruled out by now, so the point is on the track before or after the thumb.
  return AlongOf(at, p.vertical) < Start(p.thumb, p.vertical) ? BarPart::PageUp : BarPart::PageDown;
}

// Returns true when the bar has used the message.
bool BarMouse(BarGesture& g, const ScrollBarParts& p, const BarRange& r, UINT message, POINT at,
              const BarTell& tell) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      g.part = HitBar(p, at);
      switch (g.part) {
        case BarPart::None: return false;
        case BarPart::LineUp: tell(SB_LINEUP, 0); break;
        case BarPart::LineDown: tell(SB_LINEDOWN, 0); break;
        case BarPart::PageUp: tell(SB_PAGEUP, 0); break;
        case BarPart::PageDown: tell(SB_PAGEDOWN, 0); break;
        case BarPart::Thumb:
          // Where in the thumb it was grabbed, so it does not jump to the pointer on the first
          // move.
          g.grab = AlongOf(at, p.vertical) - Start(p.thumb, p.vertical);
          g.trackPos = r.pos;
          break;
      }
      return true;
    }
    case WM_MOUSEMOVE: {
      // After a press on an arrow or the track, moves are consumed without telling anything.
      if (!g.Dragging()) return g.part != BarPart::None;
      const LONG travel = Along(p.track, p.vertical) - Along(p.thumb, p.vertical);
      // A thumb that fills the track cannot move, and travel is the divisor below.
      if (travel <= 0) return true;
      const long long offset =
          std::clamp<long long>(AlongOf(at, p.vertical) - g.grab - Start(p.track, p.vertical), 0, travel);
      const long long steps = static_cast<long long>(BarLimit(r)) - r.min;
      // The inverse of BarLayout's offset: travel 60, 90 steps and offset 30 give (30 * 90 + 30) /
      // 60 = 45 above min.
      const int pos = static_cast<int>(r.min + (offset * steps + travel / 2) / travel);
      if (pos != g.trackPos) {
        g.trackPos = pos;
        tell(SB_THUMBTRACK, pos);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      if (g.part == BarPart::None) return false;
      const bool dragged = g.Dragging();
      // Reset before the calls, so code run by `tell` finds the gesture over; `dragged` keeps what
      // it was.
      g.part = BarPart::None;
      if (dragged) tell(SB_THUMBPOSITION, g.trackPos);
      tell(SB_ENDSCROLL, 0);
      return true;
    }
    default: return false;
  }
}

// Both axes share the codes whatever the bar's direction. No match is -1 because SB_LINEUP is 0.
int BarKeyCode(UINT key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
  }
}

}  // namespace zorui::controls
