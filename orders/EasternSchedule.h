// The order module's daily instants in US Eastern time, as UTC instants
// (milliseconds since 1970) from the time-zone database, so that they stay
// right across a change to or from daylight time. Any thread.
#pragma once
#include <cstdint>

namespace zororders {

// The first instant after `nowUnixMs` at which Eastern time reads hour:minute:00.
int64_t NextEasternInstant(int64_t nowUnixMs, int hour, int minute);
// Whether Eastern time at the instant lies in [23:50:00, 24:00:00), the end
// of the day's journaling.
bool InJournalingWindow(int64_t nowUnixMs);
// Whether Eastern time at the instant lies in the minute 00:00.
bool InRolloverMinute(int64_t nowUnixMs);

}  // namespace zororders
