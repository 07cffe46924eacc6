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
#include "ui/scrollbar.h"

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
  // The chart's horizontal scroll bar under the control, hidden until the
  // toolbar shows it: its range is the chart's records, its page the
  // records in view, its position the first of them.
  class CScrollBarMgr {
   public:
    explicit CScrollBarMgr(CChartView* owner) : m_pOwner(owner) {}
    // Hidden, an eighth of the screen's inch high, id the view's + 2.
    BOOL CreateHorizScrollBar();
    void ShowScrollBar(BOOL show);
    BOOL IsScrollBarVisible() const { return m_bVisible; }
    // Range 0 to the record count less one, page and position from the chart.
    void UpdateScrollBar(BOOL redraw);
    void SetHScrollPos(int pos);
    int GetHScrollPos();
    int GetHScrollPosPrev() const { return m_nPrevPos; }
    int GetHPageSize();
    int GetSizeForScrollLeft();
    int GetPageSizeForPageLeft();
    int GetPageSizeForRightScroll();
    CScrollBar& GetScrollBar() { return m_scrollBar; }

   private:
    // The chart's first and last visible records and its record count; 0
    // for what cannot be read.
    void ReadRange(LONG* first, LONG* last, LONG* count);

    CChartView* m_pOwner;
    CScrollBar m_scrollBar;
    BOOL m_bVisible = FALSE;
    double m_dHeightInches = 0.125;
    SCROLLINFO m_scrollInfo{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    int m_nPrevPos = 0;
  };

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
  CScrollBarMgr& GetScrollBarMgr() { return m_scrollBarMgr; }
  // The control over the view's client area, less the scroll bar's height
  // below it while the bar shows.
  void Layout();
  static constexpr int kScrollBarIdOffset = 2;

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
  // The scroll bar's moves scroll the chart by the toolbar's steps.
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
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
  CScrollBarMgr m_scrollBarMgr{this};
};
