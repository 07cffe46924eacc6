// CTokenEx: splitting a text at every occurrence of a separator. With
// keepEmpty, every piece, empty ones included; without, no empty piece. With
// flags 0 (the charts' and the templates' splitting) empty pieces are kept
// but a separator at the very end gives no empty last piece, so "a|b|" is
// "a" and "b", "|" is one empty piece and "" none. Pure functions.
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
  static void Split(std::string_view text, std::string_view separator, std::vector<std::string>& out, int flags) {
    (void)flags;  // 0 is the only kind there is
    Split(text, separator, out, true);
    if (!out.empty() && out.back().empty() &&
        (text.empty() || (!separator.empty() && text.size() >= separator.size() &&
                          text.substr(text.size() - separator.size()) == separator)))
      out.pop_back();
  }
};
