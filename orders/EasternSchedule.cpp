#include "EasternSchedule.h"

#include <chrono>
#include <date/tz.h>

#include "zddll.h"

namespace zororders {
namespace {

using Ms = std::chrono::milliseconds;
using SysMs = std::chrono::sys_time<Ms>;

const date::time_zone* Eastern() {
  static const date::time_zone* zone = []() -> const date::time_zone* {
    try {
      return date::locate_zone("America/New_York");
    } catch (const std::exception& e) {
      zd_sev_msg(ZD_CRITICAL, "ZorOrders: no time zone America/New_York (%s)", e.what());
      return nullptr;
    }
  }();
  return zone;
}

// Eastern wall time of the instant; standard time when the database is missing.
date::local_time<Ms> ToEastern(int64_t unixMs) {
  SysMs utc{Ms(unixMs)};
  if (const date::time_zone* zone = Eastern()) return zone->to_local(utc);
  return date::local_time<Ms>{utc.time_since_epoch() - std::chrono::hours(5)};
}

int64_t FromEastern(date::local_time<Ms> local) {
  if (const date::time_zone* zone = Eastern())
    // 23:50 and 00:00 never fall in a skipped or repeated hour; earliest
    // keeps the answer defined if a zone ever moves one there.
    return zone->to_sys(local, date::choose::earliest).time_since_epoch().count();
  return (local.time_since_epoch() + std::chrono::hours(5)).count();
}

Ms TimeOfDay(int64_t unixMs) {
  date::local_time<Ms> local = ToEastern(unixMs);
  return local - std::chrono::floor<date::days>(local);
}

}  // namespace

int64_t NextEasternInstant(int64_t nowUnixMs, int hour, int minute) {
  date::local_days today = std::chrono::floor<date::days>(ToEastern(nowUnixMs));
  const auto at = std::chrono::hours(hour) + std::chrono::minutes(minute);
  for (int d = 0; d < 3; ++d) {
    int64_t candidate = FromEastern(date::local_time<Ms>(today + date::days(d) + at));
    if (candidate > nowUnixMs) return candidate;
  }
  return nowUnixMs + 86400000;  // not reached: a day holds every wall time once
}

bool InJournalingWindow(int64_t nowUnixMs) {
  return TimeOfDay(nowUnixMs) >= std::chrono::hours(23) + std::chrono::minutes(50);
}

bool InRolloverMinute(int64_t nowUnixMs) { return TimeOfDay(nowUnixMs) < std::chrono::minutes(1); }

}  // namespace zororders
