// CChartView: the chart document's view. It makes the charting control as
// its child and holds the pointer through which every chart part reaches
// it (through the document), carries the document's deferred work (its
// registered messages, handled one message later) and the retry timer.
// The chart's UI thread.
#pragma once
#include <memory>

#include "CChartDragMgr.h"
#include "CChartEventInfo.h"
#include "com/atlbase.h"
#include "idl/stockchartx.h"
#include "mfc/afxview.h"
#include "ui/oledata.h"

class CChartToolBarMgr;
class CChartViewEvents;

// Takes a symbol dragged onto the view for the document (at most 24
// characters, read bounded and terminated).
class CChartViewDropTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
};

class CChartView : public CView {
 public:
  CChartView();
  ~CChartView() override;
  CChartViewDropTarget& GetDropTarget() { return m_dropTarget; }
  // The control's dispatch interface of `control`; FALSE when it has none.
  BOOL SetChartControl(IUnknown* control);
  CComPtr<_DStockChartX> GetChart() const { return m_spChart; }

  static constexpr int kChartControlId = 269;
  // The toolbar gets the chart and the document and builds its rows, the
  // first chart to open fills the template collection from the
  // preferences, and the chart takes the document's template look.
  void OnInitialUpdate() override;
  // The document's symbol into the toolbar's box; the context commands'
  // panel heights.
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  // The retry timer raises the document's retry event; any other timer is
  // the drag's poll of the cursor.
  void OnTimer(UINT_PTR id) override;
  CChartToolBarMgr* GetToolBarMgr();
  CChartDragMgr& GetDragMgr() { return m_dragMgr; }

  // The pan-drag, from the charting control's mouse events.
  void OnChartLButtonDown();
  void OnChartLButtonUp();
  void OnChartMouseMove();
  void OnChartMouseLeave();

 protected:
  // The charting control is made as child 269 filling the view; a view
  // without it (the control's class not registered) stays empty.
  int OnCreate(CREATESTRUCT* create) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  // The document's registered messages.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A chart event of `kind` from the view to the document.
  void SendEvent(ChartEventKinds::CHARTEVENT kind, BOOL flag = FALSE);
  void PollMouse();
  void ShowDragCursor();
  void TrackMouseLeave();
  // Info text and cross hairs back on as the toolbar shows them.
  void ShowInfoAndCrossHairs();

  CComPtr<_DStockChartX> m_spChart;
  CComPtr<IStockChartXWindow> m_spChartWindow;
  CChartViewDropTarget m_dropTarget;
  std::unique_ptr<CChartViewEvents> m_pEvents;  // advised on the control while it lives
  HWND m_hChart = nullptr;
  CChartDragMgr m_dragMgr;
};
