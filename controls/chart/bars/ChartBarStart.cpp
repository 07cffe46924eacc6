#include "ChartBarStart.h"

#include <algorithm>

namespace {

int Period(int period) { return std::max(period, 1); }

// The calendar day `days` before t, at the time of day given. Made from its
// parts, so that a bar start equals the record dated at it.
COleDateTime DaysBefore(const COleDateTime& t, int days, int hour, int minute, int second) {
  const COleDateTime day = t - COleDateTimeSpan(days, 0, 0, 0);
  return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second);
}

}  // namespace

COleDateTime ChartMinuteBarStart(COleDateTime t, int period) {
  return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute() - t.GetMinute() % Period(period),
                      t.GetSecond());
}

COleDateTime ChartHourBarStart(COleDateTime t, int period) {
  return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour() - t.GetHour() % Period(period), 0, 0);
}

COleDateTime ChartDayBarStart(COleDateTime t, int period) {
  return DaysBefore(t, t.GetDay() % Period(period), t.GetHour(), t.GetMinute(), t.GetSecond());
}

COleDateTime ChartWeekBarStart(COleDateTime t) {
  return DaysBefore(t, t.GetDayOfWeek() - 1, t.GetHour(), t.GetMinute(), t.GetSecond());
}

COleDateTime ChartMonthBarStart(COleDateTime t) {
  return COleDateTime(t.GetYear(), t.GetMonth(), 1, t.GetHour(), t.GetMinute(), t.GetSecond());
}
