// TrimBlanks: a text without the blanks (space, tab, line ends) at its two
// ends, as a view into it. Pure.
#pragma once
#include <string_view>

namespace zorquotes {

inline std::string_view TrimBlanks(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace zorquotes
