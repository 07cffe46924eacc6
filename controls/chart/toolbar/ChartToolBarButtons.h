// The chart toolbar's buttons: id, image, style, tool-tip text and the
// chart command a click runs; and the order of the complete first row.
// Constant tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class ChartButtonKind : uint8_t { Plain, Check, CheckGroup, DropDown };

struct ChartToolBarButton {
  int id;
  int image;
  ChartButtonKind kind;
  const char* tip;  // null: none
  int command;      // the chart command of a click (0: none or special)
  int uncheckedCommand;  // a check button's command when the click left it unchecked
};

namespace chart_toolbar {
constexpr int kSeparator = 0;
constexpr int kEditSymbol = 4109;
constexpr int kLastKept = 4139;  // the last button that always stays in the first row
constexpr int kFirstButton = 4104, kLastButton = 4139;

// The button of an id; null for the edit box, separators and unknown ids.
const ChartToolBarButton* Find(int id);
// Left to right: the part that always stays in the first row, then the
// trailing part (its leading separator first).
const std::vector<int>& LeadingPart();
const std::vector<int>& TrailingPart();
// The labels drawn for the image indexes (the toolbar bitmap's stand-in).
const std::vector<std::string>& ImageLabels();
}  // namespace chart_toolbar
