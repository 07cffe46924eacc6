// CChartView: the chart document's view. Here, for now, only the holder of
// the charting control that every chart part reaches through the document:
// the pointer is taken from the control's IUnknown, as the view takes it
// from its control window once that window is made; the window itself, the
// control's events and the deferred work come with the view's own code.
// The chart's UI thread.
#pragma once
#include "com/atlbase.h"
#include "idl/stockchartx.h"
#include "mfc/afxview.h"

class CChartView : public CView {
 public:
  CChartView() = default;
  // The control's dispatch interface of `control`; FALSE when it has none.
  BOOL SetChartControl(IUnknown* control);
  CComPtr<_DStockChartX> GetChart() const { return m_spChart; }

  static constexpr int kChartControlId = 269;

 protected:
  // The charting control is made as child 269 filling the view; a view
  // without it (the control's class not registered) stays empty.
  int OnCreate(CREATESTRUCT* create) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  CComPtr<_DStockChartX> m_spChart;
  CComPtr<IStockChartXWindow> m_spChartWindow;
  HWND m_hChart = nullptr;
};
