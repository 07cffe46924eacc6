// The chart's record axis, visible range and panels.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "chart_model.h"

namespace stockchart {
namespace {

constexpr double kDay = 2454466.5;  // midnight, 1 January 2008

// A chart of symbol X with a candle price group on panel 0 and a volume panel.
ChartModel PriceChart() {
  ChartModel m;
  m.symbol = "X";
  m.AddPanel();
  // The group is four separate series that share the symbol prefix and the panel; each takes its
  // own values.
  for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) EXPECT_TRUE(m.AddSeries(s, kCandleSeries, 0).Ok());
  EXPECT_EQ(m.AddPanel(), 1);
  EXPECT_TRUE(m.AddSeries("X.volume", kVolumeSeries, 1).Ok());
  return m;
}

// The series must exist, as the pointer found is used unchecked.
std::vector<double> Values(const ChartModel& m, const char* series) { return m.FindSeries(series)->values; }

// Runs short scripts of appends, ticks and edits against a fresh chart and compares the whole axis
// and three whole series, so a value that lands in the wrong record shows as well as a missing
// one.
TEST(RecordAxis, DatesKeyTheRecordsOfEverySeries) {
  struct Step {
    const char* what;  // a: append, t: tick, e: edit
    const char* series;
    double date, value;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> dates;
    std::vector<double> closes;
    std::vector<double> volumes;
  };
  // Stands for a record where the series has no value. In the first case the volume comes for the
  // first day only, so its second entry is expected to be empty. The case with 0.04 / 86400
  // appends 0.04 seconds after an existing record, within the tolerance of SameDate, and so
  // changes 11 to 12 instead of adding a third date. In the tick case four calls with one date
  // make two records: 100 goes beside 10 and 200 beside 11.
  const double e = kEmpty;
  const Case cases[] = {
      {"newer dates append",
       {{"a", "X.close", kDay, 10}, {"a", "X.volume", kDay, 100}, {"a", "X.close", kDay + 1, 11}},
       {kDay, kDay + 1},
       {10, 11},
       {100, e}},
      {"an existing date edits its record",
       {{"a", "X.close", kDay, 10}, {"a", "X.close", kDay + 1, 11}, {"a", "X.close", kDay + 1 + 0.04 / 86400, 12}},
       {kDay, kDay + 1},
       {10, 12},
       {e, e}},
      {"an older date goes to its place",
       {{"a", "X.close", kDay, 10}, {"a", "X.close", kDay + 2, 12}, {"a", "X.close", kDay + 1, 11}},
       {kDay, kDay + 1, kDay + 2},
       {10, 11, 12},
       {e, e, e}},
      {"edit of an absent date adds its record",
       {{"a", "X.close", kDay, 10}, {"e", "X.close", kDay + 1, 11}, {"e", "X.close", kDay, 9}},
       {kDay, kDay + 1},
       {9, 11},
       {e, e}},
      {"ticks of one second are records of their own",
       {{"t", "X.close", kDay, 10}, {"t", "X.volume", kDay, 100}, {"t", "X.close", kDay, 11}, {"t", "X.volume", kDay, 200}},
       {kDay, kDay},
       {10, 11},
       {100, 200}},
      {"the empty marker is a gap",
       {{"a", "X.close", kDay, 10}, {"a", "X.close", kDay + 1, kEmpty}},
       {kDay, kDay + 1},
       {10, e},
       {e, e}},
  };
  for (const Case& c : cases) {
    ChartModel m = PriceChart();
    for (const Step& s : c.steps) {
      const std::string what = s.what;
      const Status st = what == "a" ? m.Append(s.series, s.date, s.value)
                        : what == "t" ? m.AppendTick(s.series, s.date, s.value)
                                      : m.Edit(s.series, s.date, s.value);
      // Stops at the first refused step, since the comparisons below would mean nothing after it.
      ASSERT_TRUE(st.Ok()) << c.name << ": " << st.text;
    }
    EXPECT_EQ(m.Axis().Dates(), c.dates) << c.name;
    EXPECT_EQ(Values(m, "X.close"), c.closes) << c.name;
    EXPECT_EQ(Values(m, "X.volume"), c.volumes) << c.name;
    // Nothing writes the open series, yet it must have one empty value for each date: the series
    // grow together with the axis.
    EXPECT_EQ(Values(m, "X.open"), std::vector<double>(c.dates.size(), kEmpty)) << c.name;
  }
}

// Covers a block of records inserted at once, first keyed by date and then as ticks, where equal
// dates do not merge.
TEST(RecordAxis, InsertPrependsAndShiftsTheRecordNumbers) {
  ChartModel m = PriceChart();
  for (int d = 10; d <= 12; ++d) ASSERT_TRUE(m.Append("X.close", kDay + d, d).Ok());
  // Appending leaves the three records in view, so this put gives 2 to 3. A view narrower than the
  // whole is needed here, because a view of everything would widen over the new records and not
  // move.
  m.Range().PutFirst(2, m.RecordCount());  // records 2 and 3 (days 11 and 12) in view
  // Days 8 and 9 are new; day 10 is there and takes the inserted values.
  m.Insert("X", false, {{kDay + 8, 1, 2, 0.5, 8, 800}, {kDay + 9, 1, 2, 0.5, 9, 900}, {kDay + 10, 1, 2, 0.5, 10.5, 1000}});
  EXPECT_EQ(m.Axis().Dates(), (std::vector<double>{kDay + 8, kDay + 9, kDay + 10, kDay + 11, kDay + 12}));
  EXPECT_EQ(Values(m, "X.close"), (std::vector<double>{8, 9, 10.5, 11, 12}));
  // Days 11 and 12 were appended with a close alone and lie outside the inserted block, so their
  // volumes stay empty.
  EXPECT_EQ(Values(m, "X.volume"), (std::vector<double>{800, 900, 1000, kEmpty, kEmpty}));
  EXPECT_EQ(Values(m, "X.high"), (std::vector<double>{2, 2, 2, kEmpty, kEmpty}));
  // Only days 8 and 9 add records, as day 10 is merged, so the view moves by two and not by three.
  EXPECT_EQ(m.Range().First(), 4);  // the same two records, now numbers 4 and 5
  EXPECT_EQ(m.Range().Last(), 5);

  // Ticks: every inserted tick is a record, also of a date already there.
  ChartModel t = PriceChart();
  ASSERT_TRUE(t.AppendTick("X.close", kDay + 1, 5).Ok());
  t.Insert("X", true, {{kDay, 0, 0, 0, 1, 10}, {kDay, 0, 0, 0, 2, 20}, {kDay + 1, 0, 0, 0, 3, 30}});
  EXPECT_EQ(t.Axis().Dates(), (std::vector<double>{kDay, kDay, kDay + 1, kDay + 1}));
  // The inserted tick of the shared date goes before the one already there: 3 precedes 5.
  EXPECT_EQ(Values(t, "X.close"), (std::vector<double>{1, 2, 3, 5}));
}

// A NaN date compares false with every other date, so letting one in would break the order that
// the axis searches by.
TEST(RecordAxis, RefusesUnknownSeriesAndNonNumbers) {
  ChartModel m = PriceChart();
  EXPECT_EQ(m.Append("Y.close", kDay, 1).hr, E_INVALIDARG);
  EXPECT_EQ(m.Append("X.close", NAN, 1).hr, E_INVALIDARG);
  EXPECT_EQ(m.AppendTick("X.close", kDay, INFINITY).hr, E_INVALIDARG);
  // The known series was refused for its numbers, and neither refusal may leave a record behind.
  EXPECT_EQ(m.RecordCount(), 0u);
}

// Applies puts in the order listed and checks the resulting pair, because what a put does to the
// other end depends on the range before it.
TEST(VisibleRange, PutsAreClampedToTheRecords) {
  struct Case {
    const char* name;
    size_t records;
    std::vector<std::pair<char, LONG>> puts;  // 'f' first, 'l' last
    LONG first, last;
  };
  // In the case where the first passes the last, the view 1 to 20 has a width of 19; a first of 90
  // would take the last to 109, which is cut to 100. In the opposite case the view 50 to 100 gets
  // a last of 10, and the first, 10 - 50, is raised to 1.
  const Case cases[] = {
      {"below the first", 100, {{'f', 0}}, 1, 100},
      {"past the last", 100, {{'l', 1000}}, 1, 100},
      {"negative", 100, {{'f', -5}, {'l', -5}}, 1, 1},
      {"a range", 500, {{'f', 450}, {'l', 500}}, 450, 500},
      {"first past the last moves the last along", 100, {{'l', 20}, {'f', 90}}, 90, 100},
      {"then the last", 100, {{'f', 10}, {'l', 20}, {'f', 90}, {'l', 95}}, 90, 95},
      {"last before the first moves the first", 100, {{'f', 50}, {'l', 10}}, 1, 10},
      {"no records", 0, {{'f', 5}, {'l', 9}}, 0, 0},
  };
  for (const Case& c : cases) {
    VisibleRange r;
    // On a new range this brings all the records into view. With a count of 0 it returns early and
    // leaves 0 and 0, which the last case needs.
    r.Inserted(0, c.records, 0);
    for (auto [what, v] : c.puts) what == 'f' ? r.PutFirst(v, c.records) : r.PutLast(v, c.records);
    EXPECT_EQ(r.First(), c.first) << c.name;
    EXPECT_EQ(r.Last(), c.last) << c.name;
  }
}

// Checks where the view goes for an insert before, inside and after it. `at` is a position from 0
// and the range holds numbers from 1, so 60 means that the new record gets number 61.
TEST(VisibleRange, InsertsKeepTheRecordsInViewAndTheNewestFollows) {
  struct Case {
    const char* name;
    LONG first, last;
    size_t records, at, added;
    LONG wantFirst, wantLast;
  };
  const Case cases[] = {
      {"earlier records before a view at the newest", 100, 150, 150, 0, 30, 130, 180},
      {"earlier records before a view scrolled back", 40, 90, 150, 0, 30, 70, 120},
      {"a new record after a view scrolled back", 40, 90, 150, 150, 1, 40, 90},
      {"a new record after a view at the newest", 100, 150, 150, 150, 1, 101, 151},
      {"all in view stay in view", 1, 150, 150, 150, 1, 1, 151},
      {"a record inside the view widens it", 40, 90, 150, 60, 1, 40, 91},
  };
  for (const Case& c : cases) {
    VisibleRange r;
    r.Inserted(0, c.records, 0);
    // The first is put before the last. From the full range 1 to 150 this gives 40 to 150 and then
    // 40 to 90, with neither put moving the other end.
    r.PutFirst(c.first, c.records);
    r.PutLast(c.last, c.records);
    // The count passed is the one before the insert; it decides whether the view ended at the
    // newest record.
    r.Inserted(c.at, c.added, c.records);
    EXPECT_EQ(r.First(), c.wantFirst) << c.name;
    EXPECT_EQ(r.Last(), c.wantLast) << c.name;
  }
}

TEST(VisibleRange, ScrollAndZoomStayInside) {
  VisibleRange r;
  r.Inserted(0, 100, 0);
  r.PutFirst(5, 100);
  r.PutLast(20, 100);
  // Only four records lie before the view, so ten asked for become four and the width of 16
  // records is kept.
  EXPECT_TRUE(r.ScrollLeft(10));
  EXPECT_EQ(r.First(), 1);
  EXPECT_EQ(r.Last(), 16);
  EXPECT_FALSE(r.ScrollLeft(1));  // at the first record already
  // The view 1 to 16 can move by 100 - 16 = 84, whatever larger number is asked for.
  EXPECT_TRUE(r.ScrollRight(1000, 100));
  EXPECT_EQ(r.First(), 85);
  EXPECT_EQ(r.Last(), 100);
  EXPECT_TRUE(r.ZoomIn(100));  // two records stay
  EXPECT_EQ(r.First(), 99);
  // The last is at the final record already, so the part that does not fit on the left cannot be
  // added on the right.
  EXPECT_TRUE(r.ZoomOut(200, 100));
  EXPECT_EQ(r.First(), 1);
  EXPECT_EQ(r.Last(), 100);
}

// Follows panel numbers through adds and removes. Series carry the index of their panel, so it has
// to change whenever a panel is put in or taken out above them.
TEST(Panels, NewPanelsGoAboveTheBottomVolumePanel) {
  ChartModel m = PriceChart();  // panels 0 (prices) and 1 (volume)
  EXPECT_EQ(m.AddPanel(), 1);   // above the volume panel, which moves to 2
  // The new panel gets a series at once, so that the later removal of that series is what empties
  // it.
  ASSERT_TRUE(m.AddSeries("RSI", kIndicatorSeries, 1).Ok());
  EXPECT_EQ(m.FindSeries("X.volume")->panel, 2u);
  EXPECT_TRUE(m.IsVolumePanel(2));
  EXPECT_EQ(m.AddPanel(), 2);
  ASSERT_TRUE(m.AddSeries("MACD", kIndicatorSeries, 2).Ok());
  EXPECT_EQ(m.FindSeries("X.volume")->panel, 3u);
  // Panels share the height, top to bottom, edges in order.
  for (size_t i = 0; i + 1 < m.PanelCount(); ++i) EXPECT_LT(m.PanelTop(i), m.PanelTop(i + 1));
  // Edges are fractions of the chart's height, so the bottom panel ends at exactly 1.
  EXPECT_EQ(m.PanelBottom(3), 1.0);
  // A panel left without series goes, and those below move up.
  EXPECT_EQ(m.RemoveSeries("RSI"), std::vector<std::string>{"RSI"});
  // With RSI gone its panel 1 goes too: MACD moves from 2 to 1 and the volume from 3 to 2.
  EXPECT_EQ(m.PanelCount(), 3u);
  EXPECT_EQ(m.FindSeries("MACD")->panel, 1u);
  EXPECT_EQ(m.FindSeries("X.volume")->panel, 2u);
  // Without a volume panel at the bottom a panel goes last.
  ChartModel plain;
  plain.AddPanel();
  ASSERT_TRUE(plain.AddSeries("X.close", kLineSeries, 0).Ok());
  EXPECT_EQ(plain.AddPanel(), 1);
  EXPECT_EQ(plain.AddPanel(), 2);
}

// Edges may meet but not cross. Moving one past its neighbour takes the neighbour along, upwards
// in the first move and downwards in the second.
TEST(Panels, AnEdgeMovedPushesTheOthers) {
  ChartModel m = PriceChart();
  m.AddPanel();
  m.SetPanelTop(2, 0.2);  // the volume panel's top above the panel above it
  EXPECT_DOUBLE_EQ(m.PanelTop(1), 0.2);
  EXPECT_DOUBLE_EQ(m.PanelTop(2), 0.2);
  m.SetPanelTop(1, 0.9);
  EXPECT_DOUBLE_EQ(m.PanelTop(2), 0.9);
}

// Also checks the two refusals of AddSeries before the chart is emptied.
TEST(Series, RemovingTheLastSeriesEmptiesTheChart) {
  ChartModel m = PriceChart();
  ASSERT_TRUE(m.Append("X.close", kDay, 1).Ok());
  EXPECT_EQ(m.AddSeries("X.close", kLineSeries, 0).hr, E_INVALIDARG);  // one series per name
  EXPECT_EQ(m.AddSeries("Y", kLineSeries, 5).hr, E_INVALIDARG);         // no such panel
  const std::vector<std::string> all = m.RemoveAllSeries();
  // The four prices and the volume: the two refused series must not have been added.
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(m.RecordCount(), 0u);
  EXPECT_EQ(m.PanelCount(), 0u);
  // The range has to be cleared together with the records, or it would still name record 1.
  EXPECT_EQ(m.Range().Count(), 0);
}

}  // namespace
}  // namespace stockchart
