/*
 * Converts between calendar parts and the DATE number, and does arithmetic on dates and spans. A
 * DATE is not continuous below zero, so reading parts, adding spans and subtracting dates go
 * through LinearFromDate, and a result that is a date comes back through DateFromLinear. The part
 * getters share GetAsSystemTime, which refuses an invalid date; they then answer -1.
 */
#include <cmath>

#include "com/oledate.h"
#include "mfc/afxdisp.h"

namespace {

constexpr double kHalfSecond = 1.0 / (2.0 * 86400.0);

// DATE -> days on the real time line: before 30 December 1899 the fraction
// of a DATE counts forwards from its (negative) whole day.
double LinearFromDate(DATE date) {
  // -1.25 is 06:00 on 29 December 1899: whole is -1, the fraction -0.25, and the result -1 + 0.25
  // = -0.75, 18 hours before the zero date.
  if (date >= 0) return date;
  const double whole = std::ceil(date);
  return whole - (date - whole);
}

DATE DateFromLinear(double days) {
  if (days >= 0) return days;
  // The inverse: -0.75 has the floor -1 and becomes -1 - 0.25 = -1.25.
  const double whole = std::floor(days);
  return whole + (whole - days);
}

// Whole units of a span of days, as MFC reads them.
double Whole(double days, double unitsPerDay) {
  // The half second pushes away from zero before truncation, so rounding errors do not lose a
  // unit: a hair under five minutes gives 5, but 0.6 s under gives 4.
  return std::trunc((days + (days < 0 ? -kHalfSecond : kHalfSecond)) * unitsPerDay);
}

}  // namespace

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
  m_status = valid;
}

double COleDateTimeSpan::GetTotalDays() const { return Whole(m_span, 1); }
double COleDateTimeSpan::GetTotalHours() const { return Whole(m_span, 24); }
double COleDateTimeSpan::GetTotalMinutes() const { return Whole(m_span, 1440); }
double COleDateTimeSpan::GetTotalSeconds() const { return Whole(m_span, 86400); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st{};
  // Checked before the casts below, as a WORD would wrap: month 65537 would pass as 1.
  const bool inRange = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                       hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
  DATE date = 0;
  if (inRange) {
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
  }
  // The conversion refuses a day past its month's end (31 April).
  if (!inRange || !SystemTimeToVariantTime(&st, &date)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_dt = date;
  m_status = valid;
  return 0;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  if (m_status != valid || !std::isfinite(m_dt)) return false;
  // The whole day from the calendar, the time of day to the nearest second.
  const double seconds = std::round(LinearFromDate(m_dt) * 86400.0);
  // The floor keeps the time of day positive before the zero date: -0.75 days gives day -1 and
  // 21600 seconds, 06:00.
  const double day = std::floor(seconds / 86400.0);
  const auto ofDay = static_cast<int32_t>(seconds - day * 86400.0);
  if (!VariantTimeToSystemTime(DateFromLinear(day), &st)) return false;
  st.wHour = static_cast<WORD>(ofDay / 3600);
  st.wMinute = static_cast<WORD>(ofDay / 60 % 60);
  st.wSecond = static_cast<WORD>(ofDay % 60);
  st.wMilliseconds = 0;
  return true;
}

int COleDateTime::GetYear() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wYear : -1;
}
int COleDateTime::GetMonth() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wMonth : -1;
}
int COleDateTime::GetDay() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wDay : -1;
}
int COleDateTime::GetHour() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wHour : -1;
}
int COleDateTime::GetMinute() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wMinute : -1;
}
int COleDateTime::GetSecond() const {
  SYSTEMTIME st;
  return GetAsSystemTime(st) ? st.wSecond : -1;
}
int COleDateTime::GetDayOfWeek() const {
  SYSTEMTIME st;
  // SYSTEMTIME counts Sunday as 0; here it is 1 and Saturday 7.
  return GetAsSystemTime(st) ? st.wDayOfWeek + 1 : -1;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  // Adding 0.75 straight to the DATE -1.25 would give -0.5, noon; on the time line -0.75 + 0.75
  // gives midnight.
  return COleDateTime(DateFromLinear(LinearFromDate(m_dt) + span.m_span));
}
COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
  return COleDateTime(DateFromLinear(LinearFromDate(m_dt) - span.m_span));
}
COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  return COleDateTimeSpan(LinearFromDate(m_dt) - LinearFromDate(other.m_dt));
}
double COleDateTime::Linear() const { return LinearFromDate(m_dt); }
