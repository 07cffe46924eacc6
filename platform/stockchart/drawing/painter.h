// Paints a chart into a device context of the given size: background,
// grid, panels with their series in the chart's price style, indicators,
// drawn lines, scales, titles, and what follows the mouse (crosshairs, the
// info box, a line or zoom rectangle being drawn). The control's thread.
#pragma once
#include <optional>
#include <string>

#include "chart_indicators.h"
#include "layout.h"
#include "ui/dc.h"

namespace stockchart {

struct Overlay {
  std::optional<RubberBand> band;
  POINT cursor{-1, -1};  // (-1, -1): the mouse is elsewhere
  std::string selected;  // the series or line the user picked
};

void PaintChart(CDC* dc, const ChartModel& model, IndicatorCache& indicators, SIZE size, const Overlay& overlay);

}  // namespace stockchart
