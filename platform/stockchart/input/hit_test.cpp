/*
 * Turns a pixel into the drawn line or series under it. HitTest takes the panel from y, rejects x
 * outside the plot, then measures the segments of that panel's lines and keeps the nearest. Only
 * when no line is within kNear does it round x to a record and try the panel's series in model
 * order, where the first match wins, not the nearest.
 */
#include "hit_test.h"

#include <cmath>

#include "line_geometry.h"
#include "mouse_tools.h"

namespace stockchart {

namespace {
constexpr double kNear = 4;  // pixels

// Gives NAN for an index past the end as well as for an empty value, so callers may ask for record
// + 1 at the last record.
double At(const std::vector<double>& v, size_t i) {
  return i < v.size() && !IsEmpty(v[i]) && !std::isnan(v[i]) ? v[i] : NAN;
}

// Whether the line through the records' values passes near the point.
bool NearPolyline(POINT at, const std::vector<double>& values, size_t record, const Layout& layout,
                  const PanelArea& area) {
  // The pointer can be on either side of the rounded record, so both neighbouring segments count;
  // record 0 has no left one and tests its right one twice.
  for (size_t a : {record > 0 ? record - 1 : record, record}) {
    const size_t b = a + 1;
    const double va = At(values, a), vb = At(values, b);
    if (std::isnan(va) || std::isnan(vb)) continue;
    if (DistanceToSegment(at.x, at.y, layout.XOf(static_cast<double>(a)), area.YOf(va),
                          layout.XOf(static_cast<double>(b)), area.YOf(vb)) <= kNear)
      return true;
  }
  // A value with gaps on both sides has no segment, only this point.
  const double v = At(values, record);
  return !std::isnan(v) && std::hypot(at.x - layout.XOf(static_cast<double>(record)), at.y - area.YOf(v)) <= kNear;
}
}  // namespace

std::optional<Hit> HitTest(POINT at, const Layout& layout, const ChartModel& model, IndicatorCache& indicators) {
  const PanelArea* area = layout.PanelAt(at.y);
  if (!area || at.x < layout.plot.left || at.x >= layout.plot.right) return std::nullopt;
  const LineObject* nearest = nullptr;
  double best = kNear;
  for (const LineObject& l : model.Lines()) {
    if (l.panel != area->index) continue;
    for (const Segment& s : SegmentsOf(l, layout, model.Axis())) {
      const double d = DistanceToSegment(at.x, at.y, s.x1, s.y1, s.x2, s.y2);
      // A line exactly 4 pixels away still counts, and a tie goes to the later line.
      if (d <= best) best = d, nearest = &l;
    }
  }
  if (nearest) return Hit{nearest->type, nearest->name};
  if (!layout.any) return std::nullopt;
  const double position = std::round(layout.PositionAt(at.x));
  if (position < static_cast<double>(layout.first) || position > static_cast<double>(layout.last)) return std::nullopt;
  const size_t record = static_cast<size_t>(position);
  for (const auto& s : model.AllSeries()) {
    if (s->panel != area->index || (s->type == kLineSeries && DrawnByClose(model, *s))) continue;
    switch (s->type) {
      case kCandleSeries:
      case kStockBarSeries:
      case kStockBarHlcSeries: {
        const std::string prefix = PrefixOf(s->name);
        const Series* high = model.FindSeries(prefix + ".high");
        const Series* low = model.FindSeries(prefix + ".low");
        // Without high and low series both values come from this series, so the target shrinks to
        // 4 pixels above and below one value.
        const double h = At((high ? high : s.get())->values, record), l = At((low ? low : s.get())->values, record);
        if (std::isnan(h) || std::isnan(l)) break;
        if (at.y >= area->YOf(h) - kNear && at.y <= area->YOf(l) + kNear) {
          const Series* close = model.FindSeries(prefix + ".close");
          return Hit{s->type, close ? close->name : s->name};
        }
        break;
      }
      case kVolumeSeries: {
        const double v = At(s->values, record);
        if (!std::isnan(v) && at.y >= area->YOf(v) - kNear && at.y <= area->YOf(0) + kNear) return Hit{s->type, s->name};
        break;
      }
      case kIndicatorSeries:
        for (const ind::Line& l : indicators.Lines(model, *s))
          if (NearPolyline(at, l, record, layout, *area)) return Hit{s->type, s->name};
        break;
      default:
        if (NearPolyline(at, s->values, record, layout, *area)) return Hit{s->type, s->name};
        break;
    }
  }
  return std::nullopt;
}

}  // namespace stockchart
