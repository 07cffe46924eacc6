/*
 * Converts between OLE dates and epoch seconds by shifting by kUnixEpochAsDate and scaling by
 * 86400. The local conversion adds the zone's offset to the UTC one, and input with no exact
 * result gets a defined value instead of an error.
 */
#include "HistTime.h"

#include <cmath>
#include <ctime>

#include "com/oledate.h"

int32_t HistEpochFromUtcDate(DATE utc) {
  if (utc == 0 || !std::isfinite(utc)) return 0;
  // Milliseconds first, so that 10:01:00 stored as 10:00:59.9999999 still
  // falls in its own second.
  const double ms = std::round((utc - kUnixEpochAsDate) * 86400000.0);
  const double seconds = std::floor(ms / 1000.0);
  // The bounds are tested before the cast, because converting a double outside int32_t's range is
  // undefined.
  if (seconds >= 2147483647.0) return INT32_MAX;
  if (seconds <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(seconds);
}

DATE HistUtcDateFromEpoch(int32_t epoch) { return kUnixEpochAsDate + static_cast<double>(epoch) / 86400.0; }

DATE HistLocalDateFromEpoch(int32_t epoch) {
  const time_t t = epoch;
  struct tm local {};
  if (!localtime_r(&t, &local)) return HistUtcDateFromEpoch(epoch);
  return HistUtcDateFromEpoch(epoch) + static_cast<double>(local.tm_gmtoff) / 86400.0;
}

DATE HistDateFromDay(int year, int month, int day) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  DATE date = 0;
  return SystemTimeToVariantTime(&st, &date) ? date : 0;
}
