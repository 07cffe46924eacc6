// What the left mouse button does on a chart beyond raising its events: a
// line tool draws its named line (press and drag, or two clicks; a
// horizontal line takes one click), the zoom tool picks the records under a
// dragged rectangle, and a press on a drawn line moves that line. Pixel
// positions are the window's client coordinates. The control's thread.
#pragma once
#include <optional>
#include <string>

#include "chart_model.h"
#include "layout.h"

namespace stockchart {

struct ToolResult {
  enum Kind { kNothing, kLineDrawn, kZoomed, kLineMoved } kind = kNothing;
  LineObject line;            // drawn or moved
  POINT from{}, to{};         // where the line was drawn, in pixels
  LONG first = 0, last = 0;   // zoomed: the records picked, numbers from 1
};

class MouseTools {
 public:
  // A line tool of that type for the named line; it replaces any other.
  void Arm(LONG type, std::string name);
  // The tool of that type goes off (0: whatever tool); true when it was on.
  bool Stop(LONG type);
  // The tool and any line in progress go.
  void Cancel();
  LONG Armed() const { return m_type; }
  void ArmZoom();
  bool ZoomArmed() const { return m_zoom; }
  bool Editing() const { return m_editing; }
  // A press in progress: the window keeps the mouse until Up.
  bool Pressed() const { return m_pressed; }

  // True when a tool takes the press.
  bool Down(POINT at, const Layout& layout, const ChartModel& model);
  // A moved line to show while the user drags it.
  std::optional<LineObject> Move(POINT at, const Layout& layout, const ChartModel& model);
  ToolResult Up(POINT at, const Layout& layout, const ChartModel& model);

  // What the user is drawing, for the painter.
  std::optional<RubberBand> Rubber() const;

 private:
  LineObject LineFrom(POINT from, POINT to, const Layout& layout, const ChartModel& model) const;
  ToolResult Finish(POINT to, const Layout& layout, const ChartModel& model);

  LONG m_type = 0;
  std::string m_name;
  bool m_zoom = false;
  bool m_pressed = false;
  bool m_started = false;  // the first point is set
  POINT m_from{}, m_to{};
  size_t m_panel = 0;
  bool m_editing = false;
  LineObject m_original;
  POINT m_grab{};
};

// The distance in pixels from a point to a segment.
double DistanceToSegment(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace stockchart
