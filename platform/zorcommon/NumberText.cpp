/*
 * Converts between numbers and text with from_chars and to_chars, which ignore the locale. The
 * parsers share Trimmed, read the longest number at the start, ignore what follows it and return 0
 * when there is none.
 */
#include "zorcommon/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
// Past leading blanks and a '+' (from_chars takes only '-').
std::string_view Trimmed(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  text.remove_prefix(at);
  // A plus before a minus is kept, so "+-5" fails to parse and gives 0 instead of -5.
  if (!text.empty() && text[0] == '+' && (text.size() < 2 || text[1] != '-')) text.remove_prefix(1);
  return text;
}

template <class... Format>
std::string Text(double value, Format... format) {
  // Room for the largest double in fixed form, which has 309 digits before the point. Text that
  // still does not fit becomes "0".
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

// Saturates instead of wrapping: "3000000000" gives 2147483647. When the digits overflow even 64
// bits, the sign alone picks the limit.
int32_t ZorTextToLong(std::string_view text) {
  text = Trimmed(text);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return !text.empty() && text[0] == '-' ? std::numeric_limits<int32_t>::min()
                                            : std::numeric_limits<int32_t>::max();
  }
  if (ec != std::errc()) return 0;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t ZorTextToUlong(std::string_view text) {
  text = Trimmed(text);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<uint32_t>::max();
  if (ec != std::errc()) return 0;
  // Negative input wraps as long as its magnitude fits 32 bits: "-1" gives 4294967295 and
  // "-4294967295" gives 1. Past that, either sign gives the maximum.
  if (value > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()) ||
      value < -static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
    return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value);
}

double ZorTextToDouble(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan"; these become 0, as does a number out of range such as
  // "1e999".
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::string ZorLongText(int64_t value) {
  // The longest value, the int64_t minimum, takes 20 characters, so the conversion can't run out
  // of room.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Without a format, to_chars writes the shortest text that reads back as the same double.
std::string ZorDoubleText(double value) { return Text(value); }

std::string ZorGText(double value) { return Text(value, std::chars_format::general, 6); }

std::string ZorFixedText(double value, int decimals) { return Text(value, std::chars_format::fixed, decimals); }
