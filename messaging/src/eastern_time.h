// US Eastern time for the FIX codec: the clock it reads and the offset from
// UTC at any instant, from the system time-zone database.
#pragma once
#include <chrono>
#include <cstdint>

namespace date {
class time_zone;
}

namespace zormsg {

// America/New_York, or null when the database cannot be read (the US rules
// are then applied by hand).
const date::time_zone* EasternZone();

// The platform's wall clock (the one tests replace), to the millisecond.
std::chrono::system_clock::time_point Now();

// Offset of Eastern time from UTC at the instant: -4 h in daylight time,
// -5 h otherwise.
std::chrono::seconds EasternOffsetAt(std::chrono::sys_seconds utc);

}  // namespace zormsg
