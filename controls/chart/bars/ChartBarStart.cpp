#include "ChartBarStart.h"

#include <algorithm>

namespace {
int Period(int period) { return std::max(period, 1); }
}  // namespace

COleDateTime ChartMinuteBarStart(COleDateTime t, int period) {
  return t - COleDateTimeSpan(0, 0, t.GetMinute() % Period(period), 0);
}

COleDateTime ChartHourBarStart(COleDateTime t, int period) {
  const COleDateTime back = t - COleDateTimeSpan(0, t.GetHour() % Period(period), 0, 0);
  return COleDateTime(back.GetYear(), back.GetMonth(), back.GetDay(), back.GetHour(), 0, 0);
}

COleDateTime ChartDayBarStart(COleDateTime t, int period) {
  return t - COleDateTimeSpan(t.GetDay() % Period(period), 0, 0, 0);
}

COleDateTime ChartWeekBarStart(COleDateTime t) { return t - COleDateTimeSpan(t.GetDayOfWeek() - 1, 0, 0, 0); }

COleDateTime ChartMonthBarStart(COleDateTime t) { return t - COleDateTimeSpan(t.GetDay() - 1, 0, 0, 0); }
