// The chart's picture as a whole, its grid, scales and titles.
#include "painter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "paint_parts.h"

namespace stockchart {

// Takes the spacing that would give the wanted number of ticks and rounds it up to 1, 2, 2.5, 5 or
// 10 times a power of ten. For 99 to 121 over 200 pixels at 40 each, 5 ticks are wanted, the raw
// spacing is 4.4 and the step is 5, which gives 100, 105, 110, 115 and 120.
std::vector<double> ScaleTicks(double low, double high, double height, double pixels) {
  std::vector<double> ticks;
  // Written as a negation so that a NaN bound also gives no ticks.
  if (!(high > low) || height <= 0) return ticks;
  const double wanted = std::max(1.0, height / pixels);
  const double raw = (high - low) / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double k : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= k * power) {
      step = k * power;
      break;
    }
  // Starts at the first multiple of the step inside the range. Repeated adding can leave a tiny
  // remainder where zero belongs, which is set to exactly 0 so that the label has no stray minus
  // sign. The cap of 200 bounds the loop.
  for (double v = std::ceil(low / step) * step; v <= high && ticks.size() < 200; v += step)
    ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
  return ticks;
}

// The format writes no thousands separators, so a comma in the result can only be the decimal
// point.
std::string ValueText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  // The C locale's point, whatever the process's locale says.
  for (char* p = text; *p; ++p)
    if (*p == ',') *p = '.';
  return text;
}

std::string DateText(double julian, bool withTime, bool withSeconds) {
  using namespace std::chrono;
  // 2440587.5 is the Julian date of midnight on 1 January 1970, so 2440588.25 is 0.75 days later
  // and reads as 18:00 that day.
  const double unixDays = julian - 2440587.5;
  // Rounding down instead of towards zero keeps the time of day positive before 1970: -0.25 is day
  // -1 at 18:00.
  const double day = std::floor(unixDays);
  const int seconds = static_cast<int>(std::lround((unixDays - day) * 86400.0));
  // Rounding can give a full 86400 seconds; the division carries it into the next day and the
  // remainder below becomes 00:00:00.
  const year_month_day ymd{sys_days{days{static_cast<int>(day)}} + days{seconds / 86400}};
  const int s = seconds % 86400;
  char text[40];
  if (withSeconds)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  else if (withTime)
    std::snprintf(text, sizeof text, "%02u/%02u %02d:%02d", unsigned(ymd.month()), unsigned(ymd.day()), s / 3600,
                  s / 60 % 60);
  else
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", unsigned(ymd.month()), unsigned(ymd.day()), int(ymd.year()));
  return text;
}

bool Intraday(const ChartModel& model) {
  const RecordAxis& axis = model.Axis();
  if (model.barInterval == 0) return true;
  // Neighbours among the first 50 records are enough to decide, which bounds the work done on each
  // paint.
  for (size_t i = 1; i < axis.Count() && i < 50; ++i) {
    // Julian days begin at noon; adding a half makes the fraction count from midnight.
    const double a = axis.Date(i - 1) + 0.5, b = axis.Date(i) + 0.5;
    if (std::fabs((a - std::floor(a)) - (b - std::floor(b))) > 1e-6) return true;
  }
  return false;
}

// Both a record past the series' end and an empty value come out as NaN, so callers need only one
// test.
double ValueOf(const Series& series, size_t record) {
  return record < series.values.size() && !IsEmpty(series.values[record]) ? series.values[record] : NAN;
}

void PaintGrid(PaintContext& c) {
  const Look& look = c.model.GetLook();
  // The tick arguments are the same as in PaintScales, and so is the rounding, so grid lines meet
  // the scale's numbers.
  for (const PanelArea& a : c.layout.panels) {
    if (look.yGrid)
      for (double v : ScaleTicks(a.low, a.high, a.rect.bottom - a.rect.top, 40))
        c.canvas.Line(a.rect.left, std::round(a.YOf(v)), a.rect.right, std::round(a.YOf(v)), look.gridColor, 1, true);
    if (look.xGrid && c.layout.any) {
      // Lines are at least 80 pixels apart: a slot of 6 gives a step of 14 records, or 84 pixels.
      const size_t step = static_cast<size_t>(std::max(1.0, std::ceil(80.0 / c.layout.slot)));
      // Counting from a multiple of the step keeps the lines on the same records while the chart
      // scrolls. With first 37 and step 14 it starts at 28, skips that one as out of view, and
      // draws 42 next.
      for (size_t r = c.layout.first - c.layout.first % step; r <= c.layout.last; r += step) {
        if (r < c.layout.first) continue;
        const double x = std::round(c.layout.XOf(static_cast<double>(r)));
        c.canvas.Line(x, a.rect.top, x, a.rect.bottom, look.gridColor, 1, true);
      }
    }
  }
}

void PaintScales(PaintContext& c) {
  const Look& look = c.model.GetLook();
  const Layout& l = c.layout;
  const bool left = look.scaleAlignment == 1;
  // The edge is the side of the scale that touches the plot. A rectangle's right is exclusive,
  // hence the minus one.
  const double edge = left ? l.scale.right - 1 : l.scale.left;
  c.canvas.Line(edge, l.scale.top, edge, l.scale.bottom, look.chartForeColor);
  c.canvas.Line(l.timeAxis.left, l.timeAxis.top, l.timeAxis.right, l.timeAxis.top, look.chartForeColor);
  for (const PanelArea& a : l.panels) {
    const bool volume = c.model.IsVolumePanel(a.index);
    for (double v : ScaleTicks(a.low, a.high, a.rect.bottom - a.rect.top, 40)) {
      const double y = std::round(a.YOf(v));
      // The text starts 7 pixels above its tick, so ticks close to a panel's edge are left out to
      // keep labels from running into the neighbouring panel.
      if (y < a.rect.top + 6 || y > a.rect.bottom - 6) continue;
      const double tick = left ? edge - 3 : edge + 3;
      c.canvas.Line(edge, y, tick, y, look.chartForeColor);
      // Volumes are whole numbers; prices show the chart's decimals.
      const std::string text = ValueText(v, volume ? 0 : static_cast<int>(look.scalePrecision));
      c.canvas.Text(left ? edge - 5 : edge + 5, y - 7, text, look.chartForeColor, left ? Canvas::kRight : Canvas::kLeft);
    }
  }
  if (!l.any) return;
  const bool intraday = Intraday(c.model);
  const size_t step = static_cast<size_t>(std::max(1.0, std::ceil(80.0 / l.slot)));
  double taken = -HUGE_VAL;  // the right end of the last label
  // The step and start match the vertical grid lines, so labels belong to the records those lines
  // mark.
  for (size_t r = l.first - l.first % step; r <= l.last; r += step) {
    if (r < l.first) continue;
    const double x = std::round(l.XOf(static_cast<double>(r)));
    const std::string text = look.showRecordsForXLabels
                                 ? std::to_string(r + 1)
                                 : DateText(c.model.Axis().Date(r), intraday && look.realTimeXLabels,
                                            c.model.barInterval == 0 && look.realTimeXLabels);
    // Whole labels only: one at an edge moves inside, one that would run
    // into the last is left out.
    const double half = c.canvas.TextSize(text).cx / 2.0;
    const double at = std::clamp(x, l.timeAxis.left + half + 1, l.timeAxis.right - half - 1);
    // Labels keep at least 6 pixels between them. A skipped one does not move taken, so the next
    // is still measured from the last label drawn.
    if (at - half < taken + 6) continue;
    taken = at + half;
    // The mark stays at the record's own x even where its label was moved inwards.
    c.canvas.Line(x, l.timeAxis.top, x, l.timeAxis.top + 3, look.chartForeColor);
    c.canvas.Text(at, l.timeAxis.top + 3, text, look.chartForeColor, Canvas::kCentre);
  }
}

void PaintTitles(PaintContext& c, const PanelArea& area) {
  const Look& look = c.model.GetLook();
  if (!look.displayTitles) return;
  double x = area.rect.left + 4;
  const double y = area.rect.top + 1;
  // Titles show the newest record in view, not the one under the mouse.
  const size_t record = c.layout.last;
  for (const auto& s : c.model.AllSeries()) {
    if (s->panel != area.index || DrawnByClose(c.model, *s)) continue;
    double value = ValueOf(*s, record);
    COLORREF colour = s->type == kIndicatorSeries ? s->colour : look.chartForeColor;
    if (s->type == kIndicatorSeries) {
      // An indicator can have several lines; the title gives the value of the first, if it reaches
      // that record.
      const auto& lines = c.indicators.Lines(c.model, *s);
      value = !lines.empty() && record < lines[0].size() ? lines[0][record] : NAN;
    }
    std::string text = s->name;
    // With nothing in view, last is 0 and would name a record that is not shown, so the title is
    // then the name alone.
    if (c.layout.any && std::isfinite(value))
      text += " " + ValueText(value, s->type == kVolumeSeries ? 0 : static_cast<int>(look.scalePrecision));
    const SIZE size = c.canvas.TextSize(text);
    if (look.displayTitleBorder) c.canvas.Frame(x - 2, y, x + size.cx + 2, y + size.cy + 1, look.chartForeColor);
    c.canvas.Text(x, y, text, colour);
    // Each title starts where the one before it ended, so all of a panel's titles share one row.
    x += size.cx + 12;
  }
}

// Paints from back to front, each step covering the ones before: background, grid, each panel's
// series, the drawn lines, titles, scales and the cursor. The layout is worked out once and shared
// by reference through the context, so all parts agree on positions; the context must not outlive
// this call.
void PaintChart(CDC* dc, const ChartModel& model, IndicatorCache& indicators, SIZE size, const Overlay& overlay) {
  if (!dc || size.cx <= 0 || size.cy <= 0) return;
  const Look& look = model.GetLook();
  Canvas canvas(dc);
  const Layout layout(model, indicators, size);
  PaintContext c{canvas, layout, model, indicators, overlay};
  canvas.Fill(layout.client, look.chartBackColor);
  if (look.backGradientTop != look.backGradientBottom)
    canvas.VerticalGradient(layout.plot, look.backGradientTop, look.backGradientBottom);
  PaintGrid(c);
  for (const PanelArea& a : layout.panels) {
    // The clip keeps values beyond a panel's range, such as those outside a fixed scale, from
    // being drawn over its neighbours.
    canvas.Clip(a.rect);
    PaintPrices(c, a);
    PaintSeries(c, a);  // volume bars, line series and indicators, over the prices
    if (look.darvasBoxes && a.index == 0) PaintDarvasBoxes(c, a);
    canvas.Unclip();
  }
  // Drawn lines are clipped to the whole plot instead of one panel, so a ray may cross into other
  // panels but not onto the scales.
  canvas.Clip(layout.plot);
  PaintLines(c);
  canvas.Unclip();
  // Titles need a second pass over the panels so that they lie above the drawn lines.
  for (const PanelArea& a : layout.panels) {
    // The first panel has nothing above it to separate. The line is drawn before the clip because
    // it runs on to the window's right edge.
    if (look.horizontalSeparators && a.index > 0)
      canvas.Line(a.rect.left, a.rect.top, layout.client.right, a.rect.top, look.horizontalSeparatorColor);
    canvas.Clip(a.rect);
    PaintTitles(c, a);
    canvas.Unclip();
  }
  PaintScales(c);
  // Comes after the scales, because the crosshair's value label is painted over the price scale.
  PaintCursor(c);
}

}  // namespace stockchart
