/*
 * Parses, formats and reads times as DATE values, which count days in a double and are held in
 * UTC. Eastern wall times are converted to UTC when parsed, and wall times for display are worked
 * out from UTC. Without the time zone database, Eastern is a fixed five hours behind UTC. The
 * server offset and the display zone are process-wide atomics; the offset affects GetTickCount and
 * the two current date and time calls built on it.
 */
#include "zorcommon/CZorDateTime.h"

#include <date/tz.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <locale>
#include <string_view>

#include "com/oledate.h"
#include "win/clock.h"

namespace {
using namespace std::chrono;

constexpr double kMsPerDay = 86400000.0;

std::atomic<double> g_offsetSeconds{0.0};

const date::time_zone* Eastern() {
  // The lookup runs once and a failure is remembered as null, so users of the zone need their own
  // five-hour fallback.
  static const date::time_zone* zone = []() -> const date::time_zone* {
    try {
      return date::locate_zone("America/New_York");
    } catch (...) {
      return nullptr;
    }
  }();
  return zone;
}

DATE DateFromUnixMs(double ms) { return ms / kMsPerDay + kUnixEpochAsDate; }
DATE DateFromSys(sys_seconds s) { return DateFromUnixMs(static_cast<double>(s.time_since_epoch().count()) * 1000.0); }

sys_seconds NowSeconds() { return sys_seconds(duration_cast<seconds>(milliseconds(ZorNowUnixMs()))); }

// Eastern abbreviation and offset from UTC at an instant (EST, -5 h without the database).
date::sys_info EasternInfo(sys_seconds at) {
  if (const date::time_zone* zone = Eastern()) return zone->get_info(at);
  date::sys_info info{};
  info.offset = hours(-5);
  info.abbrev = "EST";
  return info;
}

// Reads a run of digits (at most maxDigits) as a number; false when none.
bool Number(std::string_view& s, int maxDigits, int& out) {
  int n = 0, digits = 0;
  while (!s.empty() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s.front()))) {
    n = n * 10 + (s.front() - '0');
    s.remove_prefix(1);
    ++digits;
  }
  out = n;
  return digits > 0;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

void SkipSpaces(std::string_view& s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
}

bool ValidDate(int y, int m, int d) { return date::year_month_day(date::year(y), date::month(m), date::day(d)).ok(); }
}  // namespace

bool CZorDateTime::ParseFIXUtcTimestamp(std::string_view s) {
  // A failed parse leaves the old m_dt in place, so the flag or the return value must be checked
  // before using it.
  m_valid = false;
  int ymd = 0, h = 0, mi = 0, sec = 0, ms = 0;
  std::string_view date8 = s.substr(0, 8);
  // The length check also guards remove_prefix(8) below, which is undefined on shorter text.
  if (date8.size() != 8 || !Number(date8, 8, ymd) || !date8.empty()) return false;
  s.remove_prefix(8);
  if (!Expect(s, '-') || !Number(s, 2, h) || !Expect(s, ':') || !Number(s, 2, mi) || !Expect(s, ':') ||
      !Number(s, 2, sec))
    return false;
  if (!s.empty() && (!Expect(s, '.') || !Number(s, 3, ms))) return false;
  if (!s.empty()) return false;
  // 20240315 splits into 2024, 3 and 15.
  int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  // Second 60 is let through for leap seconds and rolls over: 23:59:60 becomes 00:00:00 of the
  // next day.
  if (!ValidDate(y, m, d) || h > 23 || mi > 59 || sec > 60) return false;
  auto day = date::sys_days(date::year(y) / m / d);
  sys_seconds at = day + hours(h) + minutes(mi) + seconds(sec);
  // at holds whole seconds, so the milliseconds are added as a fraction of a day.
  m_dt = DateFromSys(at) + ms / kMsPerDay;
  m_valid = true;
  return true;
}

bool CZorDateTime::ParseETDateTime(const char* text, DWORD, LCID) {
  m_valid = false;
  std::string_view s(text ? text : "");
  SkipSpaces(s);
  int y = 0, m = 0, d = 0;
  int a = 0;
  std::string_view probe = s;
  // The first number is read from a copy, because what follows it decides the form: a slash means
  // month/day/year, otherwise it must be a year, month and day run together.
  if (!Number(probe, 8, a)) return false;
  if (!probe.empty() && probe.front() == '/') {
    m = a;
    s = probe;
    if (!Expect(s, '/') || !Number(s, 2, d) || !Expect(s, '/') || !Number(s, 4, y)) return false;
  } else {
    // The difference is the number of digits consumed, so "2024" gives 4 and is rejected.
    if (s.size() - probe.size() != 8) return false;
    y = a / 10000, m = a / 100 % 100, d = a % 100;
    s = probe;
  }
  if (!ValidDate(y, m, d)) return false;
  int h = 0, mi = 0, sec = 0;
  SkipSpaces(s);
  if (!s.empty()) {
    if (!Number(s, 2, h) || !Expect(s, ':') || !Number(s, 2, mi)) return false;
    if (!s.empty() && s.front() == ':' && (!Expect(s, ':') || !Number(s, 2, sec))) return false;
    SkipSpaces(s);
    if (!s.empty()) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
      if ((c != 'A' && c != 'P') || s.size() != 2 || std::toupper(static_cast<unsigned char>(s[1])) != 'M') return false;
      if (h < 1 || h > 12) return false;
      // 12 % 12 is 0, so 12 AM becomes 0 and 12 PM becomes 12; 3 PM becomes 15.
      h = h % 12 + (c == 'P' ? 12 : 0);
      s = {};
    }
  }
  if (h > 23 || mi > 59 || sec > 59) return false;
  auto local = date::local_days(date::year(y) / m / d) + hours(h) + minutes(mi) + seconds(sec);
  sys_seconds utc;
  // When clocks go back, 01:30 happens twice; choosing the earliest takes the daylight one, 05:30
  // UTC. Passing a choice also keeps to_sys from throwing on repeated or skipped times.
  if (const date::time_zone* zone = Eastern())
    utc = zone->to_sys(local, date::choose::earliest);
  else
    utc = sys_seconds(local.time_since_epoch()) + hours(5);
  m_dt = DateFromSys(utc);
  m_valid = true;
  return true;
}

DATE CZorDateTime::GetTickCount() {
  return DateFromUnixMs(static_cast<double>(ZorNowUnixMs()) + g_offsetSeconds.load() * 1000.0);
}

DATE CZorDateTime::GetCurrentTimeOnly() {
  DATE now = GetTickCount();
  // The fraction of a DATE is the time of day, here in UTC: 45000.75 gives 0.75, which is 18:00.
  return now - std::floor(now);
}

// The day changes at midnight UTC, not Eastern.
DATE CZorDateTime::GetCurrentDateOnly() { return std::floor(GetTickCount()); }

void CZorDateTime::SetServerTimeOffset(double seconds) { g_offsetSeconds = seconds; }
double CZorDateTime::GetServerTimeOffset() { return g_offsetSeconds.load(); }

std::string CZorDateTime::GetLocalTimeZone() {
  time_t now = static_cast<time_t>(NowSeconds().time_since_epoch().count());
  struct tm local {};
  if (!localtime_r(&now, &local) || !local.tm_zone) return {};
  return local.tm_zone;
}

std::string CZorDateTime::GetEasternTimeZone() { return EasternInfo(NowSeconds()).abbrev; }

namespace {
sys_seconds SysFromDate(DATE utc) {
  // A double seldom holds a second exactly, so this rounds to the nearest instead of cutting off:
  // 59.9999 s becomes 60, not 59. A stamp with 500 ms or more therefore formats as the next
  // second.
  return sys_seconds(seconds(static_cast<int64_t>(std::floor((utc - kUnixEpochAsDate) * 86400.0 + 0.5))));
}

std::string FixText(sys_seconds at, seconds offset) {
  // Shifting the instant by the offset and formatting it as if it were UTC prints the wall time.
  return date::format(std::locale::classic(), "%Y%m%d-%H:%M:%S", at + offset);
}
}  // namespace

std::string CZorDateTime::FormatFIXUtcTimestamp(DATE utc) { return FixText(SysFromDate(utc), seconds(0)); }

std::string CZorDateTime::FormatFIXEasternTimestamp(DATE utc) {
  sys_seconds at = SysFromDate(utc);
  return FixText(at, EasternInfo(at).offset);
}

bool CZorDateTime::ParseFIXETTimestamp(const char* text) {
  // The same text as a UTC stamp, its wall time then read as Eastern time.
  if (!ParseFIXUtcTimestamp(text)) return false;
  const sys_seconds wall = SysFromDate(m_dt);
  const auto local = date::local_seconds(wall.time_since_epoch());
  sys_seconds utc;
  if (const date::time_zone* zone = Eastern())
    utc = zone->to_sys(local, date::choose::earliest);
  else
    utc = wall + hours(5);
  // The shift is added to m_dt rather than replacing it, which keeps the milliseconds that wall
  // has lost; in winter it is 5/24 of a day.
  m_dt += static_cast<double>((utc - wall).count()) / 86400.0;
  return true;
}

namespace {
std::atomic<bool> g_localDisplay{false};

// The instant's wall time in the display zone, as seconds since the epoch.
sys_seconds DisplayWall(sys_seconds at) {
  if (g_localDisplay) {
    time_t t = static_cast<time_t>(at.time_since_epoch().count());
    struct tm local {};
    // tm_gmtoff is the offset in force at that instant, daylight time included. If the conversion
    // fails, the Eastern time below is used.
    if (localtime_r(&t, &local)) return at + seconds(local.tm_gmtoff);
  }
  return at + EasternInfo(at).offset;
}
}  // namespace

void CZorDateTime::SetLocalDisplayFormat(bool local) { g_localDisplay = local; }
bool CZorDateTime::IsLocalDisplayFormat() { return g_localDisplay; }

std::string CZorDateTime::FormatDisplayTime(DWORD flags) const {
  return date::format(std::locale::classic(), (flags & kDisplaySeconds) ? "%H:%M:%S" : "%H:%M",
                      DisplayWall(SysFromDate(m_dt)));
}

std::string CZorDateTime::FormatDisplayDate() const {
  return date::format(std::locale::classic(), "%m/%d/%Y", DisplayWall(SysFromDate(m_dt)));
}

std::string CZorDateTime::GetEasternTimeZoneAt(DATE utc) { return EasternInfo(SysFromDate(utc)).abbrev; }

LONG CZorDateTime::GetETToUTCMinutes() {
  // The sign is turned so that adding the result to Eastern time gives UTC: -5 h becomes 300, and
  // -4 h in summer 240.
  return static_cast<LONG>(-duration_cast<minutes>(EasternInfo(NowSeconds()).offset).count());
}

LONG CZorDateTime::GetLocalToUTCMinutes() {
  time_t now = static_cast<time_t>(NowSeconds().time_since_epoch().count());
  struct tm local {};
  if (!localtime_r(&now, &local)) return 0;
  // Same sign rule: a zone one hour ahead of UTC has tm_gmtoff 3600 and gives -60.
  return static_cast<LONG>(-local.tm_gmtoff / 60);
}
