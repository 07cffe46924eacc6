// Texts of the group manager: names between the groups' wide text and the
// controls' UTF-8, trimming as the dialog does, and the %Mod text.
#pragma once
#include <string>

#include "com/bstr.h"

inline std::string MatUtf8(const std::wstring& text) { return ZorUtf8FromWide(text); }
inline std::wstring MatWide(const std::string& text) { return ZorWideFromUtf8(text); }

// White space (spaces, tabs, line ends) off both ends.
inline std::string MatTrim(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The %Mod cell of a modifier: trimmed; an empty text stands for "1.0".
// A value strictly between 0 and 1 shows with two decimals; any other
// value (1, 0, below 0, above 1, text that is no number) shows as an empty
// cell and is 1.0. Answers the value; `text` becomes the cell's text.
double FormatToValidPct(std::string& text);
// The number a %Mod cell holds ("": 1.0), as the commit reads it.
double PctOfCell(const std::string& cell);
// The text a percent is first shown as: "%f", then FormatToValidPct.
std::string PctCell(double percent);
