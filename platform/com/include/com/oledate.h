// OLE automation dates <-> calendar fields. A DATE counts days from
// 30 December 1899 00:00; the fraction is the time of day, taken by its
// absolute value for dates before that day (so -1.25 is 29 Dec 1899 06:00).
// Valid years are 100 to 9999; conversions round to the nearest millisecond.
#pragma once
#include "com/comtypes.h"

// 1 January 1970 as a DATE.
inline constexpr double kUnixEpochAsDate = 25569.0;

extern "C" {
// TRUE when st holds a valid date and time (wDayOfWeek is ignored).
ZOR_PLATFORM_API INT SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date);
// Fills every field, wDayOfWeek and wMilliseconds included; FALSE outside the valid range.
ZOR_PLATFORM_API INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);
}
