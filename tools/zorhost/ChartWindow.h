// ChartWindow: zorhost's chart, shown with --snapshots so that the pictures
// include the charting control as the chart window holds it: a top-level
// window of the host's thread ("Chart SYMBOL") with a StockChartX control
// (activated by its class, so libStockChartX.so is registered) drawing
// sample day bars of the symbol as candles, their volume and a moving
// average, in the look of the chart's default template. It prints
// "ChartShown symbol=... bars=..." or "ChartFailed reason=...". Made, used
// and destroyed on the host's thread, inside its apartment.
#pragma once
#include <string>

#include "com/atlbase.h"
#include "idl/stockchartx.h"

class ChartWindow {
 public:
  explicit ChartWindow(const std::string& symbol);
  ~ChartWindow();
  ChartWindow(const ChartWindow&) = delete;
  ChartWindow& operator=(const ChartWindow&) = delete;

 private:
  // What kept the chart from showing; empty when it shows.
  std::string Show(const std::string& symbol);

  HWND m_window = nullptr;
  CComPtr<_DStockChartX> m_chart;
};
