// The data objects' dates: Julian dates, seconds since 1970 in UTC and in
// the local zone (New York, fixed by the test), the differences the bar
// builders count, placeholder dates and the placeholder object.
#include <zortest/chart_data_fixture.h>

#include "CChartDataDummy.h"
#include "CChartDataIterator.h"
#include <zortest/box_recorder.h>

namespace charttest {
namespace {

// Julian days begin at noon, so midnight carries a half: 2008-06-02 00:00 is 2454619.5, and 10:30
// adds 10.5 / 24 = 0.4375, which makes the 2454619.9375 of the third row.
TEST(ChartDates, JulianDatesOfTheFormulasRange) {
  const struct {
    int y, mo, d, h, mi, s;
    double jd;
  } rows[] = {
      {2000, 1, 1, 12, 0, 0, 2451545.0},
      {2000, 1, 1, 0, 0, 0, 2451544.5},
      {2008, 6, 2, 10, 30, 0, 2454619.9375},
      {1900, 2, 28, 0, 0, 0, 2415078.5},  // the sign term turns between these two
      {1900, 3, 1, 0, 0, 0, 2415079.5},
      {1899, 12, 30, 0, 0, 0, 2415018.5},  // the zero date
      {1801, 1, 1, 0, 0, 0, 2378861.5},
      {2099, 12, 31, 23, 59, 59, 2488069.5 - 1.0 / 86400},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d << " " << r.h << ":" << r.mi << ":" << r.s);
    // The tolerance of 1e-7 day is about 9 ms: room for rounding, yet far below one second (about
    // 1.16e-5 day), so a second lost in the 23:59:59 row still fails.
    EXPECT_NEAR(CChartData::ToJulianDate(r.y, r.mo, r.d, r.h, r.mi, r.s), r.jd, 1e-7);
    EXPECT_NEAR(CChartData::ToJulianDate(COleDateTime(r.y, r.mo, r.d, r.h, r.mi, r.s)).GetValue(), r.jd, 1e-7);
  }
}

TEST(ChartDates, SecondsSince1970InUtcAndInTheLocalZone) {
  // The local column holds for this zone alone: five hours behind UTC in winter, four after the
  // spring change.
  zortest::TimeZone zone("America/New_York");
  const struct {
    LONG seconds;
    COleDateTime utc, local;
  } rows[] = {
      {1199145599, COleDateTime(2007, 12, 31, 23, 59, 59), COleDateTime(2007, 12, 31, 18, 59, 59)},
      {1199145600, COleDateTime(2008, 1, 1, 0, 0, 0), COleDateTime(2007, 12, 31, 19, 0, 0)},
      // Either side of the spring change: 01:59:59 EST, then 03:00:00 EDT.
      {1205045999, COleDateTime(2008, 3, 9, 6, 59, 59), COleDateTime(2008, 3, 9, 1, 59, 59)},
      {1205046000, COleDateTime(2008, 3, 9, 7, 0, 0), COleDateTime(2008, 3, 9, 3, 0, 0)},
      {0, COleDateTime(1970, 1, 1, 0, 0, 0), COleDateTime(1969, 12, 31, 19, 0, 0)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.seconds);
    COleDateTime utc, local;
    CChartData::EpochToUTCTime(r.seconds, &utc);
    CChartData::EpochToLocalTime(r.seconds, &local);
    EXPECT_EQ(utc, r.utc);
    EXPECT_EQ(local, r.local);
  }
  // Another zone, another local time of the same instant.
  zone.Set("Asia/Tokyo");
  COleDateTime tokyo;
  // The instant that was 19:00 on December 31 in New York is 09:00 on January 1 here; a zone
  // remembered from the calls above would fail.
  CChartData::EpochToLocalTime(1199145600, &tokyo);
  EXPECT_EQ(tokyo, COleDateTime(2008, 1, 1, 9, 0, 0));
}

TEST(ChartDates, DifferencesInWholeUnits) {
  const COleDateTime a(2008, 6, 2, 10, 0, 0);
  // These spans probe the edge of a unit. 4:59.4 is 299.4 seconds, which rounds to 299 and gives 4
  // whole minutes; 4:59.6 rounds to 300 and gives 5. The rounding to seconds comes before the cut
  // to whole units.
  const COleDateTimeSpan shortOfFive(0, 0, 4, 59), second(1.0 / 86400);
  const struct {
    const char* what;
    COleDateTime b;
    int minutes, hours, days, weeks, months;
  } rows[] = {
      {"same", a, 0, 0, 0, 0, 0},
      {"4:59.4", a + shortOfFive + COleDateTimeSpan(0.4 * second.m_span), 4, 0, 0, 0, 0},
      {"4:59.6 counts as 5", a + shortOfFive + COleDateTimeSpan(0.6 * second.m_span), 5, 0, 0, 0, 0},
      {"59:59.6 counts as an hour", a + COleDateTimeSpan(0, 0, 59, 59) + COleDateTimeSpan(0.6 * second.m_span), 60, 1,
       0, 0, 0},
      {"a day less a second", a + COleDateTimeSpan(0, 23, 59, 59), 1439, 23, 0, 0, 0},
      {"a day", a + COleDateTimeSpan(1, 0, 0, 0), 1440, 24, 1, 0, 0},
      {"six days", COleDateTime(2008, 6, 8, 10, 0, 0), 8640, 144, 6, 0, 0},
      {"seven days", COleDateTime(2008, 6, 9, 10, 0, 0), 10080, 168, 7, 1, 0},
      {"the first of the next month", COleDateTime(2008, 7, 1, 0, 0, 0), 41160, 686, 28, 4, 1},
      {"the new year", COleDateTime(2009, 1, 31, 0, 0, 0), 349320, 5822, 242, 34, 7},
      {"earlier", COleDateTime(2008, 5, 31, 10, 0, 0), -2880, -48, -2, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Units up to weeks are cut towards zero: 28 days 14 hours gives 686 hours, 28 days and 4
    // weeks, and two days back gives -2 days but 0 weeks. Months go by the calendar, yet the May
    // 31 row expects 0 and not -1 for an earlier date.
    EXPECT_EQ(CChartData::GetMinDiff(a, r.b), r.minutes);
    EXPECT_EQ(CChartData::GetHoursDiff(a, r.b), r.hours);
    EXPECT_EQ(CChartData::GetDaysDiff(a, r.b), r.days);
    EXPECT_EQ(CChartData::GetWeeksDiff(a, r.b), r.weeks);
    EXPECT_EQ(CChartData::GetMonthsDiff(a, r.b), r.months);
  }
  // Months count month starts passed, whatever the day.
  EXPECT_EQ(CChartData::GetMonthsDiff(COleDateTime(2008, 5, 31, 23, 0, 0), COleDateTime(2008, 6, 1, 0, 0, 0)), 1);
  // Across the year end the years count as twelve months: 12 * (2009 - 2008) + 1 - 12 = 1.
  EXPECT_EQ(CChartData::GetMonthsDiff(COleDateTime(2008, 12, 31, 0, 0, 0), COleDateTime(2009, 1, 1, 0, 0, 0)), 1);
  // 29 days within one month pass no month start.
  EXPECT_EQ(CChartData::GetMonthsDiff(COleDateTime(2008, 6, 1, 0, 0, 0), COleDateTime(2008, 6, 30, 0, 0, 0)), 0);
}

TEST(ChartDates, PlaceholderDatesAreReadOnlyInsideTheList) {
  CChartDataDummy dummy;
  // A date that is not in the list, so a failed GetDate that wrote to its output would show.
  const COleDateTime kept(2001, 2, 3, 4, 5, 6);
  COleDateTime out = kept;
  EXPECT_FALSE(dummy.GetDate(0, &out));
  dummy.AddDate(COleDateTime(2008, 6, 2, 12, 0, 0));
  dummy.AddDate(COleDateTime(2008, 6, 3, 12, 0, 0));
  EXPECT_FALSE(dummy.GetDate(-1, &out));
  // Two dates have the indexes 0 and 1, so 2 is the first one past the end.
  EXPECT_FALSE(dummy.GetDate(2, &out));
  EXPECT_EQ(out, kept);
  ASSERT_TRUE(dummy.GetDate(1, &out));
  EXPECT_EQ(out, COleDateTime(2008, 6, 3, 12, 0, 0));
  dummy.ClearDates();
  EXPECT_FALSE(dummy.GetDate(0, &out));
}

TEST(ChartDummyData, YieldsEmptyBarsAtItsDatesThenAtTheZeroDate) {
  CChartDataDummy dummy;
  EXPECT_TRUE(dummy.IsDummy());
  EXPECT_EQ(dummy.GetCount(), 50);
  // One bar more than the dates added below, so that the walk runs past the list and its third bar
  // has to fall back on the zero date.
  dummy.SetCount(3);
  dummy.AddDate(COleDateTime(2008, 6, 2, 12, 0, 0));
  dummy.AddDate(COleDateTime(2008, 6, 3, 12, 0, 0));
  CChartDataIterator* it = dummy.GetIterator();
  std::vector<double> dates;
  while (it->HasNext()) {
    double open = 0, high = 0, close = 0, low = 0;
    LONG volume = 0;
    CChartJulianDate date;
    // Next hands out close before low, unlike GetDataUpdate with its open, high, low, close. All
    // four are doubles, so a swap would compile without a word.
    it->Next(&open, &high, &close, &low, &volume, &date);
    EXPECT_EQ((std::vector<double>{open, high, close, low}),
              (std::vector<double>{-987654321.0, -987654321.0, -987654321.0, -987654321.0}));
    EXPECT_EQ(volume, -987654321);
    dates.push_back(date.GetValue());
  }
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_DOUBLE_EQ(dates[0], JulianOf(2008, 6, 2, 12, 0));
  EXPECT_DOUBLE_EQ(dates[1], JulianOf(2008, 6, 3, 12, 0));
  // The zero date, 1899-12-30 at midnight, as a Julian date.
  EXPECT_DOUBLE_EQ(dates[2], 2415018.5);
  // A second walk starts again; the record access answers as a placeholder does.
  EXPECT_TRUE(dummy.GetIterator()->HasNext());
  EXPECT_FALSE(dummy.SetRecIndex(0));
  EXPECT_EQ(dummy.GetRecIndex(), 0);
  EXPECT_EQ(dummy.GetVolume(), 0);
  EXPECT_EQ(dummy.GetJulianDate().GetValue(), 0.0);
  EXPECT_EQ(dummy.GetOleDateTime().m_dt, 0.0);
  // Even a real date converts to the zero date, as a placeholder has no bar periods.
  EXPECT_EQ(dummy.ConvertToEvenPeriod(COleDateTime(2008, 6, 2, 10, 0, 0)).m_dt, 0.0);
}

// No request was made, so the placeholder has no user to tell; the failure goes to a message box
// and is stored as well.
TEST(ChartDummyData, AFailureOfAPlaceholderIsShownInABox) {
  // Has to exist before the error is fired, because the box comes up within Hist_OnError.
  zortest::BoxRecorder boxes;
  CChartDataDummy dummy;
  dummy.Hist_OnError(-1, nullptr, errServerSideDataLoad);  // a placeholder's id is -1
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error on history data request"}));
  EXPECT_TRUE(dummy.HasError());
}

}  // namespace
}  // namespace charttest
