// The pixel segments of a drawn line in a layout: a trend line from its
// first point to its second; a horizontal line across its panel; speed
// lines from the first point through the second and through the points a
// third and two thirds of the way up, out to the plot's edge; a Gann fan
// from the first point at 1x1 (through the second), 1x2, 2x1, 1x4, 4x1,
// 1x8 and 8x1, out to the edge. Pure.
#pragma once
#include <vector>

#include "layout.h"

namespace stockchart {

struct Segment {
  double x1, y1, x2, y2;
};

// The line's two points in pixels.
void LinePoints(const LineObject& line, const Layout& layout, const RecordAxis& axis, double* x1, double* y1,
                double* x2, double* y2);
std::vector<Segment> SegmentsOf(const LineObject& line, const Layout& layout, const RecordAxis& axis);

}  // namespace stockchart
