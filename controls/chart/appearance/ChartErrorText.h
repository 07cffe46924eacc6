// The text a control error is reported with: the control's description of
// it, or the code's when the control left none.
#pragma once
#include <string>

#include "com/com_error.h"

inline std::string ChartErrorText(const _com_error& error) {
  std::string text = error.Description();
  return text.empty() ? std::string(error.ErrorMessage()) : text;
}
