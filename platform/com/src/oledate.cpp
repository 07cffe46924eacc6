// OLE automation dates. Day numbers go through the proleptic Gregorian
// civil calendar counted from 1 January 1970.
#include "com/oledate.h"

#include <cmath>

namespace {
constexpr int64_t kEpochOffset = 25569;  // days from 30 Dec 1899 to 1 Jan 1970
constexpr int64_t kMsPerDay = 86400000;

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date) {
  if (!st || !date) return FALSE;
  if (st->wYear < 100 || st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
      st->wMilliseconds > 999)
    return FALSE;
  int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kEpochOffset;
  double ms = ((st->wHour * 60.0 + st->wMinute) * 60.0 + st->wSecond) * 1000.0 + st->wMilliseconds;
  double frac = ms / static_cast<double>(kMsPerDay);
  // Before the epoch day the fraction still counts forward within the day.
  *date = days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
  return TRUE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
  if (!st || !std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return FALSE;
  double whole = std::trunc(date);
  int64_t days = static_cast<int64_t>(whole);
  int64_t ms = std::llround(std::fabs(date - whole) * static_cast<double>(kMsPerDay));
  if (ms >= kMsPerDay) {  // rounded up to midnight: the next calendar day
    ms -= kMsPerDay;
    days += 1;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days - kEpochOffset, y, m, d);
  if (y < 100 || y > 9999) return FALSE;
  st->wYear = static_cast<WORD>(y);
  st->wMonth = static_cast<WORD>(m);
  st->wDay = static_cast<WORD>(d);
  // 1 January 1970 was a Thursday.
  int64_t dow = ((days - kEpochOffset) % 7 + 7 + 4) % 7;
  st->wDayOfWeek = static_cast<WORD>(dow);
  st->wMilliseconds = static_cast<WORD>(ms % 1000);
  int64_t secs = ms / 1000;
  st->wSecond = static_cast<WORD>(secs % 60);
  st->wMinute = static_cast<WORD>(secs / 60 % 60);
  st->wHour = static_cast<WORD>(secs / 3600);
  return TRUE;
}
