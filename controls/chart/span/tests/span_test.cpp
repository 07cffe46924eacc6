// Spans: the type tests, minutes per unit, request and bar lengths, equality
// and the selected span.
#include <gtest/gtest.h>

#include "CChartDataSpan.h"
#include "CChartDataSpanCollMgr.h"
#include "ChartIntervalTypes.h"

namespace {

TEST(ChartDataSpan, TypeTestsNameOneIdEachAndTickTakesItsTwoForms) {
  const int types[] = {kChartIntervalMinute, kChartIntervalHour, kChartIntervalDay, kChartIntervalWeek,
                       kChartIntervalMonth, kChartIntervalTick, 17576, 17577, 17578, 17574, 17500, -1};
  for (int type : types) {
    SCOPED_TRACE(type);
    const CChartDataSpan interval(0, -1, 1, type);
    const CChartDataSpan span(1, type, 1, -1);
    const bool tick = type >= 17575 && type <= 17577;
    EXPECT_EQ(interval.IsIntervalTypeMin(), type == 17449);
    EXPECT_EQ(interval.IsIntervalTypeHour(), type == 17476);
    EXPECT_EQ(interval.IsIntervalTypeDay(), type == 17499);
    EXPECT_EQ(interval.IsIntervalTypeWeek(), type == 17526);
    EXPECT_EQ(interval.IsIntervalTypeMonth(), type == 17548);
    EXPECT_EQ(interval.IsIntervalTypeTick(), tick);
    EXPECT_EQ(span.IsSpanTypeMin(), type == 17449);
    EXPECT_EQ(span.IsSpanTypeHour(), type == 17476);
    EXPECT_EQ(span.IsSpanTypeDay(), type == 17499);
    EXPECT_EQ(span.IsSpanTypeWeek(), type == 17526);
    EXPECT_EQ(span.IsSpanTypeMonth(), type == 17548);
    EXPECT_EQ(span.IsSpanTypeTick(), tick);
    // Only the first tick id has minutes.
    const int minutes = type == 17449 ? 1 : type == 17476 ? 60 : type == 17499 ? 1440 : type == 17526 ? 10080
                        : type == 17548 ? 43200 : type == 17575 ? 1 : 0;
    EXPECT_EQ(CChartDataSpan::MinutesPerUnit(type), minutes);
  }
}

TEST(ChartDataSpan, PeriodsInMinutesAndBarLengths) {
  const struct {
    int period, type;
    int minutes;
    double barDays;
  } rows[] = {
      {5, kChartIntervalMinute, 5, 5.0 / 1440},  {4, kChartIntervalHour, 240, 4.0 / 24},
      {2, kChartIntervalDay, 2880, 2.0},         {1, kChartIntervalWeek, 10080, 7.0},
      {3, kChartIntervalWeek, 30240, 7.0},       {2, kChartIntervalMonth, 86400, 31.0},
      {6, kChartIntervalMonth, 259200, 31.0},    {1, kChartIntervalTick, 1, 0.0},
      {1, -1, 0, 0.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.period << " of " << r.type);
    const CChartDataSpan span(0, -1, r.period, r.type);
    EXPECT_EQ(span.GetIntervalPeriodInMinutes(), r.minutes);
    EXPECT_DOUBLE_EQ(span.CreateOleDateTimeSpanForIntervalPeriod().m_span, r.barDays);
  }
}

TEST(ChartDataSpan, RequestLengthIsTheSpanOrTheMinimumCountOfBars) {
  CChartDataSpan threeDays(3, kChartIntervalDay, 5, kChartIntervalMinute);
  EXPECT_EQ(threeDays.GetIntervalSpanInMinutes(), 4320);
  EXPECT_EQ(threeDays.CreateOleDateTimeSpanForServerRequest().GetTotalMinutes(), 4320);
  threeDays.SetMinimumChartRecCount(300);
  EXPECT_EQ(threeDays.CreateOleDateTimeSpanForServerRequest().GetTotalMinutes(), 1500);
  // One minute per tick unit.
  EXPECT_EQ(CChartDataSpan(100, kChartIntervalTick, 1, kChartIntervalTick).CreateOleDateTimeSpanForServerRequest()
                .GetTotalMinutes(),
            100);
  // A count of 1 and of 0 (not above 0: the span holds).
  CChartDataSpan hours(2, kChartIntervalHour, 4, kChartIntervalHour);
  hours.SetMinimumChartRecCount(1);
  EXPECT_EQ(hours.CreateOleDateTimeSpanForServerRequest().GetTotalMinutes(), 240);
  hours.SetMinimumChartRecCount(0);
  EXPECT_EQ(hours.CreateOleDateTimeSpanForServerRequest().GetTotalMinutes(), 120);
  // Sums past an int are held to its range instead of wrapping.
  const CChartDataSpan huge(100000, kChartIntervalMonth, 1, kChartIntervalMonth);
  EXPECT_EQ(huge.GetIntervalSpanInMinutes(), INT32_MAX);
}

TEST(ChartDataSpan, TheDefaultHasNoTypeAndEqualityTakesEveryField) {
  const CChartDataSpan none;
  EXPECT_EQ(none.GetSpan(), 0);
  EXPECT_EQ(none.GetSpanType(), -1);
  EXPECT_EQ(none.GetIntervalPeriod(), 1);
  EXPECT_EQ(none.GetIntervalType(), -1);
  EXPECT_EQ(none.GetIntervalPeriodInMinutes(), 0);
  EXPECT_EQ(none.GetIntervalSpanInMinutes(), 0);
  EXPECT_EQ(none.CreateOleDateTimeSpanForIntervalPeriod().m_span, 0.0);
  EXPECT_EQ(none.CreateOleDateTimeSpanForServerRequest().m_span, 0.0);

  const CChartDataSpan a(120, kChartIntervalMinute, 5, kChartIntervalMinute);
  CChartDataSpan b(a);
  EXPECT_TRUE(a == b);
  b.SetMinimumChartRecCount(120);
  EXPECT_FALSE(a == b);
  for (int field = 0; field < 4; ++field) {
    CChartDataSpan c(a);
    if (field == 0) c.SetSpan(121);
    if (field == 1) c.SetSpanType(kChartIntervalHour);
    if (field == 2) c.SetIntervalPeriod(6);
    if (field == 3) c.SetIntervalType(kChartIntervalHour);
    EXPECT_FALSE(a == c) << field;
  }
  CChartDataSpan d;
  d = a;
  EXPECT_TRUE(d == a);
}

TEST(ChartDataSpanCollMgr, KeepsTheSelectionUntilADifferentSpanIsSelected) {
  CChartDataSpanCollMgr mgr;
  EXPECT_TRUE(mgr.GetSelected() == CChartDataSpan());
  const CChartDataSpan five(120, kChartIntervalMinute, 5, kChartIntervalMinute);
  mgr.SetSelected(five);
  EXPECT_TRUE(mgr.GetSelected() == five);
  mgr.SetSelected(CChartDataSpan(five));
  EXPECT_TRUE(mgr.GetSelected() == five);
  CChartDataSpan withMinimum(five);
  withMinimum.SetMinimumChartRecCount(120);
  mgr.SetSelected(withMinimum);
  EXPECT_TRUE(mgr.GetSelected() == withMinimum);
}

}  // namespace
