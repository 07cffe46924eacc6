/*
 * Divides the window into plot, price scale and time scale, then gives each panel a pixel
 * rectangle and a value range. The constructor does all of it in order: the records in view and
 * the plot come first, because the panels' ranges and rectangles depend on them. After that, YOf
 * and ValueAt convert between values and rows, and XOf and PositionAt between records and columns,
 * each pair being inverse.
 */
#include "layout.h"

#include <algorithm>
#include <cmath>

namespace stockchart {

namespace {
constexpr int kTitleHeight = 14;  // the panel's title line above its values
constexpr int kBottomMargin = 3;

// The floor keeps the logarithm finite for zero and negative values.
double Map(double v, bool log) { return log ? std::log(std::max(v, 1e-12)) : v; }
}  // namespace

// The low value lies kBottomMargin above the panel's bottom and the high one kTitleHeight below
// its top. In a panel from 0 to 117 with values 0 to 10, the band is 14 to 114 and the value 5
// lands on 64. Values outside the range fall outside the band.
double PanelArea::YOf(double value) const {
  const double top = rect.top + kTitleHeight, bottom = rect.bottom - kBottomMargin;
  const double lo = Map(low, logScale), hi = Map(high, logScale);
  // A range without height puts every value in the middle and avoids dividing by zero.
  if (hi <= lo) return (top + bottom) / 2;
  return bottom - (Map(value, logScale) - lo) / (hi - lo) * (bottom - top);
}

double PanelArea::ValueAt(double y) const {
  const double top = rect.top + kTitleHeight, bottom = rect.bottom - kBottomMargin;
  const double lo = Map(low, logScale), hi = Map(high, logScale);
  // A panel too short for its margins has no band to read from.
  if (bottom <= top) return low;
  const double v = lo + (bottom - y) / (bottom - top) * (hi - lo);
  return logScale ? std::exp(v) : v;
}

void Layout::ValueRange(const ChartModel& model, IndicatorCache& indicators, size_t panel, size_t first, size_t last,
                        double* low, double* high) {
  // The bounds start inverted, so the first value sets both, and lo > hi afterwards means that no
  // value was found.
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  auto take = [&](double v) {
    if (std::isnan(v) || IsEmpty(v)) return;
    lo = std::min(lo, v), hi = std::max(hi, v);
  };
  const size_t n = model.RecordCount();
  for (const auto& s : model.AllSeries()) {
    if (s->panel != panel) continue;
    // An indicator's values come from its computed lines, each of which is bounded by its own
    // length instead of the record count.
    if (s->type == kIndicatorSeries) {
      for (const ind::Line& l : indicators.Lines(model, *s))
        for (size_t i = first; i <= last && i < l.size(); ++i) take(l[i]);
      continue;
    }
    if (s->type == kVolumeSeries) take(0);  // volume bars stand on zero
    for (size_t i = first; i <= last && i < n; ++i) take(s->values[i]);
  }
  for (const LineObject& l : model.Lines())
    if (l.panel == panel && l.type == kHorizontalLine) take(l.value1);
  if (lo > hi) lo = 0, hi = 1;
  // Values from 100 to 120 become 99 to 121. A flat 100 gets one per cent, 99 to 101, and a flat
  // zero gets 0.5, so the range keeps some height.
  const double pad = hi > lo ? (hi - lo) * 0.05 : std::max(std::fabs(hi) * 0.01, 0.5);
  *low = lo - pad, *high = hi + pad;
  if (lo >= 0 && *low < 0) *low = 0;  // no room below zero for prices and volume
}

Layout::Layout(const ChartModel& model, IndicatorCache& indicators, SIZE size) {
  const Look& look = model.GetLook();
  client = RECT{0, 0, size.cx, size.cy};
  const LONG bottom = std::max<LONG>(0, size.cy - kTimeAxisHeight);
  const bool left = look.scaleAlignment == 1;
  // In a narrow window the scale takes at most a third: 120 pixels wide leaves it 40.
  const LONG scaleWidth = std::min<LONG>(kScaleWidth, size.cx / 3);
  plot = left ? RECT{scaleWidth, 0, size.cx, bottom} : RECT{0, 0, size.cx - scaleWidth, bottom};
  scale = left ? RECT{0, 0, scaleWidth, bottom} : RECT{size.cx - scaleWidth, 0, size.cx, bottom};
  timeAxis = RECT{plot.left, bottom, plot.right, size.cy};

  const VisibleRange& range = model.Range();
  any = range.Count() > 0;
  // The range counts records from 1, while first and last are 0-based and both inclusive: 11 to 20
  // becomes 10 to 19. With nothing in view both are 0, so readers must check any.
  first = any ? static_cast<size_t>(range.First() - 1) : 0;
  last = any ? static_cast<size_t>(range.Last() - 1) : 0;
  // At least one pixel keeps slot above zero, as PositionAt divides by it.
  const double width = std::max<double>(1, plot.right - plot.left - std::max<LONG>(0, look.rightDrawingSpacePixels));
  slot = any ? width / static_cast<double>(last - first + 1) : width;

  const double height = plot.bottom - plot.top;
  for (size_t i = 0; i < model.PanelCount(); ++i) {
    PanelArea a;
    a.index = i;
    a.rect = RECT{plot.left, plot.top + static_cast<LONG>(std::lround(model.PanelTop(i) * height)), plot.right,
                  plot.top + static_cast<LONG>(std::lround(model.PanelBottom(i) * height))};
    const stockchart::Panel& p = model.PanelAt(i);
    if (p.fixed) {
      a.low = p.fixedLow, a.high = p.fixedHigh;
    } else {
      ValueRange(model, indicators, i, first, last, &a.low, &a.high);
    }
    a.logScale = look.scaleType == kScaleSemiLog && a.low > 0 && i == 0;
    if (p.scrollPixels != 0) {
      // The user moved the scale: the values slide by that many pixels' worth.
      const double perPixel = (a.high - a.low) / std::max<double>(1, a.rect.bottom - a.rect.top);
      a.low += p.scrollPixels * perPixel, a.high += p.scrollPixels * perPixel;
      // The slide can bring low down to zero or below, where a logarithmic scale cannot go.
      a.logScale = a.logScale && a.low > 0;
    }
    panels.push_back(a);
  }
}

// With first 10, slot 8 and the plot starting at 0, record 10 is centred at 4 and record 11 at 12.
double Layout::XOf(double position) const { return plot.left + (position - static_cast<double>(first) + 0.5) * slot; }

double Layout::PositionAt(double x) const { return static_cast<double>(first) + (x - plot.left) / slot - 0.5; }

// A panel's bottom row belongs to the next one. The pointer leads into this layout's own vector,
// so it must not outlive the layout.
const PanelArea* Layout::PanelAt(int y) const {
  for (const PanelArea& a : panels)
    if (y >= a.rect.top && y < a.rect.bottom) return &a;
  return nullptr;
}

const PanelArea* Layout::Panel(size_t index) const { return index < panels.size() ? &panels[index] : nullptr; }

}  // namespace stockchart
