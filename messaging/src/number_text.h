// Number text of the message codecs, independent of the process locale.
#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zormsg {

// Room for the double text of any finite double.
constexpr size_t kDoubleTextMax = 400;

// Decimal digits, with a leading '-' when negative. FormatInt writes at most
// 11 characters and returns their count.
// Inline: the encoders write every key with it.
inline size_t FormatInt(char* out, int32_t value) {
  return static_cast<size_t>(std::to_chars(out, out + 11, value).ptr - out);
}
inline void AppendInt(std::string& out, int32_t value) {
  char buffer[16];
  out.append(buffer, FormatInt(buffer, value));
}
// The double text: eight decimals, trailing zeros and then one trailing '.'
// removed, then a leading '0' removed when more than one character is left
// (100 -> "100", 0.5 -> ".5", -0.5 -> "-0.5", 0 -> "0"). Returns its length.
size_t FormatDouble(char* out, double value);  // out holds kDoubleTextMax
void AppendDouble(std::string& out, double value);

// The leading number of a text, as the C library reads it (white space and a
// sign first); 0 when there is none. Integers saturate at the 32-bit range.
int32_t LeadingInt(std::string_view text);
// LeadingInt's common case inline: up to nine plain digits (tags, fids and
// most values), which cannot overflow.
inline int32_t LeadingIntFast(std::string_view text) {
  int32_t value = 0;
  size_t i = 0;
  while (i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
  if (i > 0 && (i == text.size() || text[i] < '0' || text[i] > '9')) return value;
  return LeadingInt(text);
}
double LeadingDouble(std::string_view text);
// Whether the text begins with a number LeadingInt would read.
bool HasLeadingInt(std::string_view text);

}  // namespace zormsg
