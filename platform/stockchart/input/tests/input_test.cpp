// The mouse tools and hit tests on a chart without a window: which press a
// tool takes, when a line is finished, and what lies nearest a point.
#include <gtest/gtest.h>

#include <cmath>

#include "hit_test.h"
#include "mouse_tools.h"

namespace stockchart {
namespace {

constexpr double kDay = 2454466.5;
constexpr SIZE kSize{600, 400};

ChartModel LineChart() {
  ChartModel m;
  m.symbol = "X";
  m.AddPanel();
  m.AddSeries("X.close", kLineSeries, 0);
  for (int d = 0; d < 40; ++d) m.Append("X.close", kDay + d, 10 + 0.1 * d);
  return m;
}

POINT At(const Layout& l, double record, double value) {
  return POINT{static_cast<LONG>(std::lround(l.XOf(record))), static_cast<LONG>(std::lround(l.panels[0].YOf(value)))};
}

TEST(MouseTools, DistanceToASegment) {
  struct Case {
    double px, py, expected;
  };
  // The segment (0, 0) to (10, 0).
  for (const Case c : {Case{5, 3, 3}, Case{-4, 3, 5}, Case{13, -4, 5}, Case{10, 0, 0}})
    EXPECT_DOUBLE_EQ(DistanceToSegment(c.px, c.py, 0, 0, 10, 0), c.expected) << c.px << "," << c.py;
  EXPECT_DOUBLE_EQ(DistanceToSegment(3, 4, 0, 0, 0, 0), 5);  // a point of a segment
}

TEST(MouseTools, ALineToolTakesThePressAndFinishesOnce) {
  ChartModel m = LineChart();
  IndicatorCache indicators;
  const Layout l(m, indicators, kSize);
  MouseTools tools;
  EXPECT_FALSE(tools.Down(At(l, 5, 11), l, m));  // no tool, no line there: not taken
  tools.Up(At(l, 5, 11), l, m);
  tools.Arm(kTrendLine, "Trend line 0001");
  EXPECT_FALSE(tools.Stop(kGannLine));
  ASSERT_TRUE(tools.Down(At(l, 5, 11), l, m));
  EXPECT_TRUE(tools.Rubber().has_value());
  const ToolResult done = tools.Up(At(l, 20, 12), l, m);
  ASSERT_EQ(done.kind, ToolResult::kLineDrawn);
  EXPECT_EQ(done.line.name, "Trend line 0001");
  EXPECT_NEAR(done.line.date1, kDay + 5, 0.05);
  EXPECT_NEAR(done.line.value2, 12, 0.05);
  EXPECT_EQ(tools.Armed(), 0);
  EXPECT_FALSE(tools.Rubber().has_value());
}

TEST(MouseTools, ADrawnLineIsNearerThanTheSeriesUnderIt) {
  ChartModel m = LineChart();
  m.PutLine({kTrendLine, "Trend line 0001", 0, kDay, 10, kDay + 39, 13.9, 0xFF, 1});
  IndicatorCache indicators;
  const Layout l(m, indicators, kSize);
  const auto onLine = HitTest(At(l, 10, 11), l, m, indicators);
  ASSERT_TRUE(onLine);
  EXPECT_EQ(onLine->type, kTrendLine);
  m.ClearLines();
  const auto onSeries = HitTest(At(l, 10, 11), l, m, indicators);
  ASSERT_TRUE(onSeries);
  EXPECT_EQ(onSeries->name, "X.close");
  EXPECT_FALSE(HitTest(At(l, 10, 13), l, m, indicators));  // well above the line
}

}  // namespace
}  // namespace stockchart
