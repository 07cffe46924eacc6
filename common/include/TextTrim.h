// Trim: a text without the blanks (space, tab, line ends) at its two ends.
// Pure; used on names, passwords and addresses the user or the settings give.
#pragma once
#include <string>
#include <string_view>

inline std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}
