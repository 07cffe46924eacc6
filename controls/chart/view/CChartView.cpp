#include "CChartView.h"

BOOL CChartView::SetChartControl(IUnknown* control) {
  m_spChart = nullptr;
  if (!control) return FALSE;
  _DStockChartX* chart = nullptr;
  if (FAILED(control->QueryInterface(IID__DStockChartX, reinterpret_cast<void**>(&chart))) || !chart) return FALSE;
  m_spChart.Attach(chart);
  return TRUE;
}
