// Internal to zorui: the vertical scrolling of a list of lines (list box,
// list view): which line is first in view, and the scroll bar along the
// right edge of the lines' area when they do not all fit — an arrow button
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

// The line a navigation key moves the selection to (from `at`, -1: none):
// arrows a line, Page Up/Down a page less one, Home and End the ends; -1
// for other keys or an empty list.
int LineForKey(UINT key, int at, int count, int page);

}  // namespace zorui::controls
