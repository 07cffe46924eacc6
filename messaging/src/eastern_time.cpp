#include "eastern_time.h"

#include <date/tz.h>

#include "ZORMessage.h"
#include "win/clock.h"
#include "zddll.h"

namespace zormsg {
namespace {

const date::time_zone* LocateEastern() {
  try {
    return date::locate_zone("America/New_York");
  } catch (const std::exception& e) {
    zd_sev_msg(ZD_WARNING, "ZORMessage: no time zone America/New_York (%s); using the US daylight-saving rules",
               e.what());
    return nullptr;
  }
}

// The US rules since 2007: daylight time from 02:00 local of the second
// Sunday of March (07:00 UTC) to 02:00 daylight time of the first Sunday of
// November (06:00 UTC).
bool UsDaylightTime(std::chrono::sys_seconds utc) {
  using namespace date;
  auto day = floor<days>(utc);
  year y = year_month_day{day}.year();
  sys_seconds start = sys_days{y / March / Sunday[2]} + std::chrono::hours(7);
  sys_seconds end = sys_days{y / November / Sunday[1]} + std::chrono::hours(6);
  return utc >= start && utc < end;
}

}  // namespace

const date::time_zone* EasternZone() {
  static const date::time_zone* zone = LocateEastern();
  return zone;
}

std::chrono::system_clock::time_point Now() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ZorNowUnixMs()));
}

std::chrono::seconds EasternOffsetAt(std::chrono::sys_seconds utc) {
  // The period (standard or daylight time) of the last instant asked on this
  // thread: the database is consulted again only for an instant outside it.
  struct Period {
    std::chrono::sys_seconds begin = std::chrono::sys_seconds::max();
    std::chrono::sys_seconds end = std::chrono::sys_seconds::min();
    std::chrono::seconds offset{0};
  };
  thread_local Period period;
  if (utc >= period.begin && utc < period.end) return period.offset;
  if (const date::time_zone* zone = EasternZone()) {
    try {
      const date::sys_info info = zone->get_info(utc);
      period = Period{info.begin, info.end, info.offset};
      return info.offset;
    } catch (const std::exception&) {
    }
  }
  return std::chrono::hours(UsDaylightTime(utc) ? -4 : -5);
}

}  // namespace zormsg

int32_t ZORMessage::GetETOffset() {
  auto now = std::chrono::floor<std::chrono::seconds>(zormsg::Now());
  return static_cast<int32_t>(-zormsg::EasternOffsetAt(now).count() / 3600);
}
