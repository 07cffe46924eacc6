/*
 * Connects the view to the charting control and carries the document's deferred work.
 * SetChartControl keeps the control's interface, which OnInitialUpdate later hands to the toolbar
 * and, when there is one, gives the document's look. OnTimer and WindowProc turn the retry timer
 * and the registered messages into calls on the document and leave the rest to mouse polling and
 * the base class.
 */
#include "CChartView.h"

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartMgr.h"
#include "ChartCommandIDs.h"
#include "ChartMessages.h"
#include "zddll.h"

BOOL CChartView::SetChartControl(IUnknown* control) {
  m_spChart = nullptr;
  if (!control) return FALSE;
  _DStockChartX* chart = nullptr;
  if (FAILED(control->QueryInterface(IID__DStockChartX, reinterpret_cast<void**>(&chart))) || !chart) return FALSE;
  // QueryInterface has already counted this reference, so it is taken over without adding another.
  m_spChart.Attach(chart);
  return TRUE;
}

void CChartView::OnInitialUpdate() {
  zd_msg(ZD_TRACE, "CChartView::OnInitialUpdate");
  CView::OnInitialUpdate();
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (auto* frame = dynamic_cast<CChartAxDocFrame*>(GetParent())) {
    CChartToolBarMgr* mgr = frame->GetToolBarMgr();
    mgr->SetChart(GetChart());
    mgr->SetDoc(doc);
    // The rows are built once the manager has its chart and document, and before the layout that
    // places them.
    mgr->InitializeToolBars();
    frame->RecalcLayout();
  }
  if (!doc) return;
  doc->LoadPropertiesCollFromPrefs();
  if (m_spChart) doc->GetChartProperties()->UpdateChartProperties();
}

void CChartView::OnTimer(UINT_PTR id) {
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (id == CChartMgr::GetTimerIDAutoRetry() && doc) {
    doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtAutoRetryGetDataTimeout, this));
    return;
  }
  PollMouse();
}

LRESULT CChartView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* doc = dynamic_cast<CChartDoc*>(GetDocument());
  if (doc) {
    if (message == chart_messages::HistError()) {
      doc->ProcessDataWithErrorDelayed(static_cast<int>(lParam));
      return 1;
    }
    if (message == chart_messages::RefetchTickData()) {
      doc->RefetchTickDataDelayed();
      return 1;
    }
    struct Redo {
      UINT message;
      BOOL (CChartDoc::*isOn)() const;
      int command;
    };
    const Redo redos[] = {
        {chart_messages::RedoDrawTrendLine(), &CChartDoc::IsDrawTrendLine, chart_cmd::kDrawTrendLine},
        {chart_messages::RedoDrawHorizLine(), &CChartDoc::IsDrawHorizLine, chart_cmd::kDrawHorizLine},
        {chart_messages::RedoDrawSpeedLine(), &CChartDoc::IsDrawSpeedLine, chart_cmd::kDrawSpeedLine},
        {chart_messages::RedoDrawGannLine(), &CChartDoc::IsDrawGannLine, chart_cmd::kDrawGannLine},
    };
    for (const Redo& redo : redos)
      if (message == redo.message) {
        // The drawing mode is asked for again on arrival: if it has ended since the message was
        // sent, no command runs, yet the message still counts as handled.
        if ((doc->*redo.isOn)()) doc->ExecuteCommand(redo.command, nullptr);
        return 1;
      }
  }
  return CView::WindowProc(message, wParam, lParam);
}
