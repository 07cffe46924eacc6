// Internal to zorui: the scrolling of a list of lines (list box, list
// view): which line is first in view, and the scroll bar along the right
// edge of the lines' area when they do not all fit (and, for lines wider
// than the area, which pixel column is first in view and a bar along the
// bottom) — an arrow button
// at each end (a line), the track (a page) and a thumb for the part in view
// (dragged). The keys that move a list's selection and the mouse wheel are
// worked out here too, so both lists move alike. The state belongs to the
// control, on its owner thread.
#pragma once
#include "scroll_bar_parts.h"

namespace zorui::controls {

struct ListScroll {
  int top = 0;         // the first line in view
  BarGesture gesture;  // the bar's, while the mouse holds it
  int left = 0;        // sideways: the first pixel column in view
  BarGesture side;     // the bar along the bottom's
};

// Lines that fit wholly in a height (at least one).
int LinesIn(int height, int lineHeight);
// The nearest top that shows a page without running past the end.
int ClampTop(int top, int count, int page);
// The top that brings `line` into view, moving as little as it can.
int TopShowing(int top, int line, int count, int page);
// The bar along the right edge of `area` (empty when everything fits).
ScrollBarParts ScrollBarLayout(const RECT& area, int count, int page, int top);

// The mouse's part in scrolling, for the control's window procedure: a
// press on the bar (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK) scrolls by a line or
// a page, or takes the thumb, which WM_MOUSEMOVE drags and WM_LBUTTONUP
// lets go (the list holds the capture meanwhile); WM_MOUSEWHEEL scrolls three lines a notch, away
// from the user up. A view that moved is repainted. Answers whether the
// message was the scrolling's (a press elsewhere than on the bar is not).
bool ScrollMessage(HWND hwnd, ListScroll& s, const ScrollBarParts& parts, UINT message, WPARAM wParam, LPARAM lParam,
                   int count, int page);

// Sideways, for lines wider than their area (a list view's columns): the
// nearest left that shows a view's width without running past the end; the
// bar filling `strip` (along the bottom) when `width` exceeds `view`; and
// the mouse's part, as ScrollMessage's but for that bar (its arrows move a
// few pixels, its track a view's width). SideScrollMessage answers false
// for what is not that bar's (the wheel stays the vertical one's).
int ClampLeft(int left, int width, int view);
ScrollBarParts SideBarLayout(const RECT& strip, int width, int view, int left);
bool SideScrollMessage(HWND hwnd, ListScroll& s, const ScrollBarParts& parts, UINT message, LPARAM lParam, int width,
                       int view);

// The line a navigation key moves the selection to (from `at`, -1: none):
// arrows a line, Page Up/Down a page less one, Home and End the ends; -1
// for other keys or an empty list.
int LineForKey(UINT key, int at, int count, int page);

}  // namespace zorui::controls
