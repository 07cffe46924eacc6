// The chart's horizontal scroll bar: made hidden with the view, shown by
// the toolbar, kept on the chart's records (range), the records in view
// (page) and the first of them (position); its moves scroll the chart by
// the toolbar's steps.
#include <algorithm>
#include <cstdlib>

#include "CChartDoc.h"
#include "CChartToolBarMgr.h"
#include "CChartView.h"
#include "ChartViewGuarded.h"
#include "ui/dc.h"

using chart_view::Guarded;

// The height is fixed here from the screen's resolution and the width left at 0. Layout reads the
// height back from the bar's window and sets the width and place.
BOOL CChartView::CScrollBarMgr::CreateHorizScrollBar() {
  int dpi = 0;
  if (CDC* dc = m_pOwner->GetDC()) {
    dpi = dc->GetDeviceCaps(LOGPIXELSY);
    m_pOwner->ReleaseDC(dc);
  }
  const int height = static_cast<int>(dpi * m_dHeightInches);
  const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_pOwner->m_hWnd) + kScrollBarIdOffset);
  return m_scrollBar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 0, height), m_pOwner, id);
}

// The bar is filled without a redraw, because Layout then moves it with a repaint and gives the
// chart the height that is left.
void CChartView::CScrollBarMgr::ShowScrollBar(BOOL show) {
  m_bVisible = show ? TRUE : FALSE;
  m_scrollBar.ShowScrollBar(m_bVisible);
  UpdateScrollBar(FALSE);
  m_pOwner->Layout();
}

// The three reads are guarded one by one, so a failed read leaves its own value at 0 and the
// others are still made. Without a chart all three are 0.
void CChartView::CScrollBarMgr::ReadRange(LONG* first, LONG* last, LONG* count) {
  *first = *last = *count = 0;
  CComPtr<_DStockChartX> chart = m_pOwner->GetChart();
  if (!chart) return;
  Guarded(__LINE__, [&] { *last = chart->GetLastVisibleRecord(); });
  Guarded(__LINE__, [&] { *first = chart->GetFirstVisibleRecord(); });
  Guarded(__LINE__, [&] { *count = chart->GetRecordCount(); });
}

void CChartView::CScrollBarMgr::UpdateScrollBar(BOOL redraw) {
  if (!m_scrollBar.m_hWnd) return;
  LONG first = 0, last = 0, count = 0;
  ReadRange(&first, &last, &count);
  m_scrollInfo.cbSize = sizeof(SCROLLINFO);
  m_scrollInfo.fMask = SIF_ALL;
  m_scrollBar.GetScrollInfo(&m_scrollInfo, SIF_ALL);
  m_scrollInfo.fMask = SIF_ALL;
  m_scrollInfo.nMin = 0;
  // Records count from 0. With 300 records and 101 to 200 in view the bar gets the range 0 to 299,
  // position 101 and page 99.
  m_scrollInfo.nMax = count - 1;
  m_scrollInfo.nPos = first;
  m_scrollInfo.nPage = static_cast<UINT>(std::max<LONG>(0, last - first));
  m_scrollBar.SetScrollInfo(&m_scrollInfo, redraw);
  m_nPrevPos = first;
}

void CChartView::CScrollBarMgr::SetHScrollPos(int pos) { m_scrollBar.SetScrollPos(pos, TRUE); }

int CChartView::CScrollBarMgr::GetHScrollPos() { return m_scrollBar.GetScrollPos(); }

int CChartView::CScrollBarMgr::GetHPageSize() {
  SCROLLINFO info{};
  info.fMask = SIF_PAGE;
  return m_scrollBar.GetScrollInfo(&info, SIF_PAGE) ? static_cast<int>(info.nPage) : 0;
}

// One record while there is one before the view, else 0, which OnHScroll takes as nothing to
// scroll.
int CChartView::CScrollBarMgr::GetSizeForScrollLeft() {
  LONG first = 0, last = 0, count = 0;
  ReadRange(&first, &last, &count);
  return first >= 1 ? 1 : 0;
}

// A full span when as many records lie before the view, else what brings the view to record 2,
// never less than 0. Records 101 to 200 give 99; records 50 to 149 have a span of 99 but only 50
// before them, and give 48.
int CChartView::CScrollBarMgr::GetPageSizeForPageLeft() {
  LONG first = 0, last = 0, count = 0;
  ReadRange(&first, &last, &count);
  const LONG span = last - first;
  if (span <= first) return span;
  return first >= 2 ? first - 2 : 0;
}

// A page, cut to the records after the last one in view: page 99 with record 250 of 300 last gives
// 50.
int CChartView::CScrollBarMgr::GetPageSizeForRightScroll() {
  LONG first = 0, last = 0, count = 0;
  ReadRange(&first, &last, &count);
  return std::min<int>(GetHPageSize(), count - last);
}

// The bar keeps its own height at the bottom and the chart takes the rest. Without a charting
// window there is nothing to lay out.
void CChartView::Layout() {
  if (!m_hChart) return;
  RECT client{};
  GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  if (!m_scrollBarMgr.IsScrollBarVisible()) {
    ::MoveWindow(m_hChart, 0, 0, w, h, TRUE);
    return;
  }
  CScrollBar& bar = m_scrollBarMgr.GetScrollBar();
  RECT barClient{};
  bar.GetClientRect(&barClient);
  const int sb = barClient.bottom;
  ::MoveWindow(m_hChart, 0, 0, w, h - sb, TRUE);
  bar.MoveWindow(0, h - sb, w, sb, TRUE);
}

void CChartView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  CChartToolBarMgr* mgr = GetToolBarMgr();
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (!mgr) {
    CView::OnHScroll(code, pos, bar);
    return;
  }
  // A step of 0 leaves before the home state is reset, so a bar already at its left end does not
  // change the document's state.
  auto left = [&](int step) {
    if (step == 0) return;
    if (doc) doc->GetUIMgr()->ResetState(CChartUIMgr::kHomePos);
    Guarded(__LINE__, [&] { mgr->ChartScrollLeft(step); });
  };
  switch (code) {
    case SB_LINELEFT: left(m_scrollBarMgr.GetSizeForScrollLeft()); return;
    case SB_LINERIGHT: Guarded(__LINE__, [&] { mgr->ChartScrollRight(-1); }); return;
    case SB_PAGELEFT: left(m_scrollBarMgr.GetPageSizeForPageLeft()); return;
    case SB_PAGERIGHT: {
      const int step = m_scrollBarMgr.GetPageSizeForRightScroll();
      Guarded(__LINE__, [&] { mgr->ChartScrollRight(step); });
      return;
    }
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      if (pos <= 1) return;
      // The thumb's place is absolute, the toolbar's scrolls are relative: a thumb at 90 with 101
      // before gives -11 and scrolls left by 11.
      const int d = static_cast<int>(pos) - m_scrollBarMgr.GetHScrollPosPrev();
      if (d < 0) Guarded(__LINE__, [&] { mgr->ChartScrollLeft(-d); });
      else Guarded(__LINE__, [&] { mgr->ChartScrollRight(d); });
      return;
    }
    default: return;  // the ends and the end of a scroll
  }
}
