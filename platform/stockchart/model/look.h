// The chart's look: colours (COLORREF), flags and numbers, as the control's
// properties of the same names carry them, with the values a new control
// starts with. A plain value.
#pragma once
#include <map>

#include "ui/geometry.h"

namespace stockchart {

struct Look {
  COLORREF chartBackColor = 0x000000;
  COLORREF backGradientTop = 0x000000;
  COLORREF backGradientBottom = 0x000000;
  COLORREF chartForeColor = 0xFFFFFF;
  COLORREF downColor = 0x0000FF;
  COLORREF upColor = 0x32CD32;
  COLORREF gridColor = 0x808080;
  COLORREF lineColor = 0xFF0000;
  COLORREF horizontalSeparatorColor = 0xFFFFFF;
  COLORREF candleDownOutlineColor = 0x000000;
  COLORREF candleUpOutlineColor = 0x000000;
  COLORREF valuePanelColor = 0xFFFFFF;
  COLORREF valueViewGradientTop = 0xFFFFFF;
  COLORREF valueViewGradientBottom = 0xFFFFFF;
  bool useLineSeriesUpDownColors = true;
  bool displayTitles = true;
  bool displayTitleBorder = false;
  bool showRecordsForXLabels = false;
  LONG scaleAlignment = 2;  // 1 left, 2 right
  bool threeDStyle = false;
  bool xGrid = true;
  bool yGrid = true;
  bool horizontalSeparators = true;
  bool darvasBoxes = false;
  LONG rightDrawingSpacePixels = 10;
  bool crossHairs = false;
  bool displayInfoText = false;
  LONG scaleType = 2;  // 2 linear, 1 semi-logarithmic
  bool realTimeXLabels = true;
  LONG scalePrecision = 2;
  LONG priceStyle = 0;
  std::map<LONG, double> priceStyleParams;  // by index; absent: the style's default
};

constexpr LONG kScaleLinear = 2;
constexpr LONG kScaleSemiLog = 1;

}  // namespace stockchart
