/*
 * Withholds the left-button and move messages from the base splitter while m_bLocked is set, so
 * its bars cannot be dragged.
 */
#include "zorcommon/CQrxSplitterWnd.h"

void CQrxSplitterWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_bLocked) CSplitterWnd::OnLButtonDown(flags, point);
}

void CQrxSplitterWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bLocked) CSplitterWnd::OnMouseMove(flags, point);
}

void CQrxSplitterWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bLocked) CSplitterWnd::OnLButtonUp(flags, point);
}
