// What lies under a point of the chart: a drawn line (nearest first), else
// a series of the panel there — a price bar or candle between its high and
// low, a volume bar, or a line or indicator line passing near. Pure.
#pragma once
#include <optional>
#include <string>

#include "chart_indicators.h"
#include "layout.h"

namespace stockchart {

struct Hit {
  LONG type;         // the object or series type
  std::string name;  // the line's or series' name (a price bar: its close series)
};

std::optional<Hit> HitTest(POINT at, const Layout& layout, const ChartModel& model, IndicatorCache& indicators);

}  // namespace stockchart
