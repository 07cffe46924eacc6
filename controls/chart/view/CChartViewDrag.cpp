// Panning the chart with the left mouse button. A press on the chart may
// start a drag; the first move with the button held (unless the user is
// moving a drawn line) starts it: info text and cross hairs go while it
// runs, each later move scrolls the chart by a record sideways and its price
// scale by the move's height. When the cursor leaves the control the drag
// goes on by a 20 ms poll of the cursor until it comes back or the button
// is let go. All cursor points are screen points.
#include <cstdlib>

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartView.h"
#include "ChartViewGuarded.h"
#include "ChartDragCursor.h"

using chart_view::Guarded;

namespace {
CPoint CursorNow() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return CPoint(p.x, p.y);
}
}  // namespace

CChartToolBarMgr* CChartView::GetToolBarMgr() {
  auto* frame = dynamic_cast<CChartAxDocFrame*>(GetParent());
  return frame ? frame->GetToolBarMgr() : nullptr;
}

void CChartView::SendEvent(ChartEventKinds::CHARTEVENT kind, BOOL flag) {
  CChartEventInfo info(kind, this);
  info.SetBool(flag);
  if (auto* doc = dynamic_cast<CChartDoc*>(GetDocument())) doc->SetEventInfo(info);
}

void CChartView::ShowDragCursor() { SetCursor(chart_view::LoadDragCursor()); }

void CChartView::TrackMouseLeave() {
  LONG hwnd = 0;
  Guarded(__LINE__, [&] { hwnd = m_spChart->GethWnd(); });
  m_dragMgr.SetTrackMouseEvent(reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd)));
}

void CChartView::ShowInfoAndCrossHairs() {
  CChartToolBarMgr* mgr = GetToolBarMgr();
  if (!mgr || !m_spChart) return;
  if (mgr->IsInfoBoxVisible()) Guarded(__LINE__, [&] { m_spChart->PutDisplayInfoText(VARIANT_TRUE); });
  if (mgr->IsCrosshairVisible()) Guarded(__LINE__, [&] { m_spChart->PutCrossHairs(VARIANT_TRUE); });
}

void CChartView::OnChartLButtonDown() {
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (!doc) return;
  CChartUIMgr* ui = doc->GetUIMgr();
  if (ui->IsStateUserDefinedZoom()) {
    // The click that picks the zoom rectangle's corner: the second one ends the zoom.
    if (m_dragMgr.IsUserDefinedZoom()) {
      m_dragMgr.SetUserDefinedZoom(FALSE);
      ui->ResetState(CChartUIMgr::kUserDefinedZoom);
    } else {
      m_dragMgr.SetUserDefinedZoom(TRUE);
    }
    return;
  }
  CChartToolBarMgr* mgr = GetToolBarMgr();
  if (mgr && mgr->IsLineDrawing()) return;
  m_dragMgr.SetState(CChartDragMgr::stateMayDrag, CursorNow());
}

void CChartView::OnChartMouseMove() {
  if (m_dragMgr.IsIdle() || !m_spChart) return;
  const CPoint p = CursorNow();
  if (CChartDragMgr::IsLMouseBtnDown() && m_dragMgr.IsMayDrag()) {
    VARIANT_BOOL editing = VARIANT_FALSE;
    Guarded(__LINE__, [&] { editing = m_spChart->GetUserEditing(); });
    if (!editing) {
      m_dragMgr.SetState(CChartDragMgr::stateDragging, p);
      Guarded(__LINE__, [&] { m_spChart->PutDisplayInfoText(VARIANT_FALSE); });
      Guarded(__LINE__, [&] { m_spChart->PutCrossHairs(VARIANT_FALSE); });
      TrackMouseLeave();
      ShowDragCursor();
    } else {
      m_dragMgr.SetState(CChartDragMgr::stateIdle);
      return;
    }
  }
  if (m_dragMgr.IsDragging()) {
    ShowDragCursor();
    m_dragMgr.SetState(CChartDragMgr::stateDragging, p);
    SendEvent(ChartEventKinds::evtDragScrollStart);
    LONG first = 0;
    Guarded(__LINE__, [&] { first = m_spChart->GetFirstVisibleRecord(); });
    CChartToolBarMgr* mgr = GetToolBarMgr();
    if (m_dragMgr.IsMovingRight()) {
      // At the oldest records the document fetches older ones instead.
      if (first < 2) SendEvent(ChartEventKinds::evtScroll, TRUE);
      else if (mgr) Guarded(__LINE__, [&] { mgr->ChartScrollLeft(-1); });
    } else if (m_dragMgr.IsMovingLeft() && mgr) {
      Guarded(__LINE__, [&] { mgr->ChartScrollRight(-1); });
    }
    // ScrollUp and ScrollDown take a distance; the direction picks which.
    const LONG dy = std::labs(m_dragMgr.GetPointOffset().cy);
    if (m_dragMgr.IsMovingUp()) Guarded(__LINE__, [&] { m_spChart->ScrollDown(dy); });
    else if (m_dragMgr.IsMovingDown()) Guarded(__LINE__, [&] { m_spChart->ScrollUp(dy); });
  }
  m_dragMgr.SetCursorPos(p);
}

void CChartView::OnChartLButtonUp() {
  if (!m_dragMgr.IsDragging()) return;
  SendEvent(ChartEventKinds::evtDragScrollStop);
  m_dragMgr.SetState(CChartDragMgr::stateIdle);
  if (!m_spChart) return;
  Guarded(__LINE__, [&] { m_spChart->PutDisableUpdateScreen(VARIANT_TRUE); });
  ShowInfoAndCrossHairs();
  Guarded(__LINE__, [&] { m_spChart->PutDisableUpdateScreen(VARIANT_FALSE); });
  Guarded(__LINE__, [&] { m_spChart->Update(); });
}

void CChartView::OnChartMouseLeave() {
  if (!m_dragMgr.IsDragging()) return;
  m_dragMgr.SetState(CChartDragMgr::stateMouseOutsideWindow);
  m_dragMgr.StartPollMouseTimer(m_hWnd);
}

void CChartView::PollMouse() {
  if (!m_dragMgr.IsMouseOutsideWindow()) return;
  const CPoint p = CursorNow();
  RECT r{};
  GetWindowRect(&r);
  if (CRect(r).PtInRect(p)) {
    m_dragMgr.StopPollMouseTimer();
    m_dragMgr.SetState(CChartDragMgr::stateDragging, p);
    if (m_spChart) TrackMouseLeave();
    return;
  }
  if (CChartDragMgr::IsLMouseBtnDown()) {
    m_dragMgr.SetCursorPos(p);
    CChartToolBarMgr* mgr = GetToolBarMgr();
    if (!mgr) return;
    if (m_dragMgr.IsMovingRight()) Guarded(__LINE__, [&] { mgr->ChartScrollLeft(-1); });
    else if (m_dragMgr.IsMovingLeft()) Guarded(__LINE__, [&] { mgr->ChartScrollRight(-1); });
    return;
  }
  // Let go outside: the drag ends here, and the document hears of it as of
  // any drag's end (it would otherwise go on believing a drag runs).
  m_dragMgr.StopPollMouseTimer();
  SendEvent(ChartEventKinds::evtDragScrollStop);
  m_dragMgr.SetState(CChartDragMgr::stateIdle);
  ShowInfoAndCrossHairs();
}
