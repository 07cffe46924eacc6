// CTokenEx: splitting a text at every occurrence of a separator; empty
// pieces are kept unless keepEmpty is false. Pure functions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class CTokenEx {
 public:
  static void Split(std::string_view text, std::string_view separator, std::vector<std::string>& out,
                    bool keepEmpty = true) {
    out.clear();
    auto add = [&](std::string_view piece) {
      if (keepEmpty || !piece.empty()) out.emplace_back(piece);
    };
    if (separator.empty()) {
      add(text);
      return;
    }
    size_t start = 0;
    for (;;) {
      size_t at = text.find(separator, start);
      if (at == std::string_view::npos) {
        add(text.substr(start));
        return;
      }
      add(text.substr(start, at - start));
      start = at + separator.size();
    }
  }
};
