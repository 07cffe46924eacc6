// Locale-free reading of a whole text as one number.
#pragma once
#include <charconv>
#include <optional>
#include <string_view>

namespace testservers {

// The number, or nullopt when the text is empty, holds anything more, or
// does not fit the type.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
  T v{};
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, v);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return v;
}

}  // namespace testservers
