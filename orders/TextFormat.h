// printf into a std::string of the text's own length, for the module's
// user-facing texts. The pattern is always a literal of this module; outside
// text only ever comes in as an argument. Pure, any thread.
#pragma once
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>

__attribute__((format(printf, 1, 2))) inline std::string FormatText(const char* pattern, ...) {
  // One pass into the stack for the texts of everyday length; a second only
  // for a longer one.
  char shortText[256];
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(shortText, sizeof shortText, pattern, args);
  va_end(args);
  std::string text;
  if (length > 0 && static_cast<size_t>(length) < sizeof shortText) {
    text.assign(shortText, static_cast<size_t>(length));
  } else if (length > 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  }
  va_end(again);
  return text;
}

// A number as "%g" writes it, with a point under every locale.
inline std::string GeneralText(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(text, end) : std::string();
}
