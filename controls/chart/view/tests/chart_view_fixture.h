// The chart control's view in a test of the view: the view itself and the
// charting control's calls since the last look (the control's call log).
#pragma once
#include <string>

#include "CChartView.h"
#include "chart_control_fixture.h"
#include "com/bstr.h"

class ChartViewTest : public ChartControl {
 protected:
  CChartView* View() const { return dynamic_cast<CChartView*>(ctrl->GetActiveView()); }
  std::string Calls() {
    CComPtr<_DStockChartX> chart = View()->GetChart();
    CComPtr<IStockChartXDiagnostics> diagnostics;
    if (chart) chart->QueryInterface(IID_IStockChartXDiagnostics, reinterpret_cast<void**>(&diagnostics));
    BSTR lines = nullptr;
    if (!diagnostics || FAILED(diagnostics->GetCallLog(&lines))) return "<no log>";
    std::string text = ZorUtf8FromBstr(lines);
    SysFreeString(lines);
    diagnostics->ClearCallLog();
    return text;
  }
};
