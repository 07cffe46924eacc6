// CChartCtrlEvents: what the chart document tells its container through
// the chart control that hosts it (the control's interval event). The
// chart control implements it; the document finds it through its view's
// frame. The chart's UI thread.
#pragma once
#include <string>

class CChartCtrlEvents {
 public:
  virtual ~CChartCtrlEvents() = default;
  virtual void FireOnIntervalChanged(const std::string& text) = 0;
};
