// Time conversions of the history records: OLE dates (days since
// 30 December 1899) to and from seconds since 1970 UTC, and the local wall
// time of an instant by the time-zone database. Any thread.
#pragma once
#include <cstdint>

#include "com/comtypes.h"

// The whole second the UTC date falls in (0 for a date of 0).
int32_t HistEpochFromUtcDate(DATE utc);
DATE HistUtcDateFromEpoch(int32_t epoch);
// The local wall time of the instant, by the zone rules in force then.
DATE HistLocalDateFromEpoch(int32_t epoch);
// Midnight of the day; 0 for a day that does not exist.
DATE HistDateFromDay(int year, int month, int day);
