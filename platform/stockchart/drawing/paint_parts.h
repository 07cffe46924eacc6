// Internal to the painter: the parts of a chart's picture, each drawn with
// the canvas over a layout, and the scales' numbers and dates.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"
#include "layout.h"
#include "painter.h"

namespace stockchart {

// What each part reads.
struct PaintContext {
  Canvas& canvas;
  const Layout& layout;
  const ChartModel& model;
  IndicatorCache& indicators;
  const Overlay& overlay;
};

// Round values for a scale from low to high, about one per `pixels` of `height`.
std::vector<double> ScaleTicks(double low, double high, double height, double pixels);
// A value with that many decimals, locale-free.
std::string ValueText(double value, int decimals);
// A record's date as the time scale and info box show it: the day, the
// time of day too for intraday records, the seconds too for ticks.
std::string DateText(double julian, bool withTime, bool withSeconds);
// Whether the chart's records are intraday (not all at one time of day).
bool Intraday(const ChartModel& model);
// The value of a series at a record, NaN when it has none.
double ValueOf(const Series& series, size_t record);

void PaintGrid(PaintContext& c);
void PaintPrices(PaintContext& c, const PanelArea& area);
void PaintSeries(PaintContext& c, const PanelArea& area);
void PaintDarvasBoxes(PaintContext& c, const PanelArea& area);
void PaintLines(PaintContext& c);
void PaintScales(PaintContext& c);
void PaintTitles(PaintContext& c, const PanelArea& area);
void PaintCursor(PaintContext& c);

}  // namespace stockchart
