// Bar starts: the start of the bar that holds a time, for each interval
// kind (the data objects' ConvertToEvenPeriod). N is the interval period;
// one below 1 counts as 1. Pure.
#pragma once
#include "mfc/afxdisp.h"

// t - (minute of t mod N) minutes; the seconds kept.
COleDateTime ChartMinuteBarStart(COleDateTime t, int period);
// t - (hour of t mod N) hours, at the whole hour.
COleDateTime ChartHourBarStart(COleDateTime t, int period);
// t - (day of month of t mod N) days (day 0 is the previous month's last).
COleDateTime ChartDayBarStart(COleDateTime t, int period);
// The Sunday on or before t, at t's time of day.
COleDateTime ChartWeekBarStart(COleDateTime t);
// The first of t's month, at t's time of day.
COleDateTime ChartMonthBarStart(COleDateTime t);
