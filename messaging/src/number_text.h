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

// "00" to "99", two characters each.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Decimal digits, with a leading '-' when negative. FormatInt writes at most
// 11 characters and returns their count.
// Inline, with the common short numbers (keys, codes) written pairwise
// without a loop: the encoders write every key with it.
inline size_t FormatInt(char* out, int32_t value) {
  char* p = out;
  uint32_t v = static_cast<uint32_t>(value);
  if (value < 0) {
    *p++ = '-';
    v = 0u - v;
  }
  auto pair = [&](uint32_t two) {
    p[0] = kDigitPairs[2 * two];
    p[1] = kDigitPairs[2 * two + 1];
    p += 2;
  };
  if (v >= 1000000) return static_cast<size_t>(std::to_chars(p, p + 10, v).ptr - out);
  uint32_t high = v;  // the leading one or two digits
  uint32_t middle = 0, low = 0;
  int pairs = 0;      // pairs after the leading digits
  if (v >= 10000) {
    high = v / 10000;
    middle = v / 100 % 100;
    low = v % 100;
    pairs = 2;
  } else if (v >= 100) {
    high = v / 100;
    low = v % 100;
    pairs = 1;
  }
  if (high < 10)
    *p++ = static_cast<char>('0' + high);
  else
    pair(high);
  if (pairs == 2) pair(middle);
  if (pairs >= 1) pair(low);
  return static_cast<size_t>(p - out);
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
// Whether the text begins with a number LeadingInt would read; a digit first,
// the common case, inline.
bool HasLeadingIntSlow(std::string_view text);
inline bool HasLeadingInt(std::string_view text) {
  return (!text.empty() && text[0] >= '0' && text[0] <= '9') || HasLeadingIntSlow(text);
}

}  // namespace zormsg
