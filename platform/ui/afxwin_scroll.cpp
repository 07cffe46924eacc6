// CWnd's calls on its window's own scroll bars.
#include "scroll_bar_parts.h"
#include "ui/scrollbar.h"

// Passes the calls on to the global functions of the same name with m_hWnd as the window, and
// keeps no scroll state of its own. A null SCROLLINFO is refused with FALSE, and GetScrollLimit
// builds on GetScrollInfo.
BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw) {
  if (!info) return FALSE;
  ::SetScrollInfo(m_hWnd, bar, info, redraw);
  return TRUE;
}
BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) {
  if (!info) return FALSE;
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}
int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
  ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}
void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const {
  ::GetScrollRange(m_hWnd, bar, minimum, maximum);
}
// The position is not asked for, so nMin fills the last place of the BarRange. A failed query
// gives 0, the same answer as a limit of 0.
int CWnd::GetScrollLimit(int bar) {
  SCROLLINFO info{};
  if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  return zorui::controls::BarLimit(
      zorui::controls::BarRange{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nMin});
}
void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
void CWnd::ScrollWindow(int dx, int dy, const RECT* rect, const RECT* clip) { ::ScrollWindow(m_hWnd, dx, dy, rect, clip); }
