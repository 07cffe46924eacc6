// The document's handling of the chart window's events: one dispatch that
// keeps any handler's exception from going further, the handlers of the
// visible range (scroll, zoom, resize, drag scroll, Ctrl+Home), of lines
// drawn and of the retry timer, and the three texts the container gets
// through the control's interval event.
#include <string>

#include "CChartCtrlEvents.h"
#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartMgr.h"
#include "CChartResourceMgr.h"
#include "CChartView.h"
#include "ChartDocGuarded.h"
#include "ChartErrorText.h"
#include "ChartMessages.h"
#include "ui/afxwin.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CAxDocFrame.h"
#include "zddll.h"

namespace {


}  // namespace

// Takes the chart window's events in SetEventInfo and either keeps them as the current event,
// passes them to the panels' mirror or hands them to a handler. The handlers read the visible
// records from the control and store them in m_uiMgr, which holds one range for the zoomed chart
// and one for the normal chart; the kZoom state tells which applies. CHART_CALL runs a statement
// as a lambda that captures by reference, so results can be assigned to locals, which are given a
// starting value first.
#define CHART_CALL(...) chart_doc::Guarded(*this, __LINE__, [&] { __VA_ARGS__; })

void CChartDoc::SetEventInfo(const CChartEventInfo& info) {
  // Events may still arrive while the window is being taken down; nothing is done with them once
  // the frame is gone.
  if (IsFrameDestroyed()) return;
  try {
    switch (info.GetEvent()) {
      case evtObjectRemoved:
        m_currentEvent = info;
        ProcessEventObjectRemoved(info.GetObjectType());
        if (CComPtr<_DStockChartX> chart = GetChart()) CHART_CALL(chart->ForcePaint());
        break;
      case evtStyleChanged:
      case evtChoiceChanged:
        m_currentEvent = info;
        break;
      case evtItemRightClick:
        m_currentEvent = info;
        // Kept apart from m_currentEvent, which the next event may replace; here, only another
        // right click changes it.
        m_rightClickEvent = info;
        ProcessChartEventItemRightClick(info.GetObjectType(), info.GetObjectSubtypeName().c_str());
        break;
      case evtEnumPriceStyle:
      case evtEnumIndicator:
        m_currentEvent = info;
        break;
      case evtEnumSeries:
        m_currentEvent = info;
        m_pPanelsMgr->OnEnumSeries(info.GetObjectName().c_str(), info.GetValue1(), info.GetObjectType());
        break;
      case evtDeleteSeries:
        m_currentEvent = info;
        m_pPanelsMgr->OnDeleteSeries(info.GetObjectName().c_str());
        break;
      case evtMoveSeries:
        m_currentEvent = info;
        m_pPanelsMgr->OnMoveSeries(info.GetObjectName().c_str(), info.GetValue1(), info.GetValue2());
        break;
      case evtIndicatorDlgCanceled:
      case evtIndicatorDlgHidden:
        // Cancelling and hiding end the dialog alike. Neither is stored as the current event, so
        // the one before it stays.
        SetIndicatorDlgShown(FALSE);
        RestoreScrollPos();
        break;
      case evtIndicatorDlgShown:
        SetIndicatorDlgShown(TRUE);
        break;
      case evtEnumPanelObject:
        m_currentEvent = info;
        m_pPanelsMgr->OnEnumPanelObject(info.GetObjectName().c_str(), info.GetObjectType());
        break;
      case evtScroll:
        ProcessChartEventScroll(info);
        break;
      case evtZoomStart:
        ProcessChartEventZoomStart(info);
        break;
      case evtAutoRetryGetDataTimeout:
        ProcessEventAutoRetryGetDataTimeout(info);
        break;
      case evtLineTrendDrawn:
        ProcessChartEventLineTrendDrawn(info);
        break;
      case evtLineHorizDrawn:
        ProcessChartEventLineHorizDrawn(info);
        break;
      case evtLineSpeedDrawn:
        ProcessChartEventLineSpeedDrawn(info);
        break;
      case evtLineGannDrawn:
        ProcessChartEventLineGannDrawn(info);
        break;
      case evtChartWindowSizeChanged:
        ProcessEventChartWindowSizeChanged(info);
        break;
      case evtDragScrollStart:
        ProcessEventDragScrollStart(info);
        break;
      case evtDragScrollStop:
        ProcessEventDragScrollStop(info);
        break;
      case evtCtrlHomePressed:
        ProcessEventCtrlHomePressed(info);
        break;
      case evtZoomStop:
        ProcessChartEventZoomStop(info);
        break;
      default:
        break;
    }
  } catch (...) {
    // The event is given up here, but what the handler changed before the exception stays changed,
    // m_currentEvent included.
    CChartErrorMgr::ProcessError("[ERROR]CChartDoc::Exception in processing event", GetView());
    zd_msg(ZD_CRITICAL, "CChartDoc::Exception in processing event");
  }
}

void CChartDoc::ProcessEventIntervalChanged(const CChartEventInfo& info) {
  m_currentEvent = info;
  // The selected span must be updated before the event is fired, because the text for the
  // container is built from it.
  SetSelectedSpan(m_pDataMgr->GetCurSpan());
  FireEventIntervalChanged();
}

void CChartDoc::ProcessChartEventScroll(const CChartEventInfo& info) {
  m_currentEvent = info;
  // Dragging leaves the home position that Ctrl+Home set; a scroll without dragging keeps that
  // state.
  if (m_uiMgr.IsStateDragScrolling()) m_uiMgr.ResetState(CChartUIMgr::kHomePos);
  // Both start at 0, so without a control the check for record 1 below cannot hold and no older
  // data is requested.
  LONG first = 0, last = 0;
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    CHART_CALL(first = chart->GetFirstVisibleRecord());
    CHART_CALL(last = chart->GetLastVisibleRecord());
  }
  // While scrolling is shut off the stored range stays as it is, unless the user is dragging,
  // whose scrolls always count.
  if (m_uiMgr.IsStateDragScrolling() || !m_uiMgr.IsShutoffScrolling()) {
    if (m_uiMgr.IsStateZoom()) {
      m_uiMgr.SetFirstVisibleRecZoomed(first);
      m_uiMgr.SetLastVisibleRecZoomed(last);
    } else {
      m_uiMgr.SetFirstVisibleRec(first);
      m_uiMgr.SetLastVisibleRec(last);
    }
  }
  UpdateScrollBar();
  // Record 1 in view means the chart stands at its oldest data, so more is fetched. Placeholder
  // data, shut-off scrolling or a request still pending prevents it; without the last check every
  // scroll at the left end would ask again.
  if (!m_pDataMgr->IsDummyDataInUse() && !m_uiMgr.IsShutoffScrolling() && first == 1 &&
      !CChartMgr::IsAnyPendingRequest(this))
    GetMorePreviousData();
}

void CChartDoc::ProcessChartEventZoomStart(const CChartEventInfo& info) {
  m_currentEvent = info;
  m_uiMgr.ResetState(CChartUIMgr::kHomePos);
  m_uiMgr.SetState(CChartUIMgr::kZoom);
}

// The zoom state stays set after the zoom ends, so later scrolls and resizes go on working with
// the zoomed range. The pixels per record are calculated last, once both new ends are stored.
void CChartDoc::ProcessChartEventZoomStop(const CChartEventInfo& info) {
  m_currentEvent = info;
  LONG first = 0, last = 0;
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    CHART_CALL(first = chart->GetFirstVisibleRecord());
    CHART_CALL(last = chart->GetLastVisibleRecord());
  }
  m_uiMgr.SetFirstVisibleRecZoomed(first);
  m_uiMgr.SetLastVisibleRecZoomed(last);
  m_uiMgr.CalcPixelsPerRecordZoomed();
}

void CChartDoc::ProcessEventAutoRetryGetDataTimeout(const CChartEventInfo&) {
  // The timer is stopped first, so one timeout leads to at most one refresh; with a request
  // already pending there is none.
  m_autoRetry.KillRetryTimer();
  if (!CChartMgr::IsAnyPendingRequest(this)) ExecuteRefreshData(CChartCommandParams());
}

// Enters a finished line in the mirror, on the panel the control reports as active. With a tool
// bar tool on, it then asks the view to start the next line of the same kind.
void CChartDoc::ProcessChartEventLineDrawn(const CChartEventInfo& info, int kind) {
  m_currentEvent = info;
  LONG active = 0;
  if (CComPtr<_DStockChartX> chart = GetChart()) CHART_CALL(active = chart->GetActivePanel());
  // The mirror's active panel is brought up to the control's first; otherwise the line would be
  // entered on the panel that was active earlier.
  m_pPanelsMgr->SetActivePanelIdx(active);
  CChartPanel* panel = nullptr;
  if (m_pPanelsMgr->GetActivePanel(&panel) && panel) {
    const std::string name = panel->GetName();
    const std::string line = info.GetObjectName();
    switch (kind) {
      case evtLineTrendDrawn: m_pPanelsMgr->AddTrendLine(name.c_str(), line.c_str()); break;
      case evtLineHorizDrawn: m_pPanelsMgr->AddHorizLine(name.c_str(), line.c_str()); break;
      case evtLineSpeedDrawn: m_pPanelsMgr->AddSpeedLine(name.c_str(), line.c_str()); break;
      default: m_pPanelsMgr->AddGannLine(name.c_str(), line.c_str()); break;
    }
  }
  // A line drawn without the tool bar is complete at this point; only the tool bar's tools go on
  // to another line.
  if (!IsToolBarLineDrawing()) return;
  const UINT message = kind == evtLineTrendDrawn   ? chart_messages::RedoDrawTrendLine()
                       : kind == evtLineHorizDrawn ? chart_messages::RedoDrawHorizLine()
                       : kind == evtLineSpeedDrawn ? chart_messages::RedoDrawSpeedLine()
                                                   : chart_messages::RedoDrawGannLine();
  // Posted and not sent, so the next drawing begins after this event has been handled.
  PostToView(message, 0, 0);
}

void CChartDoc::ProcessChartEventLineTrendDrawn(const CChartEventInfo& info) {
  ProcessChartEventLineDrawn(info, evtLineTrendDrawn);
}
void CChartDoc::ProcessChartEventLineHorizDrawn(const CChartEventInfo& info) {
  ProcessChartEventLineDrawn(info, evtLineHorizDrawn);
}
void CChartDoc::ProcessChartEventLineSpeedDrawn(const CChartEventInfo& info) {
  ProcessChartEventLineDrawn(info, evtLineSpeedDrawn);
}
void CChartDoc::ProcessChartEventLineGannDrawn(const CChartEventInfo& info) {
  ProcessChartEventLineDrawn(info, evtLineGannDrawn);
}

// Keeps the last visible record in place when the window changes its size and moves the first one
// to fit the new width.
void CChartDoc::ProcessEventChartWindowSizeChanged(const CChartEventInfo& info) {
  m_currentEvent = info;
  const LONG w = info.GetValue1(), h = info.GetValue2();
  if (w <= 0 || h <= 0) return;
  // Read before the new size is stored, so the zoom keeps the scale it had in the old window.
  const int zoomedPixels = m_uiMgr.GetPixelsPerRecordZoomed();
  m_uiMgr.SetWindowSize(CSize(w, h));
  if (!IsChartPopulated()) return;
  // The flag is set only once the chart has data, so the first resize after that places the chart
  // anew; there is no earlier view to preserve.
  if (!m_bWindowSizeSeen) {
    m_bWindowSizeSeen = TRUE;
    InitChartFirstVisibleRec();
    return;
  }
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  LONG last = 0;
  CHART_CALL(last = chart->GetLastVisibleRecord());
  LONG n = 0;
  if (m_uiMgr.IsStateZoom())
    // A zoom wider in records than the window in pixels measures 0 pixels
    // a record; a record then takes one pixel.
    n = w / (zoomedPixels > 0 ? zoomedPixels : 1);
  else
    n = m_uiMgr.CalcVisibleRecCount(m_pDataMgr->IsCurSpanTick());
  // For example, a zoomed chart 600 pixels wide at 5 pixels a record shows 120 records; with 200
  // as the last, the first becomes 80.
  CHART_CALL(chart->PutFirstVisibleRecord(last - n));
}

void CChartDoc::ProcessEventDragScrollStart(const CChartEventInfo&) {
  if (IsToolBarLineDrawing()) {
    if (CComPtr<_DStockChartX> chart = GetChart()) {
      LONG drawing = 0;
      CHART_CALL(drawing = chart->GetLineDrawing());
      // The control is told to cancel only if it is in the middle of a line; the document's own
      // tool is stopped in either case.
      if (drawing) CHART_CALL(chart->CancelLineDrawing());
    }
    StopToolBarLineDrawing();
  }
  m_uiMgr.SetState(CChartUIMgr::kDragScrolling);
}

void CChartDoc::ProcessEventDragScrollStop(const CChartEventInfo&) {
  // Dragging and zooming are separate states: ending the drag leaves the zoom, which then decides
  // which range is stored.
  m_uiMgr.ResetState(CChartUIMgr::kDragScrolling);
  LONG first = 0, count = 0;
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    CHART_CALL(first = chart->GetFirstVisibleRecord());
    CHART_CALL(count = chart->GetRecordCount());
  }
  const BOOL zoom = m_uiMgr.IsStateZoom();
  const LONG n = zoom ? m_uiMgr.GetCountVisibleRecordsZoomed() : m_uiMgr.GetCountVisibleRecords();
  LONG last = 0;
  // Keeps the range from running past the newest record: with 100 records, 30 visible and first at
  // 80, 110 is too far, so the range becomes 70 to 100.
  if (first + n > count) {
    last = count;
    first = count - n;
  } else {
    last = first + n;
  }
  if (zoom) {
    m_uiMgr.SetFirstVisibleRecZoomed(first);
    m_uiMgr.SetLastVisibleRecZoomed(last);
  } else {
    m_uiMgr.SetFirstVisibleRec(first);
    m_uiMgr.SetLastVisibleRec(last);
  }
}

// Moves to the newest records while keeping the number shown: of 500 records with 80 visible, it
// shows 420 to 500.
void CChartDoc::ProcessEventCtrlHomePressed(const CChartEventInfo&) {
  CComPtr<_DStockChartX> chart = GetChart();
  LONG count = 0;
  if (chart) CHART_CALL(count = chart->GetRecordCount());
  const BOOL zoom = m_uiMgr.IsStateZoom();
  const LONG n = zoom ? m_uiMgr.GetCountVisibleRecordsZoomed() : m_uiMgr.GetCountVisibleRecords();
  const LONG first = count - n, last = count;
  if (zoom) {
    m_uiMgr.SetFirstVisibleRecZoomed(first);
    m_uiMgr.SetLastVisibleRecZoomed(last);
  } else {
    m_uiMgr.SetFirstVisibleRec(first);
    m_uiMgr.SetLastVisibleRec(last);
  }
  PutVisibleRange(first, last);
  m_uiMgr.SetState(CChartUIMgr::kHomePos);
  if (!chart) return;
  VARIANT_BOOL fixed = VARIANT_FALSE;
  CHART_CALL(fixed = chart->GetFixedScale());
  // Writes back the value just read, so going home does not change the user's choice of a fixed
  // scale.
  CHART_CALL(chart->PutFixedScale(fixed));
  CHART_CALL(chart->Update());
}

BOOL CChartDoc::IsChartPopulated() {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return FALSE;
  try {
    // Records count from 1, so 0 as the last visible one means an empty chart. A failing call is
    // taken as empty too, since there is nothing to position then.
    return chart->GetLastVisibleRecord() > 0;
  } catch (const _com_error&) {
    return FALSE;
  }
}

// The piece after the separator is a single blank without fields, so no template name can be read
// from this text while data is awaited.
void CChartDoc::FireEventWaitingForData() { FireOnIntervalChanged("Getting data...| "); }

void CChartDoc::FireEventNoData() { FireOnIntervalChanged("|"); }

void CChartDoc::FireEventIntervalChanged() {
  const CChartDataSpan span = GetSelectedSpan();
  const int period = span.GetIntervalPeriod();
  const int type = span.GetIntervalType();
  const std::string name = GetChartProperties()->GetName();
  // Two pieces parted by a bar: the first for display, with an s added for periods above 1, the
  // second as period, type and name, each closed by a semicolon. Readers take the name from the
  // third field, so the order must stay.
  const std::string text = "Interval: " + std::to_string(period) + " " + CChartResourceMgr::ToStr(type) +
                           (period > 1 ? "s" : "") + " - " + name + "|" + std::to_string(period) + ";" +
                           std::to_string(type) + ";" + name + ";|";
  FireOnIntervalChanged(text);
}

void CChartDoc::FireOnIntervalChanged(const std::string& text) {
  CChartView* view = GetView();
  auto* frame = view ? dynamic_cast<CAxDocFrame*>(view->GetParent()) : nullptr;
  // Without a view, with a parent of another kind or with a control that does not take these
  // events, the text is dropped without an error.
  if (auto* ctrl = frame ? dynamic_cast<CChartCtrlEvents*>(frame->GetCtrl()) : nullptr) ctrl->FireOnIntervalChanged(text);
}

void CChartDoc::PostToView(UINT message, WPARAM wParam, LPARAM lParam) {
  // A view whose window does not exist yet, or no longer does, gets no message.
  if (CChartView* view = GetView(); view && view->GetSafeHwnd()) view->PostMessage(message, wParam, lParam);
}
