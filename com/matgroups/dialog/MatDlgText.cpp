#include "MatDlgText.h"

#include <cstdio>
#include <cstdlib>

#include "zorcommon/NumberText.h"

double FormatToValidPct(std::string& text) {
  text = MatTrim(text);
  if (text.empty()) text = "1.0";
  // atof as the system reads it, whatever the process locale: number text never depends on it.
  const double value = ZorTextToDouble(text);
  if (!(value > 0 && value < 1)) {
    text.clear();
    return 1.0;
  }
  text = ZorFixedText(value, 2);
  return value;
}

double PctOfCell(const std::string& cell) { return cell.empty() ? 1.0 : ZorTextToDouble(cell); }

std::string PctCell(double percent) {
  std::string text = ZorFixedText(percent, 6);
  FormatToValidPct(text);
  return text;
}
