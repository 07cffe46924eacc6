// Where a chart's parts lie in a window of a given size: the plot of the
// records (the panels, one above the other) with the price scale at its
// side and the time scale below, the records' x positions, and each panel's
// value range mapped to its height. Worked out afresh for each paint and
// each mouse action, on the control's thread.
#pragma once
#include <optional>
#include <vector>

#include "chart_indicators.h"
#include "chart_model.h"
#include "ui/geometry.h"

namespace stockchart {

// What the user is drawing with the mouse: a line of that type, or the zoom
// rectangle (type 0), from the press to the pointer.
struct RubberBand {
  LONG type;
  POINT from, to;
};

struct PanelArea {
  size_t index = 0;
  RECT rect{};  // the panel's part of the plot
  double low = 0, high = 1;  // the values at its bottom and top
  bool logScale = false;

  double YOf(double value) const;
  double ValueAt(double y) const;
};

class Layout {
 public:
  static constexpr int kScaleWidth = 64;
  static constexpr int kTimeAxisHeight = 18;

  Layout(const ChartModel& model, IndicatorCache& indicators, SIZE client);

  RECT client{};
  RECT plot{};      // the panels
  RECT scale{};     // the price scale beside them
  RECT timeAxis{};  // the time scale below
  std::vector<PanelArea> panels;
  // The records in view, 0-based positions, and the width of one.
  size_t first = 0, last = 0;
  bool any = false;  // any record in view
  double slot = 1;

  // The centre of a record's slot (a fractional position between records).
  double XOf(double position) const;
  double PositionAt(double x) const;
  const PanelArea* PanelAt(int y) const;
  const PanelArea* Panel(size_t index) const;

  // The value range of a panel over the records in view, padded; the
  // lines of its indicators included. (Used for fixed scales too.)
  static void ValueRange(const ChartModel& model, IndicatorCache& indicators, size_t panel, size_t first,
                         size_t last, double* low, double* high);
};

}  // namespace stockchart
