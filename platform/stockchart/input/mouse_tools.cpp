/*
 * Runs the left button as a small state machine over Down, Move and Up. With a tool armed, the
 * first press fixes m_from and its panel, and a release far enough away finishes the line or zoom
 * and disarms the tool; a release close by leaves a line waiting for a second click. With no tool,
 * a press on a drawn line starts an edit that works on a copy, so the model is only read here and
 * the caller applies the returned result.
 */
#include "mouse_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "line_geometry.h"

namespace stockchart {

namespace {
constexpr int kDragSlop = 3;    // a press that moves less is a click
constexpr double kGrabPixels = 4;  // how near a line a press takes it

bool Moved(POINT a, POINT b) { return std::abs(a.x - b.x) >= kDragSlop || std::abs(a.y - b.y) >= kDragSlop; }
}  // namespace

double DistanceToSegment(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = dx * dx + dy * dy;
  // The clamp keeps the nearest point on the segment: for (0, 0) to (10, 0) and the point (13,
  // -4), t is 1.3, becomes 1, and the distance is 5. A segment of no length uses its first point.
  double t = length > 0 ? ((px - x1) * dx + (py - y1) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

void MouseTools::Arm(LONG type, std::string name) {
  Cancel();
  m_type = type;
  m_name = std::move(name);
}

bool MouseTools::Stop(LONG type) {
  if (m_type == 0 || (type != 0 && type != m_type)) return false;
  Cancel();
  return true;
}

void MouseTools::Cancel() {
  m_type = 0;
  m_name.clear();
  m_zoom = false;
  m_pressed = m_started = false;
}

void MouseTools::ArmZoom() {
  Cancel();
  m_zoom = true;
}

bool MouseTools::Down(POINT at, const Layout& layout, const ChartModel& model) {
  if (m_type != 0 || m_zoom) {
    const PanelArea* area = layout.PanelAt(at.y);
    if (!m_started) {
      if (!area && !m_zoom) return true;  // off the panels: nothing to draw on
      m_from = at;
      m_panel = area ? area->index : 0;
      m_started = true;
    }
    // A second press lands here with m_from and m_panel untouched, so the line stays on the panel
    // where it began.
    m_to = at;
    m_pressed = true;
    return true;
  }
  // A press on a drawn line takes it.
  for (const LineObject& l : model.Lines()) {
    for (const Segment& s : SegmentsOf(l, layout, model.Axis())) {
      if (DistanceToSegment(at.x, at.y, s.x1, s.y1, s.x2, s.y2) > kGrabPixels) continue;
      m_editing = m_pressed = true;
      m_original = l;
      m_grab = at;
      return true;
    }
  }
  return false;
}

std::optional<LineObject> MouseTools::Move(POINT at, const Layout& layout, const ChartModel& model) {
  if (m_started) m_to = at;
  if (!m_editing) return std::nullopt;
  const PanelArea* area = layout.Panel(m_original.panel);
  if (!area) return std::nullopt;
  const RecordAxis& axis = model.Axis();
  // The shift is counted in records, not days, so both ends cross gaps between dates evenly. It is
  // measured from the grab point against m_original, so repeated moves do not add up.
  const double shift = layout.PositionAt(at.x) - layout.PositionAt(m_grab.x);
  const double rise = area->ValueAt(at.y) - area->ValueAt(m_grab.y);
  LineObject moved = m_original;
  moved.date1 = axis.DateAt(axis.PositionOf(m_original.date1) + shift);
  moved.date2 = axis.DateAt(axis.PositionOf(m_original.date2) + shift);
  moved.value1 += rise, moved.value2 += rise;
  return moved;
}

LineObject MouseTools::LineFrom(POINT from, POINT to, const Layout& layout, const ChartModel& model) const {
  LineObject line;
  line.type = m_type;
  line.name = m_name;
  line.panel = m_panel;
  const PanelArea* area = layout.Panel(m_panel);
  const RecordAxis& axis = model.Axis();
  line.date1 = axis.DateAt(layout.PositionAt(from.x));
  line.date2 = axis.DateAt(layout.PositionAt(to.x));
  line.value1 = area ? area->ValueAt(from.y) : 0;
  line.value2 = area ? area->ValueAt(to.y) : 0;
  if (m_type == kHorizontalLine) line.date1 = line.date2, line.value1 = line.value2;
  return line;
}

ToolResult MouseTools::Finish(POINT to, const Layout& layout, const ChartModel& model) {
  ToolResult done;
  done.kind = ToolResult::kLineDrawn;
  // LineFrom reads the armed type, name and panel, so it must run before Cancel clears them.
  done.line = LineFrom(m_from, to, layout, model);
  done.from = m_type == kHorizontalLine ? to : m_from;
  done.to = to;
  Cancel();  // one line per tool
  return done;
}

ToolResult MouseTools::Up(POINT at, const Layout& layout, const ChartModel& model) {
  const bool pressed = std::exchange(m_pressed, false);
  if (m_editing) {
    // Where it was let go; a press that hardly moved leaves it where it was.
    ToolResult done;
    done.kind = ToolResult::kLineMoved;
    done.line = m_original;
    // Move returns nothing once m_editing is false, so the flag is cleared only afterwards.
    if (auto moved = Move(at, layout, model); moved && Moved(at, m_grab)) done.line = *moved;
    m_editing = false;
    return done;
  }
  if (!pressed || !m_started) return {};
  m_to = at;
  if (m_zoom) {
    ToolResult done;
    if (Moved(at, m_from) && layout.any) {
      const double a = layout.PositionAt(std::min(m_from.x, at.x)), b = layout.PositionAt(std::max(m_from.x, at.x));
      const double records = static_cast<double>(model.RecordCount());
      done.kind = ToolResult::kZoomed;
      // Positions count from 0 and results from 1: a drag from 4.3 to 9.6 rounds to 4 and 10 and
      // picks records 5 to 11. A drag within one record picks nothing.
      done.first = static_cast<LONG>(std::clamp(std::round(a), 0.0, records - 1)) + 1;
      done.last = static_cast<LONG>(std::clamp(std::round(b), 0.0, records - 1)) + 1;
      if (done.last <= done.first) done.kind = ToolResult::kNothing;
    }
    Cancel();
    return done;
  }
  // A line: finished by a drag, or by a second click; a horizontal line by one click.
  if (m_type == kHorizontalLine || Moved(at, m_from)) return Finish(at, layout, model);
  // First click of two: m_started stays set, so the next release is again measured from m_from.
  return {};
}

std::optional<RubberBand> MouseTools::Rubber() const {
  if (!m_started) return std::nullopt;
  return RubberBand{m_zoom ? 0 : m_type, m_from, m_to};
}

}  // namespace stockchart
