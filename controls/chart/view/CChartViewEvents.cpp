/*
 * Turns what the charting control fires into chart events for the document or calls on the toolbar
 * manager. A handler that reports something fills a CChartEventInfo with the view as sender and
 * hands it to Send, which drops it when the view has no CChartDoc. The left button and the
 * cursor's leave go to the view's drag, and the drag manager's state decides who gets a mouse move
 * and whether a click counts.
 */
#include "CChartViewEvents.h"

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartView.h"
#include "com/bstr.h"

namespace {
constexpr SHORT kCtrlBit = 2;
constexpr SHORT kUp = 38, kDown = 40, kCtrl = 17;

CChartToolBarMgr* ToolBarMgr(CChartView* view) { return view->GetToolBarMgr(); }
}  // namespace

// Only the sign counts: a toggled key that is up gives 1, which is not negative and reads as up.
BOOL IsKeyPressed(int vk) { return GetKeyState(vk) < 0; }

void CChartViewEvents::Send(const CChartEventInfo& info) {
  if (auto* doc = dynamic_cast<CChartDoc*>(m_pView->GetDocument())) doc->SetEventInfo(info);
}

void CChartViewEvents::Named(ChartEventKinds::CHARTEVENT kind, BSTR name, LONG type) {
  CChartEventInfo info(kind, m_pView);
  info.SetObjectName(ZorUtf8FromBstr(name).c_str());
  info.SetObjectType(type);
  Send(info);
}

void CChartViewEvents::OnEventKeyDown(SHORT key, SHORT shift) {
  // Both keys are read from the keyboard state, not from `key`, so this comes before the test of
  // the shift bits and ends the handling.
  if (IsKeyPressed(VK_CONTROL) && IsKeyPressed(VK_HOME)) {
    Send(CChartEventInfo(ChartEventKinds::evtCtrlHomePressed, m_pView));
    return;
  }
  if (!(shift & kCtrlBit) || key == kCtrl) return;
  CChartToolBarMgr* mgr = ToolBarMgr(m_pView);
  if (!mgr) return;
  if (key == kUp) mgr->ChartZoomIn();
  else if (key == kDown) mgr->ChartZoomOut();
}

void CChartViewEvents::OnEventKeyUp(SHORT key, SHORT, SHORT) {
  const bool ctrl = IsKeyPressed(VK_CONTROL) != FALSE;
  const bool arrowDown = IsKeyPressed(kUp) || IsKeyPressed(kDown);
  // The stop is sent by whichever key of the pair goes up first. Ctrl let go with Up still held
  // sends it (key 17, arrow down); Up let go after that sends nothing, as Ctrl is no longer down.
  if ((ctrl && (key == kUp || key == kDown)) || (!ctrl && arrowDown && key == kCtrl))
    Send(CChartEventInfo(ChartEventKinds::evtZoomStop, m_pView));
}

void CChartViewEvents::OnEventLButtonDown() { m_pView->OnChartLButtonDown(); }
void CChartViewEvents::OnEventLButtonUp() { m_pView->OnChartLButtonUp(); }

void CChartViewEvents::OnEventMouseMove(LONG buttons, LONG x, LONG y) {
  // Any state but idle takes the move from the document, so a press that may yet become a drag
  // does so too.
  if (!m_pView->GetDragMgr().IsIdle()) {
    m_pView->OnChartMouseMove();
  } else if (auto* doc = dynamic_cast<CChartDoc*>(m_pView->GetDocument())) {
    doc->ProcessChartEventMouseMove(buttons, x, y);
  }
}

void CChartViewEvents::OnEventMouseLeave() { m_pView->OnChartMouseLeave(); }

void CChartViewEvents::OnEventScroll() {
  CChartEventInfo info(ChartEventKinds::evtScroll, m_pView);
  // TRUE tells the document that the scroll came from a drag, the same flag the drag sends with
  // its own evtScroll at the oldest records.
  info.SetBool(m_pView->GetDragMgr().IsDragging());
  Send(info);
}

void CChartViewEvents::OnEventZoom() {
  if (CChartToolBarMgr* mgr = ToolBarMgr(m_pView)) mgr->ChartZoomed();
  Send(CChartEventInfo(ChartEventKinds::evtZoomStart, m_pView));
  auto* doc = dynamic_cast<CChartDoc*>(m_pView->GetDocument());
  // A zoom by rectangle has no key whose release could end it, so its stop follows its start at
  // once.
  if (doc && doc->GetUIMgr()->IsStateUserDefinedZoom()) {
    doc->GetUIMgr()->SetState(CChartUIMgr::kShutoffScrolling);
    Send(CChartEventInfo(ChartEventKinds::evtZoomStop, m_pView));
  }
}

void CChartViewEvents::OnEventClick() {
  // A press made for a line tool or a zoom rectangle does not arm the drag, so from idle its click
  // still gets through to the toolbar.
  if (!m_pView->GetDragMgr().IsIdle()) return;
  if (CChartToolBarMgr* mgr = ToolBarMgr(m_pView)) mgr->ChartEventClick();
}

void CChartViewEvents::OnEventSeriesMoved(BSTR name, LONG from, LONG to) {
  CChartEventInfo info(ChartEventKinds::evtMoveSeries, m_pView);
  info.SetObjectName(ZorUtf8FromBstr(name).c_str());
  info.SetValue1(from);
  info.SetValue2(to);
  Send(info);
}

void CChartViewEvents::OnEventItemRightClick(LONG type, BSTR name, LONG, LONG) {
  CChartEventInfo info(ChartEventKinds::evtItemRightClick, m_pView);
  info.SetObjectSubtypeName(ZorUtf8FromBstr(name).c_str());
  info.SetObjectType(type);
  Send(info);
}

void CChartViewEvents::OnEventEnumSeries(BSTR name, LONG panel, LONG type) {
  CChartEventInfo info(ChartEventKinds::evtEnumSeries, m_pView);
  info.SetObjectName(ZorUtf8FromBstr(name).c_str());
  info.SetValue1(panel);
  info.SetObjectType(type);
  Send(info);
}

void CChartViewEvents::OnEventRButtonUp() {
  if (auto* doc = dynamic_cast<CChartDoc*>(m_pView->GetDocument()); doc && doc->GetPanelsMgr())
    doc->GetPanelsMgr()->OnRButtonUp();
}
