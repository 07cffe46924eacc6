// The wall clock of module code: UTC and local time with milliseconds. Tests
// install a clock of their own; it then serves every thread until removed.
#pragma once
#include "win/wintypes.h"

// A source of the current time, in milliseconds since 1970-01-01 00:00 UTC.
// Called from any thread that asks the time.
class IZorClock {
 public:
  virtual ~IZorClock() = default;
  virtual int64_t NowUnixMs() = 0;
};

extern "C" {
ZOR_PLATFORM_API void GetSystemTime(SYSTEMTIME* st);  // UTC
ZOR_PLATFORM_API void GetLocalTime(SYSTEMTIME* st);   // in the process's time zone (TZ)
}

// The current time of the installed clock.
ZOR_PLATFORM_API int64_t ZorNowUnixMs();
// The calendar fields of an instant, in local time or UTC; false when the
// instant is out of the calendar's range.
ZOR_PLATFORM_API bool ZorUnixMsToSystemTime(int64_t unixMs, bool local, SYSTEMTIME* st);
// Installs `clock` (null: the system clock again). The caller keeps it alive
// while it is installed.
ZOR_PLATFORM_API void ZorSetClock(IZorClock* clock);
