// Dates and spans: parts read back to the nearest second, the day of the
// week, refused parts, arithmetic across the zero date and the whole units
// of a span.
#include <gtest/gtest.h>

#include "mfc/afxdisp.h"

namespace {

TEST(OleDateTime, PartsReadBackAsTheyWereSetAndTheWeekStartsOnSunday) {
  const struct {
    int y, mo, d, h, mi, s, dayOfWeek;
  } rows[] = {
      {2008, 6, 1, 0, 0, 0, 1},      // a Sunday
      {2008, 6, 7, 23, 59, 59, 7},   // a Saturday
      {2000, 2, 29, 12, 0, 0, 3},    // leap day, a Tuesday
      {1899, 12, 30, 0, 0, 0, 7},    // the zero date
      {1899, 12, 29, 6, 0, 0, 6},    // before it: the fraction runs the other way
      {9999, 12, 31, 23, 59, 59, 6},
      {100, 1, 1, 0, 0, 0, 6},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d << " " << r.h << ":" << r.mi << ":" << r.s);
    COleDateTime t(r.y, r.mo, r.d, r.h, r.mi, r.s);
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), r.y);
    EXPECT_EQ(t.GetMonth(), r.mo);
    EXPECT_EQ(t.GetDay(), r.d);
    EXPECT_EQ(t.GetHour(), r.h);
    EXPECT_EQ(t.GetMinute(), r.mi);
    EXPECT_EQ(t.GetSecond(), r.s);
    EXPECT_EQ(t.GetDayOfWeek(), r.dayOfWeek);
  }
  EXPECT_EQ(COleDateTime().m_dt, 0.0);
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
}

TEST(OleDateTime, PartsOutOfRangeMakeAnInvalidDate) {
  const int rows[][6] = {{2008, 4, 31, 0, 0, 0}, {2007, 2, 29, 0, 0, 0}, {2008, 13, 1, 0, 0, 0}, {2008, 1, 0, 0, 0, 0},
                         {2008, 1, 1, 24, 0, 0}, {2008, 1, 1, 0, 60, 0}, {2008, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},
                         {10000, 1, 1, 0, 0, 0}};
  for (const auto& r : rows) {
    COleDateTime t(r[0], r[1], r[2], r[3], r[4], r[5]);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << r[0] << "-" << r[1] << "-" << r[2];
    EXPECT_EQ(t.m_dt, 0.0);
    EXPECT_EQ(t.GetYear(), -1);
  }
  COleDateTime t;
  EXPECT_EQ(t.SetDate(2008, 2, 29), 0);
  EXPECT_EQ(t.GetDay(), 29);
}

TEST(OleDateTime, PartsAreReadToTheNearestSecond) {
  const COleDateTime base(2008, 6, 2, 10, 0, 59);
  // 0.4 s past a second stays in it, 0.6 s carries into the next minute.
  EXPECT_EQ(COleDateTime(base.m_dt + 0.4 / 86400).GetSecond(), 59);
  const COleDateTime carried(base.m_dt + 0.6 / 86400);
  EXPECT_EQ(carried.GetMinute(), 1);
  EXPECT_EQ(carried.GetSecond(), 0);
  // A date that falls short of midnight by a rounding error is midnight.
  const COleDateTime midnight(COleDateTime(2008, 6, 3, 0, 0, 0).m_dt - 1e-10);
  EXPECT_EQ(midnight.GetDay(), 3);
  EXPECT_EQ(midnight.GetHour(), 0);
  EXPECT_EQ(midnight.GetDayOfWeek(), 3);
}

TEST(OleDateTime, ArithmeticFollowsTheTimeLineAcrossTheZeroDate) {
  const COleDateTime zero;
  const COleDateTime before = zero - COleDateTimeSpan(0, 18, 0, 0);
  EXPECT_EQ(before.GetDay(), 29);
  EXPECT_EQ(before.GetHour(), 6);
  EXPECT_EQ(before.m_dt, -1.25);
  EXPECT_EQ((zero - before).m_span, 0.75);
  EXPECT_LT(before, zero);
  EXPECT_LT(COleDateTime(1899, 12, 29, 1, 0, 0), before);  // -1.0417 is earlier than -1.25
  EXPECT_EQ((before + COleDateTimeSpan(1, 0, 0, 0)).GetDay(), 30);

  COleDateTime t(2008, 5, 31, 23, 30, 0);
  t += COleDateTimeSpan(0, 0, 45, 0);
  EXPECT_EQ(t.GetMonth(), 6);
  EXPECT_EQ(t.GetDay(), 1);
  EXPECT_EQ(t.GetMinute(), 15);
  t -= COleDateTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(t.GetDay(), 31);
  EXPECT_EQ((COleDateTime(2008, 6, 2, 0, 0, 0) - COleDateTime(2008, 5, 31, 12, 0, 0)).m_span, 1.5);
}

TEST(OleDateTimeSpan, TotalsAreWholeUnitsAfterHalfASecond) {
  const COleDateTimeSpan fiveMinutes(0, 0, 5, 0);
  EXPECT_EQ(fiveMinutes.GetTotalMinutes(), 5);
  EXPECT_EQ(fiveMinutes.GetTotalSeconds(), 300);
  EXPECT_EQ(fiveMinutes.GetTotalHours(), 0);
  // A span a hair short of five minutes still reads five; 0.6 s short does not.
  EXPECT_EQ(COleDateTimeSpan(fiveMinutes.m_span - 1e-9).GetTotalMinutes(), 5);
  EXPECT_EQ(COleDateTimeSpan(fiveMinutes.m_span - 0.6 / 86400).GetTotalMinutes(), 4);
  EXPECT_EQ(COleDateTimeSpan(-fiveMinutes.m_span + 1e-9).GetTotalMinutes(), -5);
  EXPECT_EQ(COleDateTimeSpan(2, 12, 0, 0).GetTotalDays(), 2);
  EXPECT_EQ(COleDateTimeSpan(2, 12, 0, 0).GetTotalHours(), 60);
  EXPECT_EQ(COleDateTimeSpan(0, 0, 0, 0), COleDateTimeSpan());
  EXPECT_EQ((COleDateTimeSpan(1, 0, 0, 0) - COleDateTimeSpan(0, 12, 0, 0)).m_span, 0.5);
}

}  // namespace
