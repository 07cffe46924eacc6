// The other series of a panel: volume bars, plain line series and the
// lines of indicators.
#include <cmath>
#include <cstring>

#include "paint_parts.h"

namespace stockchart {

namespace {

// Draws one indicator line over the visible records in unbroken runs. The values may be shorter
// than the record range, so the loop also stops at their end.
void Polyline(PaintContext& c, const PanelArea& a, const std::vector<double>& values, COLORREF colour, double width) {
  std::vector<PointF> points;
  for (size_t r = c.layout.first; r <= c.layout.last && r < values.size(); ++r) {
    const double v = values[r];
    if (std::isnan(v) || IsEmpty(v)) {
      c.canvas.Polyline(points, colour, width);  // a gap ends the line
      points.clear();
      continue;
    }
    points.push_back({c.layout.XOf(static_cast<double>(r)), a.YOf(v)});
  }
  c.canvas.Polyline(points, colour, width);
}

// Draws bars up from zero. With up and down colours on, a bar is coloured by the move of its
// symbol's close, or of the chart's own close series when the symbol has none.
void Volume(PaintContext& c, const PanelArea& a, const Series& s) {
  const Look& look = c.model.GetLook();
  const Series* close = c.model.FindSeries(PrefixOf(s.name) + ".close");
  if (!close) close = c.model.PriceSeries("close");
  const double width = std::max(1.0, std::floor(c.layout.slot * 0.7));
  const double zero = a.YOf(0);
  for (size_t r = c.layout.first; r <= c.layout.last; ++r) {
    const double v = ValueOf(s, r);
    if (std::isnan(v)) continue;
    COLORREF colour = s.colour;
    if (close && look.useLineSeriesUpDownColors) {
      // The previous close is read even when it lies left of the visible range, so a bar keeps its
      // colour while scrolling. Record 0 has none and counts as up; a record without a close keeps
      // the series colour.
      const double now = ValueOf(*close, r), before = r > 0 ? ValueOf(*close, r - 1) : NAN;
      if (!std::isnan(now)) colour = std::isnan(before) || now >= before ? s.upColour : s.downColour;
    }
    const double x = c.layout.XOf(static_cast<double>(r));
    // The bottom is at least one pixel below the top, so a tiny volume still shows.
    c.canvas.Fill(x - width / 2, a.YOf(v), x + width / 2, std::max(zero, a.YOf(v) + 1), colour);
    if (look.threeDStyle && width >= 4)
      c.canvas.Line(std::round(x - width / 2), a.YOf(v), std::round(x - width / 2), zero,
                    RGB((GetRValue(colour) + 255) / 2, (GetGValue(colour) + 255) / 2, (GetBValue(colour) + 255) / 2));
  }
}

COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Matches the computed lines by position with the names of the indicator's kind: one named
// Histogram becomes bars, the others polylines.
void Indicator(PaintContext& c, const PanelArea& a, const Series& s) {
  const ind::Indicator* kind = ind::Find(s.indicator);
  const auto& lines = c.indicators.Lines(c.model, s);
  if (!kind) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    // There may be more computed lines than names, so the index is checked first.
    const char* name = i < kind->lines.size() ? kind->lines[i] : "";
    if (std::strcmp(name, "Histogram") == 0) {
      const double width = std::max(1.0, std::floor(c.layout.slot * 0.5));
      for (size_t r = c.layout.first; r <= c.layout.last && r < lines[i].size(); ++r) {
        const double v = lines[i][r];
        if (std::isnan(v)) continue;
        const double x = c.layout.XOf(static_cast<double>(r));
        const double y0 = a.YOf(0), y = a.YOf(v);
        // Bars hang below zero for negative values, so the two ends are sorted; the extra pixel
        // keeps a value of zero visible.
        c.canvas.Fill(x - width / 2, std::min(y, y0), x + width / 2, std::max(y, y0) + 1,
                      v >= 0 ? s.upColour : s.downColour);
      }
      continue;
    }
    // The first line has the series' colour and weight. Further lines are one pixel wide and
    // blended halfway with the foreground colour, which sets them apart.
    const COLORREF colour = i == 0 ? s.colour : Mix(s.colour, c.model.GetLook().chartForeColor);
    Polyline(c, a, lines[i], colour, i == 0 ? static_cast<double>(s.weight) : 1.0);
  }
}

}  // namespace

// Paints in the model's order, so a later series lies over an earlier one. Types other than volume
// and indicator are passed over here.
void PaintSeries(PaintContext& c, const PanelArea& a) {
  if (!c.layout.any) return;
  for (const auto& s : c.model.AllSeries()) {
    if (s->panel != a.index) continue;
    if (s->type == kVolumeSeries) Volume(c, a, *s);
    if (s->type == kIndicatorSeries) Indicator(c, a, *s);
  }
}

}  // namespace stockchart
