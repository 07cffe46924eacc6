// CChartDataSpanCollMgr: the span the user has selected in one chart
// document (a member of it, on the chart's UI thread).
#pragma once
#include "CChartDataSpan.h"

class CChartDataSpanCollMgr {
 public:
  // Stores the span unless it equals the selection.
  void SetSelected(CChartDataSpan span) {
    if (!(span == m_selected)) m_selected = span;
  }
  CChartDataSpan GetSelected() const { return m_selected; }

 private:
  CChartDataSpan m_selected;
};
