// The chart control in place, live: the registered ZorHist asks the test
// history server on loopback for the symbol's history, which the chart
// draws; a click on the toolbar's interval button asks again and redraws at
// that interval, as does another symbol; trades of the test quote feed edit
// the newest bar and then append the next. The wall clock, the history's present, the zone (New
// York) and the trades' times are fixed by the test. Pictures of each state.
#include <gtest/gtest.h>

#include "chart_control_live_fixture.h"
#include <zortest/snapshot.h>

namespace {

using namespace chart_live_test;

// The Julian date of a New York time of the history's day, as the chart dates minute bars.
double MinuteDate(int hour, int minute) {
  constexpr double kMidnight = 2461208.5;  // 17 June 2026
  return kMidnight + (hour * 60 + minute) / 1440.0;
}

TEST_F(ChartControlLive, ASymbolShowsItsHistoryAndTheToolbarsIntervalAsksAgainAndRedraws) {
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("IBM")), S_OK);
  ASSERT_TRUE(WaitForBars(1)) << Interval();
  // The template's interval: the newest ticks, a point each.
  EXPECT_EQ(Interval(), "Interval: 1 Tick - Default");
  EXPECT_EQ(history.server->received().back().query.kind, 2);
  EXPECT_EQ(Records(), static_cast<LONG>(ServedRecords()));
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_history"));

  // Each interval button asks the server again and redraws the chart with
  // what it sent: one bar a record, a minute or a day apart, the newest last.
  struct Case {
    int button;
    const char* interval;
    int kind;  // of the server's records
    double step;
    const char* picture;
  };
  const Case cases[] = {{kOneMinuteButton, "Interval: 1 Minute - Default", 1, 1 / 1440.0, "chart_live_one_minute"},
                        {kOneDayButton, "Interval: 1 Day - Default", 0, 1, "chart_live_one_day"}};
  size_t requests = history.server->received().size();
  for (const Case& c : cases) {
    Calls();
    Click(c.button);
    ASSERT_TRUE(WaitForBars(++requests)) << c.interval;
    EXPECT_EQ(Interval(), c.interval);
    const testservers::ReceivedHistRequest asked = history.server->received().back();
    EXPECT_EQ(asked.query.symbol, "IBM");
    EXPECT_EQ(asked.query.kind, c.kind) << c.interval;
    const std::vector<Put> drawn = Closes(Calls());
    ASSERT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](const Put& p) { return p.member == "AppendValue"; }));
    ASSERT_GE(drawn.size(), 2u) << c.interval;
    EXPECT_EQ(drawn.size(), ServedRecords()) << c.interval;
    EXPECT_EQ(Records(), static_cast<LONG>(drawn.size())) << c.interval;
    EXPECT_NEAR(drawn.back().date - drawn[drawn.size() - 2].date, c.step, 1e-6) << c.interval;
    EXPECT_TRUE(zortest::Snapshot(window.hwnd, c.picture));
  }

  // Another symbol from the host: its history at the interval shown.
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("MSFT")), S_OK);
  ASSERT_TRUE(WaitForBars(++requests));
  EXPECT_EQ(history.server->received().back().query.symbol, "MSFT");
  EXPECT_EQ(history.server->received().back().query.kind, 0);
  EXPECT_EQ(Interval(), "Interval: 1 Day - Default");
  EXPECT_EQ(Records(), static_cast<LONG>(ServedRecords()));
}

TEST_F(ChartControlLive, TradesEditTheNewestBarThenAppendTheNext) {
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("IBM")), S_OK);
  ASSERT_TRUE(WaitForBars(1));
  Click(kOneMinuteButton);
  ASSERT_TRUE(WaitForBars(2));
  ASSERT_EQ(Interval(), "Interval: 1 Minute - Default");
  ASSERT_TRUE(history.feed->waitForSubscription("IBM", testservers::kTimeAndSales));
  const LONG bars = Records();
  Calls();

  // Inside the newest minute (10:29): that bar closes at the trade.
  history.Trade("IBM", 120.3, 300, kNow + 10);
  std::vector<Put> put;
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "EditValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 29), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.3);
  EXPECT_EQ(Records(), bars);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_bar_edited"));

  // The next minute (10:30): a bar of its own at the end, in view; the
  // trade after it in that minute edits it.
  history.Trade("IBM", 120.45, 100, kNow + 40);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "AppendValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 30), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.45);
  EXPECT_EQ(Records(), bars + 1);
  EXPECT_EQ(chart->GetLastVisibleRecord(), bars + 1) << "the chart follows the newest bar";
  history.Trade("IBM", 120.38, 200, kNow + 45);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "EditValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 30), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.38);
  EXPECT_EQ(Records(), bars + 1);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_bar_appended"));
}

}  // namespace
