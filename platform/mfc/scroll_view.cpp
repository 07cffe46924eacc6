/*
 * Scrolls a view over an area larger than its window. The scroll bars themselves hold the
 * position; the view stores only the total, page and line sizes. SetScrollSizes and OnSize lead to
 * UpdateBars, which decides which bars show and their ranges. Bar messages and the wheel become a
 * distance for OnScrollBy, which limits it, moves the pixels and sets the bars. OnPrepareDC shifts
 * drawing by the same position.
 */
#include <algorithm>
#include <climits>

#include "mfc/afxview.h"
#include "ui/oledata.h"
#include "ui/scrollbar.h"

namespace {

constexpr int kWheelLines = 3;

LONG Tenth(LONG size) { return size / 10; }

}  // namespace

const SIZE CScrollView::sizeDefault{0, 0};

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
  const int before = m_nMapMode;
  // Only MM_TEXT is drawn here: every size is in pixels.
  m_nMapMode = mapMode;
  m_totalDev = SIZE{std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
  m_pageDev = page;
  // A zero size asks for a default: a total of 1000 gives a page of 100, and that page a line of
  // 10.
  if (m_pageDev.cx == 0) m_pageDev.cx = Tenth(m_totalDev.cx);
  if (m_pageDev.cy == 0) m_pageDev.cy = Tenth(m_totalDev.cy);
  m_lineDev = line;
  if (m_lineDev.cx == 0) m_lineDev.cx = Tenth(m_pageDev.cx);
  if (m_lineDev.cy == 0) m_lineDev.cy = Tenth(m_pageDev.cy);
  // Sizes may be set before the window exists; OnSize brings the bars up to date later.
  if (!m_hWnd) return;
  UpdateBars();
  if (before != m_nMapMode) Invalidate(TRUE);
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const {
  mapMode = m_nMapMode;
  total = m_totalDev;
  page = m_pageDev;
  line = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
  return m_hWnd ? CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)) : CPoint(0, 0);
}

CPoint CScrollView::GetScrollPosition() const { return GetDeviceScrollPosition(); }

void CScrollView::ScrollToPosition(POINT point) { ScrollToDevicePosition(point); }

void CScrollView::ScrollToDevicePosition(POINT point) {
  if (!m_hWnd) return;
  const CPoint before = GetDeviceScrollPosition();
  // The bars keep the position inside the total; what they took is where the view goes.
  SetScrollPos(SB_HORZ, point.x);
  SetScrollPos(SB_VERT, point.y);
  const CPoint after = GetDeviceScrollPosition();
  // The content moves against the position: going from 0 to 30 shifts the pixels by -30.
  if (after.x != before.x || after.y != before.y) ScrollWindow(before.x - after.x, before.y - after.y);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  if (dc && m_nMapMode != 0) {
    const CPoint at = GetDeviceScrollPosition();
    // The negative origin puts the document point at the scroll position in the client's top-left
    // corner.
    dc->SetViewportOrg(-at.x, -at.y);
  }
  CView::OnPrepareDC(dc, info);
}

void CScrollView::UpdateBars() {
  // Setting a bar can show or hide it, which resizes the client area and comes back here through
  // OnSize; the flag stops that nested call.
  if (m_bInsideUpdate || !m_hWnd || m_nMapMode == 0) return;
  m_bInsideUpdate = true;
  const DWORD style = GetStyle();
  RECT client{};
  GetClientRect(&client);
  // The client area with no bar shown.
  const LONG width = client.right + ((style & WS_VSCROLL) ? ZOR_SCROLLBAR_SIZE : 0);
  const LONG height = client.bottom + ((style & WS_HSCROLL) ? ZOR_SCROLLBAR_SIZE : 0);
  bool horz = m_totalDev.cx > width, vert = m_totalDev.cy > height;
  // One bar takes room the other side may then miss.
  for (int pass = 0; pass < 2; ++pass) {
    if (vert && !horz) horz = m_totalDev.cx > width - ZOR_SCROLLBAR_SIZE;
    if (horz && !vert) vert = m_totalDev.cy > height - ZOR_SCROLLBAR_SIZE;
  }
  const SIZE view{std::max<LONG>(0, width - (vert ? ZOR_SCROLLBAR_SIZE : 0)),
                  std::max<LONG>(0, height - (horz ? ZOR_SCROLLBAR_SIZE : 0))};
  const CPoint before = GetDeviceScrollPosition();
  // A bar is on only if the total is larger than the room left, so the upper bound is never
  // negative, as std::clamp requires. Without a bar the position returns to 0.
  const CPoint at(horz ? std::clamp<LONG>(before.x, 0, m_totalDev.cx - view.cx) : 0,
                  vert ? std::clamp<LONG>(before.y, 0, m_totalDev.cy - view.cy) : 0);
  for (const int bar : {SB_HORZ, SB_VERT}) {
    const bool shown = bar == SB_HORZ ? horz : vert;
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMax is inclusive. A total of 1000 gives 999, and with a view of 200 the last position is
    // 999 - 200 + 1 = 800, where the end of the total meets the edge of the view. Range and page 0
    // hide the bar.
    info.nMax = shown ? static_cast<int>((bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy) - 1) : 0;
    info.nPage = shown ? static_cast<UINT>(bar == SB_HORZ ? view.cx : view.cy) : 0;
    info.nPos = bar == SB_HORZ ? at.x : at.y;
    SetScrollInfo(bar, &info, TRUE);
    if (!m_hWnd) return;  // a size handler let the window go
  }
  // What the bars gave up shows from the top-left again.
  if (at.x != before.x || at.y != before.y) ScrollWindow(before.x - at.x, before.y - at.y);
  m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  UpdateBars();
}

// The low byte of scrollCode is the horizontal code and the next byte the vertical one; 0xFF
// matches no case and leaves that direction alone.
BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
  // 64 bits, so a line or page step near the int limits cannot overflow.
  long long x = GetScrollPos(SB_HORZ), y = GetScrollPos(SB_VERT);
  const long long xOrig = x, yOrig = y;
  // A thumb's position is read from its bar, past the message's 16 bits.
  const auto tracked = [&](int bar) {
    SCROLLINFO info{};
    return GetScrollInfo(bar, &info, SIF_TRACKPOS) ? info.nTrackPos : static_cast<int>(pos);
  };
  const auto apply = [&](UINT code, long long& v, LONG line, LONG page, int bar) {
    switch (code) {
      case SB_TOP: v = 0; break;
      // Far past the end on purpose; OnScrollBy cuts it to the bar's limit.
      case SB_BOTTOM: v = INT_MAX; break;
      case SB_LINEUP: v -= line; break;
      case SB_LINEDOWN: v += line; break;
      case SB_PAGEUP: v -= page; break;
      case SB_PAGEDOWN: v += page; break;
      case SB_THUMBTRACK: v = tracked(bar); break;
      default: break;  // SB_THUMBPOSITION: the track has been followed already
    }
  };
  apply(scrollCode & 0xFF, x, m_lineDev.cx, m_pageDev.cx, SB_HORZ);
  apply((scrollCode >> 8) & 0xFF, y, m_lineDev.cy, m_pageDev.cy, SB_VERT);
  const BOOL moved = OnScrollBy(CSize(static_cast<LONG>(std::clamp<long long>(x - xOrig, INT_MIN, INT_MAX)),
                                      static_cast<LONG>(std::clamp<long long>(y - yOrig, INT_MIN, INT_MAX))),
                                doScroll);
  // Paints the uncovered strip at once, so the picture keeps up with a dragged thumb.
  if (moved && doScroll) UpdateWindow();
  return moved;
}

// Tells whether the position would change; with doScroll FALSE it only answers and moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
  const DWORD style = GetStyle();
  // No bar, no scrolling that way.
  if (!(style & WS_HSCROLL)) sizeScroll.cx = 0;
  if (!(style & WS_VSCROLL)) sizeScroll.cy = 0;
  const int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
  // Added in 64 bits and then held between 0 and the limit: at 790 with a limit of 800, a step of
  // 50 moves by 10.
  const int x = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(xOrig) + sizeScroll.cx, 0, std::max(0, GetScrollLimit(SB_HORZ))));
  const int y = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(yOrig) + sizeScroll.cy, 0, std::max(0, GetScrollLimit(SB_VERT))));
  if (x == xOrig && y == yOrig) return FALSE;
  if (doScroll) {
    ScrollWindow(-(x - xOrig), -(y - yOrig));
    if (x != xOrig) SetScrollPos(SB_HORZ, x);
    if (y != yOrig) SetScrollPos(SB_VERT, y);
  }
  return TRUE;
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  // A non-null bar is a separate scroll bar control, not the window's own. The 0xFF00 leaves the
  // vertical direction unchanged.
  if (bar == nullptr) OnScroll(static_cast<UINT>(code & 0xFF) | 0xFF00u, pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (bar == nullptr) OnScroll(0xFFu | (static_cast<UINT>(code & 0xFF) << 8), pos);
}

BOOL CScrollView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (flags & (MK_SHIFT | MK_CONTROL)) return FALSE;  // the wheel only scrolls
  const DWORD style = GetStyle();
  if (!(style & (WS_HSCROLL | WS_VSCROLL))) return CView::OnMouseWheel(flags, delta, point);
  // The wheel moves vertically when that bar is shown, and sideways only when the horizontal bar
  // is alone.
  const bool vert = (style & WS_VSCROLL) != 0;
  const LONG line = vert ? m_lineDev.cy : m_lineDev.cx, page = vert ? m_pageDev.cy : m_pageDev.cx;
  // A positive delta means rolling away from the user, which scrolls up, hence the minus: one
  // notch of 120 gives -3 lines.
  const long long lines = -static_cast<long long>(delta) * kWheelLines / WHEEL_DELTA;
  // At most one page per message: with a line of 40 and a page of 100, three lines make 120 and
  // are cut to 100.
  const LONG distance = static_cast<LONG>(std::clamp<long long>(lines * line, -page, page));
  const BOOL moved = OnScrollBy(vert ? CSize(0, distance) : CSize(distance, 0), TRUE);
  if (moved) UpdateWindow();
  return moved;
}
