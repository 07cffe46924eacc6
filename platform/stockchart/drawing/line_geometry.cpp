/*
 * Places a line's two dated values in pixels through the record axis and the layout, then expands
 * them by line type into the segments to draw. Rays run to the plot's edge and may leave their
 * panel above or below, so the painter's clip bounds them.
 */
#include "line_geometry.h"

#include <cmath>

namespace stockchart {

namespace {
// From (x1, y1) in the direction of (dx, dy) out to the plot's right or
// left edge, whichever the direction reaches.
Segment Ray(double x1, double y1, double dx, double dy, const Layout& layout) {
  // An upright direction reaches neither side edge, so it runs to the top or bottom instead.
  // SegmentsOf has already turned away the case where dy is zero too.
  if (dx == 0) return {x1, y1, x1, dy < 0 ? static_cast<double>(layout.plot.top) : layout.plot.bottom};
  const double edge = dx > 0 ? layout.plot.right : layout.plot.left;
  // From (100, 50) in direction (20, 10) with the right edge at 300, t is 10 and the ray ends at
  // (300, 150).
  const double t = (edge - x1) / dx;
  return {x1, y1, edge, y1 + dy * t};
}
}  // namespace

void LinePoints(const LineObject& line, const Layout& layout, const RecordAxis& axis, double* x1, double* y1,
                double* x2, double* y2) {
  const PanelArea* area = layout.Panel(line.panel);
  *x1 = layout.XOf(axis.PositionOf(line.date1));
  *x2 = layout.XOf(axis.PositionOf(line.date2));
  *y1 = area ? area->YOf(line.value1) : 0;
  *y2 = area ? area->YOf(line.value2) : 0;
}

std::vector<Segment> SegmentsOf(const LineObject& line, const Layout& layout, const RecordAxis& axis) {
  const PanelArea* area = layout.Panel(line.panel);
  // LinePoints would put the points of a line without a panel at height 0, so such a line is
  // dropped before it.
  if (!area) return {};
  double x1, y1, x2, y2;
  LinePoints(line, layout, axis, &x1, &y1, &x2, &y2);
  const double dx = x2 - x1, dy = y2 - y1;
  switch (line.type) {
    case kHorizontalLine: {
      const double y = area->YOf(line.value1);
      return {{static_cast<double>(layout.plot.left), y, static_cast<double>(layout.plot.right), y}};
    }
    case kSpeedLine: {
      if (dx == 0 && dy == 0) return {};
      // Only the rise is scaled, in pixels: a second point 90 pixels up gives rays through 90, 60
      // and 30 at the same x.
      return {Ray(x1, y1, dx, dy, layout), Ray(x1, y1, dx, dy * 2 / 3, layout), Ray(x1, y1, dx, dy / 3, layout)};
    }
    case kGannLine: {
      if (dx == 0 && dy == 0) return {};
      std::vector<Segment> fan;
      for (double k : {1.0, 2.0, 0.5, 4.0, 0.25, 8.0, 0.125}) fan.push_back(Ray(x1, y1, dx, dy * k, layout));
      return fan;
    }
    default:
      return {{x1, y1, x2, y2}};
  }
}

}  // namespace stockchart
