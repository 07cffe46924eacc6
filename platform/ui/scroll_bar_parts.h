// Internal to zorui: one scroll bar's geometry, picture and part in a
// user's mouse gesture, shared by the scroll-bar control, a window's bars
// and the lists' own bar (list_scroll.h): the arrow at each end (a line),
// the track (a page each side of the thumb) and the thumb, its length the
// page's share of the range. The state belongs to the bar's owner, on its
// owner thread.
#pragma once
#include <functional>

#include "ui/dc.h"
#include "ui/scrollbar.h"

namespace zorui::controls {

constexpr int kScrollBarWidth = ZOR_SCROLLBAR_SIZE;

// A bar's range, page and position as SCROLLINFO holds them.
struct BarRange {
  int min = 0, max = 0, page = 0, pos = 0;
};
// The last position a user reaches: the page's end at the range's end.
int BarLimit(const BarRange& r);
// Whether the range holds more than a page.
bool BarScrolls(const BarRange& r);
// SCROLLINFO's rules: the page cut to the range, the position to [min, limit].
BarRange BarClamped(BarRange r);
// The parts of `info` its mask names written over `r`, clamped.
BarRange BarWith(BarRange r, const SCROLLINFO& info);
// The parts `info`'s mask asks for; the track position is the dragged
// thumb's while a gesture drags it, else the position.
void BarInfo(const BarRange& r, const struct BarGesture& g, SCROLLINFO* info);

// `bar` empty: no bar. `up` and `down` are the left and right arrows of a
// horizontal bar; `thumb` is empty when the range does not scroll or the
// track has no room for one.
struct ScrollBarParts {
  CRect bar, up, down, track, thumb;
  bool vertical = true;
};
// The parts of a bar filling `area`, the thumb at `shownPos`.
ScrollBarParts BarLayout(const RECT& area, bool vertical, const BarRange& r, int shownPos);
void PaintScrollBar(CDC* dc, const ScrollBarParts& parts, bool enabled);

enum class BarPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
BarPart HitBar(const ScrollBarParts& parts, POINT at);

// A user's gesture on a bar: pressed on a part and, for the thumb, where it
// was taken and where it is now.
struct BarGesture {
  BarPart part = BarPart::None;
  int grab = 0;      // pixels from the thumb's start to where it was taken
  int trackPos = 0;  // the thumb's position while it is dragged
  bool Dragging() const { return part == BarPart::Thumb; }
};
// The owner is told each move of a gesture: the SB_ code and the position
// (for SB_THUMBTRACK and SB_THUMBPOSITION).
using BarTell = std::function<void(WORD code, int pos)>;
// A mouse message (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
// WM_LBUTTONUP; `at` in the parts' coordinates): a press on an arrow or the
// track tells a line or a page, on the thumb takes it; a move drags a taken
// thumb (SB_THUMBTRACK when its position changes); the button let go ends
// the gesture (SB_THUMBPOSITION after a drag, then SB_ENDSCROLL). Answers
// whether the message was the gesture's (a press beside the bar is not).
bool BarMouse(BarGesture& g, const ScrollBarParts& parts, const BarRange& r, UINT message, POINT at,
              const BarTell& tell);
// The SB_ code a key gives a focused bar (arrows, Page Up/Down, Home,
// End); -1 for other keys.
int BarKeyCode(UINT key);

}  // namespace zorui::controls
