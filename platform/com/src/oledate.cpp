// OLE automation dates. Day numbers go through the proleptic Gregorian
// calendar of <chrono>, counted from 1 January 1970.
#include "com/oledate.h"

#include <chrono>
#include <cmath>

namespace {
namespace chr = std::chrono;

// Converts between SYSTEMTIME and automation dates, whose whole part counts days and whose
// fraction gives the time of day. Both directions shift the day number by the offset of 1 January
// 1970 to use the calendar of chrono, and both accept years 100 to 9999.
constexpr auto kEpochOffset = static_cast<int64_t>(kUnixEpochAsDate);
constexpr int64_t kMsPerDay = 86400000;
}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date) {
  if (!st || !date) return FALSE;
  const chr::year_month_day ymd{chr::year{st->wYear}, chr::month{st->wMonth}, chr::day{st->wDay}};
  if (st->wYear < 100 || st->wYear > 9999 || !ymd.ok() || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
      st->wMilliseconds > 999)
    return FALSE;
  int64_t days = chr::sys_days{ymd}.time_since_epoch().count() + kEpochOffset;
  double ms = ((st->wHour * 60.0 + st->wMinute) * 60.0 + st->wSecond) * 1000.0 + st->wMilliseconds;
  // Day -2 at 06:00 has the fraction 0.25 and becomes -2.25, not -1.75.
  double frac = ms / static_cast<double>(kMsPerDay);
  // Before the epoch day the fraction still counts forward within the day.
  *date = days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
  return TRUE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
  // NaN would pass both range comparisons, so it needs the isfinite test.
  if (!st || !std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return FALSE;
  double whole = std::trunc(date);
  int64_t days = static_cast<int64_t>(whole);
  // The sign is dropped because the fraction runs forward on negative days too: -1.25 is day -1
  // with 21600000 ms, 06:00.
  int64_t ms = std::llround(std::fabs(date - whole) * static_cast<double>(kMsPerDay));
  if (ms >= kMsPerDay) {  // rounded up to midnight: the next calendar day
    ms -= kMsPerDay;
    days += 1;
  }
  const chr::sys_days day{chr::days{days - kEpochOffset}};
  const chr::year_month_day ymd{day};
  const int y = static_cast<int>(ymd.year());
  // Rounding up late on 31 December 9999 can carry into year 10000, which the input range let
  // through.
  if (y < 100 || y > 9999) return FALSE;
  st->wYear = static_cast<WORD>(y);
  st->wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
  st->wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
  st->wDayOfWeek = static_cast<WORD>(chr::weekday{day}.c_encoding());
  st->wMilliseconds = static_cast<WORD>(ms % 1000);
  int64_t secs = ms / 1000;
  st->wSecond = static_cast<WORD>(secs % 60);
  st->wMinute = static_cast<WORD>(secs / 60 % 60);
  st->wHour = static_cast<WORD>(secs / 3600);
  return TRUE;
}
