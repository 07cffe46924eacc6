/*
 * Converts LONG to decimal text and back without regard to locale. Parsing stops at the first
 * character that is not a digit, and null or text without digits gives 0.
 */
#include "zorcommon/CXMLUtil.h"

#include <charconv>
#include <cstdint>
#include <limits>

std::string CXMLUtil::LongToCStr(LONG value) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

LONG CXMLUtil::CStrToLong(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Stopping past max + 1 keeps value from overflowing on long input, yet lets the negative
    // minimum through exactly; the checks below clamp the rest.
    if (value > int64_t{std::numeric_limits<LONG>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (value < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);
}
