// CTokenEx: splitting a text at a separator; every piece is kept, empty
// ones too. Pure functions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class CTokenEx {
 public:
  static void Split(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
    out.clear();
    if (separator.empty()) {
      out.emplace_back(text);
      return;
    }
    size_t start = 0;
    for (;;) {
      size_t at = text.find(separator, start);
      if (at == std::string_view::npos) {
        out.emplace_back(text.substr(start));
        return;
      }
      out.emplace_back(text.substr(start, at - start));
      start = at + separator.size();
    }
  }
};
