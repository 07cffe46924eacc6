/*
 * Converts quantities to lots, rounds prices, and splits a formatted price in place by counting
 * from its decimal separator.
 */
#include "FXNumbers.h"

#include <clocale>
#include <cmath>
#include <cstring>

#include "zorcommon/ForexLotSize.h"

double ForexTrueQtyToLots(LONG quantity) {
  const LONG lot = g_lForexLotSize.load();
  return lot == 0 ? static_cast<double>(quantity) : static_cast<double>(quantity) / lot;
}

double fround(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::floor(value * scale + 0.5) / scale;
}

char FXDecimalSeparator() {
  static const char separator = [] {
    const char* point = std::localeconv()->decimal_point;
    return point && point[0] ? point[0] : '.';
  }();
  return separator;
}

void GetPips(char* text, size_t size, int pipPlaces, char big[kFXPipsSize], char fraction[kFXPipsSize]) {
  big[0] = fraction[0] = 0;
  if (!text || size == 0) return;
  const int length = static_cast<int>(strnlen(text, size - 1));
  text[length] = 0;
  if (pipPlaces <= 0) return;
  const char separator = FXDecimalSeparator();
  const char* found = static_cast<const char*>(std::memchr(text, separator, length));
  // For "1.23456" with 4 places the separator is at 1 and k is 5: the big pips are "45", the
  // fraction is "60" and the handle ends at 4 as "1.23".
  const long long k = (found ? found - text : 0) + static_cast<long long>(pipPlaces);
  auto at = [&](long long i) { return i >= 0 && i < length ? text[i] : '0'; };
  big[0] = at(k - 1), big[1] = at(k), big[2] = 0;
  fraction[0] = at(k + 1), fraction[1] = at(k + 2), fraction[2] = 0;
  long long end = k - 1;
  // For "110.25" with 2 places k is 5 and text[3] is the separator, so the handle ends there as
  // "110", not "110.".
  if (k - 2 >= 0 && k - 2 < length && text[k - 2] == separator) end = k - 2;
  if (end < 0) end = 0;
  if (end < length) text[end] = 0;
}
