// COleDateTime and COleDateTimeSpan the MFC way: a date is an OLE
// automation DATE (days since 30 December 1899, the time of day as the
// fraction, taken by its absolute value before that day), a span a signed
// number of days. Calendar parts are read to the nearest second. A date
// made from parts out of range, or outside the years 100 to 9999, is
// invalid and holds 0. Plain values; any thread.
#pragma once
#include "com/comtypes.h"

class ZOR_PLATFORM_API COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1 };

  COleDateTimeSpan() = default;
  explicit COleDateTimeSpan(double days) : m_span(days) {}
  COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) { SetDateTimeSpan(days, hours, minutes, seconds); }

  void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
  DateTimeSpanStatus GetStatus() const { return m_status; }

  // Whole units of the span, towards zero, after half a second was added
  // away from zero (as MFC reads them).
  double GetTotalDays() const;
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span + other.m_span); }
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span - other.m_span); }
  COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
  bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
  bool operator!=(const COleDateTimeSpan& other) const { return m_span != other.m_span; }
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
  bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
  bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
  bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;
};

class ZOR_PLATFORM_API COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  // The zero date: midnight of 30 December 1899.
  COleDateTime() = default;
  COleDateTime(DATE date) : m_dt(date) {}  // NOLINT: converts as MFC's does
  COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
  }

  // 0 when the parts make a date, 1 (and the date invalid) when not.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
  DateTimeStatus GetStatus() const { return m_status; }
  operator DATE() const { return m_dt; }  // NOLINT

  // Calendar parts; -1 when the date cannot be read.
  int GetYear() const;
  int GetMonth() const;  // 1 to 12
  int GetDay() const;    // 1 to 31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
  // All the parts at once, read to the nearest second; false when the date cannot be read.
  bool GetAsSystemTime(SYSTEMTIME& st) const;

  // Arithmetic on the real time line (dates before 1899 included).
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
  COleDateTimeSpan operator-(const COleDateTime& other) const;

  bool operator==(const COleDateTime& other) const { return m_dt == other.m_dt; }
  bool operator!=(const COleDateTime& other) const { return m_dt != other.m_dt; }
  bool operator<(const COleDateTime& other) const { return Linear() < other.Linear(); }
  bool operator>(const COleDateTime& other) const { return Linear() > other.Linear(); }
  bool operator<=(const COleDateTime& other) const { return Linear() <= other.Linear(); }
  bool operator>=(const COleDateTime& other) const { return Linear() >= other.Linear(); }

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;

 private:
  // The date as days on one line: DATE's fraction runs backwards before 1899.
  double Linear() const;
};
