// What lies over the series: Darvas boxes, the drawn lines, the line or
// rectangle being drawn, the crosshairs and the info box.
#include <algorithm>
#include <cmath>

#include "line_geometry.h"
#include "paint_parts.h"

namespace stockchart {

// Looks for boxes from left to right among the records in view only, so scrolling can change where
// they begin. Boxes do not overlap, because the search goes on after the end of the last one.
void PaintDarvasBoxes(PaintContext& c, const PanelArea& a) {
  const Series* high = c.model.PriceSeries("high");
  const Series* low = c.model.PriceSeries("low");
  if (!high || !low || !c.layout.any) return;
  // A box's top: a high the next three records stay under; its bottom: the
  // lowest low of those four. The box lasts while the records stay inside.
  const Look& look = c.model.GetLook();
  const size_t last = c.layout.last;
  size_t r = c.layout.first;
  // A box needs four records, so the search stops when fewer are left in view.
  while (r + 3 <= last) {
    const double top = ValueOf(*high, r);
    double bottom = ValueOf(*low, r);
    bool holds = !std::isnan(top) && !std::isnan(bottom);
    for (size_t k = 1; k <= 3 && holds; ++k) {
      // A missing high is NaN, which fails this comparison and so rules the box out. A missing low
      // merely leaves bottom as it was.
      holds = ValueOf(*high, r + k) <= top;
      bottom = std::min(bottom, ValueOf(*low, r + k));
    }
    if (!holds || std::isnan(bottom)) {
      ++r;
      continue;
    }
    // The first four records are already checked, and end stays one past the box. Starting at 10,
    // if 14 and 15 stay inside and 16 breaks out, the box covers 10 to 15 and the search resumes
    // at 16.
    size_t end = r + 4;
    while (end <= last && ValueOf(*high, end) <= top && ValueOf(*low, end) >= bottom) ++end;
    // The frame takes in the whole slots of its first and last records. The extra pixel below is
    // there because Frame leaves out its bottom coordinate.
    c.canvas.Frame(c.layout.XOf(static_cast<double>(r)) - c.layout.slot / 2, a.YOf(top),
                   c.layout.XOf(static_cast<double>(end - 1)) + c.layout.slot / 2, a.YOf(bottom) + 1,
                   look.chartForeColor);
    r = end;
  }
}

void PaintLines(PaintContext& c) {
  for (const LineObject& l : c.model.Lines()) {
    // The selection is matched by name, and the picked line is drawn one pixel wider.
    const bool picked = l.name == c.overlay.selected;
    for (const Segment& s : SegmentsOf(l, c.layout, c.model.Axis()))
      c.canvas.Line(s.x1, s.y1, s.x2, s.y2, l.colour, picked ? l.weight + 1 : l.weight);
  }
  // The band is still in mouse pixels, with no dates or values, so it is drawn directly without
  // going through SegmentsOf.
  if (const auto& band = c.overlay.band) {
    const COLORREF colour = c.model.GetLook().chartForeColor;
    // The zoom rectangle is made of four lines because Frame cannot draw dotted ones.
    if (band->type == 0) {
      c.canvas.Line(band->from.x, band->from.y, band->to.x, band->from.y, colour, 1, true);
      c.canvas.Line(band->to.x, band->from.y, band->to.x, band->to.y, colour, 1, true);
      c.canvas.Line(band->to.x, band->to.y, band->from.x, band->to.y, colour, 1, true);
      c.canvas.Line(band->from.x, band->to.y, band->from.x, band->from.y, colour, 1, true);
    } else if (band->type == kHorizontalLine) {
      // A horizontal line follows the pointer's height; where the button was pressed does not
      // matter.
      c.canvas.Line(c.layout.plot.left, band->to.y, c.layout.plot.right, band->to.y, colour, 1, true);
    } else {
      // Speed lines and Gann fans also show as this single stroke during the drag.
      c.canvas.Line(band->from.x, band->from.y, band->to.x, band->to.y, colour, 1, true);
    }
  }
}

void PaintCursor(PaintContext& c) {
  const Look& look = c.model.GetLook();
  const Layout& l = c.layout;
  const POINT at = c.overlay.cursor;
  const bool inside = at.x >= l.plot.left && at.x < l.plot.right && at.y >= l.plot.top && at.y < l.plot.bottom;
  if (look.crossHairs && inside) {
    c.canvas.Line(at.x, l.plot.top, at.x, l.plot.bottom, look.chartForeColor, 1, true);
    c.canvas.Line(l.plot.left, at.y, l.plot.right, at.y, look.chartForeColor, 1, true);
    if (const PanelArea* a = l.PanelAt(at.y)) {
      // The pointer's height is turned back into a value by the panel under it, so the label
      // follows that panel's own scale. Text in the background colour on a foreground fill sets it
      // apart from the scale's numbers.
      const std::string value = ValueText(a->ValueAt(at.y), static_cast<int>(look.scalePrecision));
      const SIZE size = c.canvas.TextSize(value);
      const double x = look.scaleAlignment == 1 ? l.scale.right - size.cx - 4 : l.scale.left + 2;
      c.canvas.Fill(x - 2, at.y - size.cy / 2.0 - 1, x + size.cx + 2, at.y + size.cy / 2.0 + 1, look.chartForeColor);
      c.canvas.Text(x, at.y - size.cy / 2.0, value, look.chartBackColor);
    }
  }
  if (!look.displayInfoText || !l.any || l.panels.empty()) return;
  // The record under the mouse, or the newest in view.
  size_t record = l.last;
  if (inside) {
    // Whole positions are slot centres, so rounding finds the slot under the mouse: 12.4 gives
    // record 12. In the drawing space right of the last record the position is out of range, and
    // the newest record stays chosen.
    const double p = std::round(l.PositionAt(at.x));
    if (p >= static_cast<double>(l.first) && p <= static_cast<double>(l.last)) record = static_cast<size_t>(p);
  }
  std::vector<std::string> rows{DateText(c.model.Axis().Date(record), Intraday(c.model), c.model.barInterval == 0)};
  const int decimals = static_cast<int>(look.scalePrecision);
  const std::pair<const char*, const char*> fields[] = {
      {"Open", "open"}, {"High", "high"}, {"Low", "low"}, {"Close", "close"}, {"Volume", "volume"}};
  for (auto [label, suffix] : fields) {
    const Series* s = c.model.PriceSeries(suffix);
    // A chart without that series, or a record without a value, simply has no such row.
    const double v = s ? ValueOf(*s, record) : NAN;
    if (!std::isnan(v)) rows.push_back(std::string(label) + " " + ValueText(v, s->type == kVolumeSeries ? 0 : decimals));
  }
  double width = 0, height = 0;
  // All rows are measured first, because the box has to be painted before the text that lies on
  // it.
  for (const std::string& row : rows) {
    const SIZE size = c.canvas.TextSize(row);
    width = std::max<double>(width, size.cx), height += size.cy;
  }
  const PanelArea& main = l.panels[0];
  // The box adds 4 pixels at each side and 3 above and below: a widest row of 80 and a total
  // height of 70 give 88 by 76.
  const RECT box{main.rect.left + 4, main.rect.top + 18, main.rect.left + 4 + static_cast<LONG>(width) + 8,
                 main.rect.top + 18 + static_cast<LONG>(height) + 6};
  // Two equal gradient colours mean that no gradient is wanted.
  if (look.valueViewGradientTop != look.valueViewGradientBottom)
    c.canvas.VerticalGradient(box, look.valueViewGradientTop, look.valueViewGradientBottom);
  else
    c.canvas.Fill(box, look.valuePanelColor);
  c.canvas.Frame(box.left, box.top, box.right, box.bottom, look.chartForeColor);
  double y = box.top + 3;
  for (const std::string& row : rows) {
    c.canvas.Text(box.left + 4, y, row, RGB(0, 0, 0));
    y += c.canvas.TextSize(row).cy;
  }
}

}  // namespace stockchart
