// Bar building: each interval kind's bars from one-minute, day and tick
// records, checked field by field against bars worked out by hand, with the
// records either side of each bar's end; and the bar starts.
#include <zortest/chart_bars.h>
#include <zortest/chart_data_fixture.h>

#include "CChartDataIterator.h"
#include "ChartBarStart.h"

namespace charttest {
namespace {

using zortest::ScriptedHistRecord;

using Bar = zortest::ChartBar;

// A one-minute record of June 2008 in New York: the i-th of a run has
// open 100+i, high 100.5+i, low 99.5+i, close 100.25+i, volume 10(i+1).
ScriptedHistRecord MinuteRec(int day, int hour, int minute, int i) {
  return {JuneEpoch(day, hour, minute), 0, 100.0 + i, 100.5 + i, 99.5 + i, 100.25 + i, 0, 10 * (i + 1)};
}

// A day bar dated midnight of its day, numbered as MinuteRec.
ScriptedHistRecord DayRec(int year, int month, int day, int i) {
  return {0, COleDateTime(year, month, day, 0, 0, 0), 100.0 + i, 100.5 + i, 99.5 + i, 100.25 + i, 0, 10 * (i + 1)};
}

// The bar of records first..last of a run made as MinuteRec numbers them.
Bar RunBar(double date, int first, int last) {
  LONG volume = 0;
  for (int i = first; i <= last; ++i) volume += 10 * (i + 1);
  return {date, 100.0 + first, 100.5 + last, 99.5 + first, 100.25 + last, volume};
}

class ChartBars : public ChartDataTest {
 protected:
  std::vector<Bar> MinuteBars(int type, int period, std::vector<ScriptedHistRecord> records) {
    CMatPtr<CChartData> data = Make(type, 1, period);
    Minutes()->records = std::move(records);
    return zortest::WalkBars(*data.GetPtr());
  }
  std::vector<Bar> DayBars(int type, int period, std::vector<ScriptedHistRecord> records) {
    CMatPtr<CChartData> data = Make(type, 1, period);
    Days()->records = std::move(records);
    return zortest::WalkBars(*data.GetPtr());
  }
};

double Jd(int month, int day, int hour, int minute) { return JulianOf(2008, month, day, hour, minute); }

TEST_F(ChartBars, FiveMinuteBarsTakeTheFirstOpenTheLastCloseTheExtremesAndTheSumOfVolumes) {
  std::vector<ScriptedHistRecord> records;
  for (int i = 0; i < 15; ++i) records.push_back(MinuteRec(2, 10, i, i));
  records[2].high = 130;  // inside the first bar, neither its first nor its last
  records[13].low = 50;
  records[4].high = 130;  // a tie keeps the value
  const std::vector<Bar> bars = MinuteBars(kChartIntervalMinute, 5, records);
  Bar first = RunBar(Jd(6, 2, 10, 0), 0, 4), third = RunBar(Jd(6, 2, 10, 10), 10, 14);
  first.high = 130;
  third.low = 50;
  // 10:04 closes the first bar, 10:05 opens the second.
  EXPECT_EQ(bars, (std::vector<Bar>{first, RunBar(Jd(6, 2, 10, 5), 5, 9), third}));
}

TEST_F(ChartBars, MinuteBarsOfFewRecordsGapsAndNone) {
  // Two records inside one bar: dated at its start, closed by the later.
  EXPECT_EQ(MinuteBars(kChartIntervalMinute, 5, {MinuteRec(2, 10, 3, 0), MinuteRec(2, 10, 4, 1)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 10, 0), 0, 1)}));
  // One record: one bar of its own values.
  EXPECT_EQ(MinuteBars(kChartIntervalMinute, 5, {MinuteRec(2, 10, 2, 7)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 10, 0), 7, 7)}));
  EXPECT_TRUE(MinuteBars(kChartIntervalMinute, 5, {}).empty());
  // Overnight: the next day's first record is far from the last bar and opens its own, at 09:30.
  EXPECT_EQ(MinuteBars(kChartIntervalMinute, 5, {MinuteRec(2, 15, 58, 0), MinuteRec(2, 15, 59, 1), MinuteRec(3, 9, 30, 2)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 15, 55), 0, 1), RunBar(Jd(6, 3, 9, 30), 2, 2)}));
  // Thirty-minute bars align on the half hour: 10:47 belongs to 10:30.
  EXPECT_EQ(MinuteBars(kChartIntervalMinute, 30, {MinuteRec(2, 10, 29, 0), MinuteRec(2, 10, 30, 1), MinuteRec(2, 10, 47, 2),
                                                 MinuteRec(2, 10, 59, 3), MinuteRec(2, 11, 0, 4)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 10, 0), 0, 0), RunBar(Jd(6, 2, 10, 30), 1, 3), RunBar(Jd(6, 2, 11, 0), 4, 4)}));
}

TEST_F(ChartBars, HourBarsMeasureFromTheFirstRecordsOwnTime) {
  // One hour from 09:30: the bar holds 09:30 to 10:29 and is dated 09:00.
  std::vector<ScriptedHistRecord> records;
  for (int i = 0; i < 62; ++i) records.push_back(MinuteRec(2, 9 + (30 + i) / 60, (30 + i) % 60, i));
  EXPECT_EQ(MinuteBars(kChartIntervalHour, 1, records),
            (std::vector<Bar>{RunBar(Jd(6, 2, 9, 0), 0, 59), RunBar(Jd(6, 2, 10, 0), 60, 61)}));
  // Four hours from 09:30: dated 08:00, closed before the first record of
  // 13:30 or later, which opens the next bar, dated 12:00.
  EXPECT_EQ(MinuteBars(kChartIntervalHour, 4,
                       {MinuteRec(2, 9, 30, 0), MinuteRec(2, 10, 30, 1), MinuteRec(2, 11, 30, 2), MinuteRec(2, 12, 30, 3),
                        MinuteRec(2, 13, 29, 4), MinuteRec(2, 13, 30, 5), MinuteRec(2, 15, 59, 6)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 8, 0), 0, 4), RunBar(Jd(6, 2, 12, 0), 5, 6)}));
}

TEST_F(ChartBars, DayWeekAndMonthBarsAreDatedNoonOfTheirStart) {
  // Day bars, one a day and two a day (2 June is even: bars start on even days).
  EXPECT_EQ(DayBars(kChartIntervalDay, 1, {DayRec(2008, 6, 2, 0), DayRec(2008, 6, 3, 1)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 12, 0), 0, 0), RunBar(Jd(6, 3, 12, 0), 1, 1)}));
  EXPECT_EQ(DayBars(kChartIntervalDay, 2, {DayRec(2008, 6, 2, 0), DayRec(2008, 6, 3, 1), DayRec(2008, 6, 4, 2)}),
            (std::vector<Bar>{RunBar(Jd(6, 2, 12, 0), 0, 1), RunBar(Jd(6, 4, 12, 0), 2, 2)}));
  // Weekdays of 2 to 13 June 2008: the weeks of Sunday 1 and Sunday 8 June.
  std::vector<ScriptedHistRecord> weekdays;
  for (int d : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}) weekdays.push_back(DayRec(2008, 6, d, static_cast<int>(weekdays.size())));
  EXPECT_EQ(DayBars(kChartIntervalWeek, 1, weekdays),
            (std::vector<Bar>{RunBar(Jd(6, 1, 12, 0), 0, 4), RunBar(Jd(6, 8, 12, 0), 5, 9)}));
  // 28 May to 3 June: the months of 1 May and 1 June.
  EXPECT_EQ(DayBars(kChartIntervalMonth, 1,
                    {DayRec(2008, 5, 28, 0), DayRec(2008, 5, 29, 1), DayRec(2008, 5, 30, 2), DayRec(2008, 6, 2, 3),
                     DayRec(2008, 6, 3, 4)}),
            (std::vector<Bar>{RunBar(Jd(5, 1, 12, 0), 0, 2), RunBar(Jd(6, 1, 12, 0), 3, 4)}));
  // Two-month bars start at the month of their first record, not at an even month.
  EXPECT_EQ(DayBars(kChartIntervalMonth, 2,
                    {DayRec(2008, 5, 30, 0), DayRec(2008, 6, 2, 1), DayRec(2008, 7, 1, 2), DayRec(2008, 8, 1, 3)}),
            (std::vector<Bar>{RunBar(Jd(5, 1, 12, 0), 0, 1), RunBar(Jd(7, 1, 12, 0), 2, 3)}));
}

TEST_F(ChartBars, TicksAreOneBarEachOldestFirstAndFillOnlyCloseVolumeAndDate) {
  CMatPtr<CChartData> data = Make(kChartIntervalTick, 1);
  Ticks()->records = {{JuneEpoch(2, 10, 0, 1), 0, 0, 0, 0, 0, 25.5, 100},
                      {JuneEpoch(2, 10, 0, 2), 0, 0, 0, 0, 0, 25.75, 200},
                      {JuneEpoch(2, 10, 0, 2), 0, 0, 0, 0, 0, 25.25, 300}};
  CChartDataIterator* it = data->GetIterator();
  std::vector<Bar> bars;
  while (it->HasNext()) {
    Bar b{0, -1, -1, -1, 0, 0};
    LONG volume = 0;
    CChartJulianDate date;
    it->Next(&b.open, &b.high, &b.close, &b.low, &volume, &date);
    b.volume = volume;
    b.date = date.GetValue();
    bars.push_back(b);
  }
  const double second = 1.0 / 86400;
  EXPECT_EQ(bars, (std::vector<Bar>{{Jd(6, 2, 10, 0) + second, -1, -1, -1, 25.5, 100},
                                    {Jd(6, 2, 10, 0) + 2 * second, -1, -1, -1, 25.75, 200},
                                    {Jd(6, 2, 10, 0) + 2 * second, -1, -1, -1, 25.25, 300}}));
  // A second walk starts again at the oldest.
  EXPECT_TRUE(data->GetIterator()->HasNext());
}

TEST(ChartBarStart, EachKindsStartOfTheBarThatHoldsATime) {
  const COleDateTime t(2008, 6, 3, 10, 47, 30);  // a Tuesday
  EXPECT_EQ(ChartMinuteBarStart(t, 30), COleDateTime(2008, 6, 3, 10, 30, 30));  // seconds kept
  EXPECT_EQ(ChartMinuteBarStart(t, 5), COleDateTime(2008, 6, 3, 10, 45, 30));
  EXPECT_EQ(ChartMinuteBarStart(t, 0), t);  // no period: one minute
  EXPECT_EQ(ChartHourBarStart(COleDateTime(2008, 6, 3, 14, 20, 10), 4), COleDateTime(2008, 6, 3, 12, 0, 0));
  EXPECT_EQ(ChartHourBarStart(COleDateTime(2008, 6, 3, 3, 59, 59), 4), COleDateTime(2008, 6, 3, 0, 0, 0));
  EXPECT_EQ(ChartDayBarStart(COleDateTime(2008, 6, 3, 0, 0, 0), 7), COleDateTime(2008, 5, 31, 0, 0, 0));
  EXPECT_EQ(ChartDayBarStart(COleDateTime(2008, 6, 9, 0, 0, 0), 7), COleDateTime(2008, 6, 7, 0, 0, 0));
  EXPECT_EQ(ChartDayBarStart(COleDateTime(2008, 6, 7, 0, 0, 0), 7), COleDateTime(2008, 6, 7, 0, 0, 0));
  EXPECT_EQ(ChartWeekBarStart(t), COleDateTime(2008, 6, 1, 10, 47, 30));
  EXPECT_EQ(ChartWeekBarStart(COleDateTime(2008, 6, 1, 0, 0, 0)), COleDateTime(2008, 6, 1, 0, 0, 0));
  EXPECT_EQ(ChartWeekBarStart(COleDateTime(2008, 6, 7, 23, 0, 0)), COleDateTime(2008, 6, 1, 23, 0, 0));
  EXPECT_EQ(ChartMonthBarStart(t), COleDateTime(2008, 6, 1, 10, 47, 30));  // time of day kept
  EXPECT_EQ(ChartMonthBarStart(COleDateTime(2008, 3, 1, 0, 0, 0)), COleDateTime(2008, 3, 1, 0, 0, 0));
  EXPECT_EQ(ChartMonthBarStart(COleDateTime(2008, 2, 29, 0, 0, 0)), COleDateTime(2008, 2, 1, 0, 0, 0));
}

}  // namespace
}  // namespace charttest
