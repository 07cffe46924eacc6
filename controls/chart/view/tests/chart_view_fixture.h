// The chart control's view in a test of the view: the view itself, the
// charting control filled with days of candles, and the control's calls
// since the last look (its call log).
#pragma once
#include <algorithm>
#include <string>

#include "CChartView.h"
#include "chart_control_fixture.h"
#include "com/bstr.h"

class ChartViewTest : public ChartControl {
 protected:
  CChartView* View() const { return dynamic_cast<CChartView*>(ctrl->GetActiveView()); }
  // The test's window made 640 x 420 at (x, y) and shown; the charting
  // control's window in it.
  HWND ShowChart(int x = 0, int y = 0) {
    ::MoveWindow(window.hwnd, x, y, 640, 420, TRUE);
    ShowWindow(window.hwnd, SW_SHOW);
    return GetDlgItem(View()->m_hWnd, CChartView::kChartControlId);
  }
  // Days of candles of symbol X on a new main panel, records first … last in view.
  void Fill(int days, LONG first, LONG last) {
    CComPtr<_DStockChartX> chart = View()->GetChart();
    ASSERT_TRUE(chart);
    chart->PutSymbol("X");
    const LONG main = chart->AddChartPanel();
    for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) chart->AddSeries(s, SCX_SERIES_CANDLE, main);
    chart->AppendValuesStart();
    for (int d = 0; d < days; ++d) {
      const double close = 20 + 0.1 * d + ((d % 7) < 3 ? 0.5 : -0.5), open = close + ((d % 2) ? 0.4 : -0.4);
      chart->AppendValue("X.open", kFirstDay + d, open);
      chart->AppendValue("X.high", kFirstDay + d, std::max(open, close) + 0.3);
      chart->AppendValue("X.low", kFirstDay + d, std::min(open, close) - 0.3);
      chart->AppendValue("X.close", kFirstDay + d, close);
    }
    chart->AppendValuesStop();
    chart->PutFirstVisibleRecord(first);
    chart->PutLastVisibleRecord(last);
    chart->Update();
    Calls();
  }
  // A toolbar button clicked wherever its row has it.
  void ClickButton(int id) {
    CMatPtr<CChartToolBarButtonInfo> info(nullptr);
    ASSERT_TRUE(Mgr()->GetBtnInfo(id, &info) && info->m_pToolBar) << id;
    Click(info->m_pToolBar, id);
  }
  static constexpr double kFirstDay = 2454466.5;  // 1 January 2008
  static bool Has(const std::string& calls, const std::string& call) { return calls.find(call) != std::string::npos; }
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
