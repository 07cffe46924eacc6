// Live updators: for each live record of a chunk in, whether the chart's
// last bar changes or a new one opens, by interval kind and period, with
// the records either side of each bar's end; week and month charts merge a
// live record inside their week or month.
#include <zortest/chart_data_fixture.h>

namespace charttest {
namespace {

using zortest::ScriptedHistRecord;

ScriptedHistRecord Minute(int day, int hour, int minute) { return {JuneEpoch(day, hour, minute), 0, 1, 1, 1, 1, 0, 1}; }
ScriptedHistRecord Day(int month, int day) { return {0, COleDateTime(2008, month, day, 0, 0, 0), 1, 1, 1, 1, 0, 1}; }

class ChartUpdators : public ChartDataTest {
 protected:
  // A chunk of one record requested and in; then the live steps, each a
  // record appended (hetNew, "new") or the newest changed (hetUpdate,
  // "update"); what the document was told, step by step.
  struct Step {
    const char* event;
    ScriptedHistRecord record;  // appended by a "new"
  };
  std::vector<std::string> Live(int type, int period, ScriptedHistRecord first, std::vector<Step> steps) {
    CMatPtr<CChartData> data = Make(type, 9, period);
    zortest::ScriptedHistObject<IZorHistMinBar>* minutes = nullptr;
    zortest::ScriptedHistObject<IZorHistDayBar>* days = nullptr;
    IDispatch* hist = nullptr;
    if (type == kChartIntervalMinute || type == kChartIntervalHour) {
      minutes = Minutes();
      minutes->records = {first};
      hist = minutes;
    } else {
      days = Days();
      days->records = {first};
      hist = days;
    }
    data->RequestData(100, &document);
    mgr->FireData(9, hist, hetInitial);
    document.deliveries.clear();
    for (const Step& step : steps) {
      const bool isNew = std::string(step.event) == "new";
      if (isNew && minutes) minutes->records.push_back(step.record);
      if (isNew && days) days->records.push_back(step.record);
      mgr->FireData(9, hist, isNew ? hetNew : hetUpdate);
    }
    return document.Names();
  }
};

TEST_F(ChartUpdators, FiveMinuteChartsOpenABarOnlyFiveMinutesFromTheBarStart) {
  // The first live record 10:07 is inside the bar of 10:05: an update; 10:09
  // still is; 10:10 opens the next bar.
  EXPECT_EQ(Live(kChartIntervalMinute, 5, Minute(2, 10, 4),
                 {{"new", Minute(2, 10, 7)}, {"update", {}}, {"new", Minute(2, 10, 9)}, {"new", Minute(2, 10, 10)},
                  {"update", {}}, {"new", Minute(2, 10, 14)}, {"new", Minute(2, 10, 15)}}),
            (std::vector<std::string>{"SetDataMinuteUpdate", "SetDataMinuteUpdate", "SetDataMinuteUpdate",
                                      "SetDataMinuteNew", "SetDataMinuteUpdate", "SetDataMinuteUpdate",
                                      "SetDataMinuteNew"}));
  // A first live record on a bar start opens its bar; a first update never does.
  EXPECT_EQ(Live(kChartIntervalMinute, 5, Minute(2, 10, 4), {{"new", Minute(2, 10, 5)}, {"new", Minute(2, 10, 6)}}),
            (std::vector<std::string>{"SetDataMinuteNew", "SetDataMinuteUpdate"}));
  EXPECT_EQ(Live(kChartIntervalMinute, 5, Minute(2, 10, 5), {{"update", {}}, {"new", Minute(2, 10, 6)}}),
            (std::vector<std::string>{"SetDataMinuteUpdate", "SetDataMinuteUpdate"}));
  // One-minute charts: every new record is a new bar.
  EXPECT_EQ(Live(kChartIntervalMinute, 1, Minute(2, 10, 4), {{"new", Minute(2, 10, 5)}, {"update", {}}, {"new", Minute(2, 10, 6)}}),
            (std::vector<std::string>{"SetDataMinuteNew", "SetDataMinuteUpdate", "SetDataMinuteNew"}));
}

TEST_F(ChartUpdators, FourHourChartsCountWholeHoursFromTheBarStart) {
  EXPECT_EQ(Live(kChartIntervalHour, 4, Minute(2, 14, 19),
                 {{"new", Minute(2, 14, 20)}, {"new", Minute(2, 15, 59)}, {"new", Minute(2, 16, 0)}, {"new", Minute(2, 19, 59)},
                  {"new", Minute(2, 20, 0)}}),
            (std::vector<std::string>{"SetDataMinuteUpdate", "SetDataMinuteUpdate", "SetDataMinuteNew",
                                      "SetDataMinuteUpdate", "SetDataMinuteNew"}));
}

TEST_F(ChartUpdators, DayChartsOpenABarForTheNextDay) {
  EXPECT_EQ(Live(kChartIntervalDay, 1, Day(6, 11), {{"update", {}}, {"update", {}}, {"new", Day(6, 12)}, {"update", {}}}),
            (std::vector<std::string>{"SetDataUpdate", "SetDataUpdate", "SetDataNew", "SetDataUpdate"}));
}

TEST_F(ChartUpdators, WeekAndMonthChartsUpdateTheirBarUntilTheNextWeekOrMonth) {
  // Wednesday 11 June updated twice stays one bar; Saturday 14 June is the
  // same week; Monday 16 June opens the week of Sunday 15 June.
  EXPECT_EQ(Live(kChartIntervalWeek, 1, Day(6, 11),
                 {{"update", {}}, {"update", {}}, {"new", Day(6, 14)}, {"new", Day(6, 16)}, {"update", {}}}),
            (std::vector<std::string>{"SetDataUpdate", "SetDataUpdate", "SetDataUpdate", "SetDataNew", "SetDataUpdate"}));
  // 30 June is June's; 1 July opens July.
  EXPECT_EQ(Live(kChartIntervalMonth, 1, Day(6, 11),
                 {{"update", {}}, {"update", {}}, {"new", Day(6, 30)}, {"new", Day(7, 1)}, {"update", {}}}),
            (std::vector<std::string>{"SetDataUpdate", "SetDataUpdate", "SetDataUpdate", "SetDataNew", "SetDataUpdate"}));
}

TEST_F(ChartUpdators, TheDocumentReadsTheNewestRecordOfALiveChange) {
  CMatPtr<CChartData> data = Make(kChartIntervalDay, 5);
  Days()->records = {Day(6, 10), {0, COleDateTime(2008, 6, 11, 0, 0, 0), 20, 22, 19, 21, 0, 5000}};
  double open = 0, high = 0, low = 0, close = 0;
  LONG volume = 0;
  COleDateTime date;
  document.onDelivery = [&](const zortest::ChartDelivery& d) {
    if (d.what == "SetDataUpdate") d.data->GetDataUpdate(&open, &high, &low, &close, &volume, &date);
  };
  data->RequestData(100, &document);
  mgr->FireData(5, Days(), hetInitial);
  Days()->records.back().close = 21.5;
  mgr->FireData(5, Days(), hetUpdate);
  EXPECT_EQ((std::vector<double>{open, high, low, close}), (std::vector<double>{20, 22, 19, 21.5}));
  EXPECT_EQ(volume, 5000);
  EXPECT_EQ(date, COleDateTime(2008, 6, 11, 0, 0, 0));
}

}  // namespace
}  // namespace charttest
