/*
 * Holds the constant data from which the toolbar manager builds its rows and interprets clicks.
 * The two order lists name buttons by id, Find turns an id into its entry, and the entry's image
 * number selects a label. An id, its entry and its label therefore have to be changed together.
 */
#include "ChartToolBarButtons.h"

namespace chart_toolbar {
namespace {
using K = ChartButtonKind;
// Command 0 means that the manager handles the click itself, as for 4104, 4105, 4115 and 4139, or
// opens a menu, as for 4106.
constexpr ChartToolBarButton kButtons[] = {
    {4104, 4, K::Plain, "User Defined Zoom Rectangle", 0, 0},
    {4105, 36, K::Plain, "Reset Zoom", 0, 0},
    {4106, 5, K::DropDown, nullptr, 0, 0},
    {4111, 10, K::CheckGroup, "Trend Line", 17610, 0},
    {4112, 32, K::CheckGroup, "Horizontal Line", 17612, 0},
    {4113, 33, K::CheckGroup, "Speed Line", 17614, 0},
    {4114, 34, K::CheckGroup, "Gann Line", 17616, 0},
    {4115, 35, K::CheckGroup, "Pointer", 0, 0},
    {4116, 9, K::Check, "Crosshair", 17600, 17601},
    {4117, 11, K::Check, "Information Box", 17602, 17603},
    {4118, 12, K::Plain, "Tick Interval", 17575, 0},
    {4119, 13, K::Plain, "1 Minute Interval", 17450, 0},
    {4120, 14, K::Plain, "5 Minutes Interval", 17451, 0},
    {4121, 15, K::Plain, "15 Minutes Interval", 17453, 0},
    {4122, 16, K::Plain, "30 Minutes Interval", 17454, 0},
    {4123, 17, K::Plain, "1 Hour Interval", 17477, 0},
    {4124, 18, K::Plain, "4 Hours Interval", 17478, 0},
    {4125, 19, K::Plain, "1 Day Interval", 17500, 0},
    {4126, 23, K::Plain, "1 Week Interval", 17527, 0},
    {4127, 20, K::Plain, "1 Month Interval", 17549, 0},
    {4128, 21, K::CheckGroup, "Bar Style", 17631, 0},
    {4129, 22, K::CheckGroup, "Candle Stick Style", 17630, 0},
    {4130, 24, K::CheckGroup, "Candle Stick", 17619, 0},
    {4131, 26, K::CheckGroup, "Pt & Figure", 17624, 0},
    {4132, 25, K::CheckGroup, "Renko", 17625, 0},
    {4133, 27, K::CheckGroup, "Kagi", 17623, 0},
    {4134, 28, K::CheckGroup, "Three Line Break", 17626, 0},
    {4135, 29, K::CheckGroup, "EquiVolume", 17621, 0},
    {4136, 30, K::CheckGroup, "EquiVolume Shadow", 17622, 0},
    {4137, 31, K::CheckGroup, "Candle Volume", 17620, 0},
    {4138, 37, K::Check, "Fixed Scale", 17608, 0},
    {4139, 38, K::Check, "Show Scroll Bar", 0, 0},
};
}  // namespace

// The result points into the constant table, so it stays valid and is not to be freed.
const ChartToolBarButton* Find(int id) {
  for (const ChartToolBarButton& b : kButtons)
    if (b.id == id) return &b;
  return nullptr;
}

const std::vector<int>& LeadingPart() {
  // 4139 has to stay last, because the manager stops removing trailing buttons when it meets that
  // id.
  static const std::vector<int> part{kEditSymbol, kSeparator, 4106, 4118, 4119, 4120, 4121, 4122, 4123, 4124,
                                     4125,        4126,       4127, kSeparator, 4138, 4139};
  return part;
}

const std::vector<int>& TrailingPart() {
  // Separators also bound the check groups: 4111 to 4115 exclude one another, as do 4129 and 4128,
  // and the styles from 4130 on.
  static const std::vector<int> part{kSeparator, 4116, 4117, kSeparator, 4111, 4112, 4113, 4114, 4115,
                                     kSeparator, 4104, 4105, kSeparator, 4129, 4128, kSeparator, kSeparator,
                                     4130,       4132, 4131, 4133, 4134, 4135, 4136, 4137};
  return part;
}

// Position is the image number, so an insertion would shift the labels after it. The weekly button
// 4126 has image 23, and entry 23 is W.
const std::vector<std::string>& ImageLabels() {
  // By image index, as the bitmap's 41 images would show them.
  static const std::vector<std::string> labels{
      "",  "",  "",  "",   "Zm", "Int", "",   "",   "",   "+",  "/",  "i",  "T",  "1m",
      "5m", "15", "30", "1h", "4h", "D",  "M",  "Bar", "Cdl", "W",  "CS", "Rk", "PF", "Kg",
      "3L", "EV", "ES", "CV", "H",  "Sp", "Gn", "Ptr", "RZ", "Fx", "SB", "",   ""};
  return labels;
}
}  // namespace chart_toolbar
