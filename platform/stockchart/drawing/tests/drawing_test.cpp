// The chart's picture: pixels where they are cheap to check (a candle's
// body colour at its place, a close line inside its panel), and a picture
// of each price style and of a chart with indicators and lines under the
// build tree's snapshots folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <zortest/snapshot.h>

#include "painter.h"
#include "price_styles.h"

namespace stockchart {
namespace {

constexpr double kDay = 2454466.5;  // midnight, 1 January 2008
constexpr SIZE kSize{800, 500};

// A symbol's days: a rising trend with swings (a wave of that size on top),
// its candles alternating direction in runs, and volumes.
ChartModel DailyChart(int days, double wave = 0) {
  ChartModel m;
  m.symbol = "X";
  m.AddPanel();
  for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) m.AddSeries(s, kCandleSeries, 0);
  m.AddSeries("X.volume", kVolumeSeries, static_cast<LONG>(m.AddPanel()));
  m.SetPanelTop(1, 0.7);
  for (int d = 0; d < days; ++d) {
    const double close = 50 + 0.15 * d + 4 * std::sin(d / 6.0) + wave * std::sin(d / 20.0);
    const double open = close + ((d / 3) % 2 ? 0.9 : -0.9);
    m.Append("X.open", kDay + d, open);
    m.Append("X.high", kDay + d, std::max(open, close) + 0.6);
    m.Append("X.low", kDay + d, std::min(open, close) - 0.6);
    m.Append("X.close", kDay + d, close);
    m.Append("X.volume", kDay + d, 100000 + 40000 * std::fabs(std::sin(d / 4.0)));
  }
  return m;
}

std::shared_ptr<ZorImage> Paint(const ChartModel& m, const Overlay& overlay = {}) {
  auto image = ZorImage::Blank(kSize.cx, kSize.cy);
  auto dc = CDC::ForImage(image);
  IndicatorCache indicators;
  PaintChart(dc.get(), m, indicators, kSize, overlay);
  return image;
}

// Within a few steps of a colour: the middle of an antialiased line.
bool Near(COLORREF a, COLORREF b, int tolerance = 48) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

COLORREF At(const ZorImage& image, double x, double y) {
  const uint32_t p = image.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Save(const ZorImage& image, const std::string& name) {
  std::filesystem::create_directories(zortest::SnapshotFolder());
  EXPECT_TRUE(image.WritePng(zortest::SnapshotFolder() + "/" + name + ".png")) << name;
}

TEST(ChartPicture, CandleBodiesShowTheirColourAtTheirPlace) {
  ChartModel m = DailyChart(60);
  m.GetLook().upColor = RGB(0, 200, 0);
  m.GetLook().downColor = RGB(220, 0, 0);
  auto image = Paint(m);
  IndicatorCache indicators;
  const Layout layout(m, indicators, kSize);
  const PanelArea& main = layout.panels[0];
  int up = 0, down = 0;
  for (size_t r = 0; r < 60; ++r) {
    const double open = m.FindSeries("X.open")->values[r], close = m.FindSeries("X.close")->values[r];
    const double x = layout.XOf(static_cast<double>(r)) - 2;  // inside the body, off the wick
    const COLORREF colour = At(*image, x, (main.YOf(open) + main.YOf(close)) / 2);
    EXPECT_EQ(colour, close >= open ? RGB(0, 200, 0) : RGB(220, 0, 0)) << "record " << r;
    (close >= open ? up : down)++;
  }
  EXPECT_GT(up, 10);
  EXPECT_GT(down, 10);
  // Above the highs of the panel's records, nothing but the background and grid.
  const double top = main.YOf(main.high) + 1;
  EXPECT_NE(At(*image, layout.XOf(30) - 2, top), RGB(0, 200, 0));
}

TEST(ChartPicture, ACloseLineStaysInsideItsPanel) {
  ChartModel m = DailyChart(60);
  for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) m.FindSeries(s)->type = kLineSeries;
  m.GetLook().lineColor = RGB(255, 255, 0);
  m.GetLook().useLineSeriesUpDownColors = false;
  m.GetLook().displayTitles = false;
  auto image = Paint(m);
  IndicatorCache indicators;
  const Layout layout(m, indicators, kSize);
  const RECT panel = layout.panels[0].rect;
  // Yellowish pixels: the line's and its antialiased edges'.
  int inside = 0, outside = 0;
  for (int y = 0; y < kSize.cy; ++y)
    for (int x = 0; x < kSize.cx; ++x) {
      const COLORREF c = At(*image, x, y);
      if (GetRValue(c) > 60 && GetGValue(c) > 60 && GetBValue(c) < 30)
        (y >= panel.top && y < panel.bottom && x < panel.right ? inside : outside)++;
    }
  EXPECT_GT(inside, 500);  // a line across the panel
  EXPECT_EQ(outside, 0);
  // On the line at a record's close.
  const double y = layout.panels[0].YOf(m.FindSeries("X.close")->values[20]);
  bool near = false;
  for (int dy = -1; dy <= 1; ++dy) near = near || Near(At(*image, layout.XOf(20), y + dy), RGB(255, 255, 0));
  EXPECT_TRUE(near);
}

TEST(ChartPicture, VolumeBarsStandInTheVolumePanel) {
  ChartModel m = DailyChart(60);
  Series* volume = m.FindSeries("X.volume");
  volume->upColour = volume->downColour = RGB(0, 0, 255);
  auto image = Paint(m);
  IndicatorCache indicators;
  const Layout layout(m, indicators, kSize);
  const PanelArea& panel = layout.panels[1];
  const double x = layout.XOf(10);
  EXPECT_EQ(At(*image, x, panel.YOf(volume->values[10] / 2)), RGB(0, 0, 255));
  EXPECT_NE(At(*image, x, panel.YOf(volume->values[10]) - 3), RGB(0, 0, 255));
}

TEST(ChartPicture, EachPriceStyleIsDrawn) {
  for (LONG style = 0; style < kPriceStyleCount; ++style) {
    ChartModel m = DailyChart(90, 10);  // a wave that falls past its lows
    m.GetLook().priceStyle = style;
    if (style == kStyleKagi) m.GetLook().priceStyleParams = {{1, 1.0}, {2, 1.0}};
    if (style == kStylePointAndFigure) m.GetLook().priceStyleParams = {{1, 0.0}, {2, 3.0}};
    auto image = Paint(m);
    IndicatorCache indicators;
    const Layout layout(m, indicators, kSize);
    const RECT panel = layout.panels[0].rect;
    int up = 0, down = 0;
    for (int y = panel.top; y < panel.bottom; ++y)
      for (int x = panel.left; x < panel.right; ++x) {
        const COLORREF c = At(*image, x, y);
        up += Near(c, m.GetLook().upColor);
        down += Near(c, m.GetLook().downColor);
      }
    EXPECT_GT(up, 20) << PriceStyleName(style);
    EXPECT_GT(down, 20) << PriceStyleName(style);
    std::string name = std::string("stockchart-style-") + PriceStyleName(style);
    for (char& ch : name)
      if (ch == ' ' || ch == '&') ch = '_';
    Save(*image, name);
  }
}

TEST(ChartPicture, AChartWithIndicatorsLinesAndTheInfoBox) {
  ChartModel m = DailyChart(120);
  m.AddSeries("SMA", kIndicatorSeries, 0);
  m.FindSeries("SMA")->indicator = 0, m.FindSeries("SMA")->params = {20};
  m.AddSeries("Bollinger Bands", kIndicatorSeries, 0);
  m.FindSeries("Bollinger Bands")->indicator = 27, m.FindSeries("Bollinger Bands")->params = {20, 2};
  for (auto [name, number] : {std::pair{"RSI", 8}, {"MACD", 9}}) {
    const LONG panel = m.AddPanel();
    m.AddSeries(name, kIndicatorSeries, panel);
    m.FindSeries(name)->indicator = number;
    m.FindSeries(name)->weight = 2;
  }
  m.Touch();
  EXPECT_EQ(m.FindSeries("X.volume")->panel, 3u);  // the volume panel stays at the bottom
  m.PutLine({kTrendLine, "Trend line 0001", 0, kDay + 10, 48, kDay + 100, 66, RGB(255, 128, 0), 2});
  m.PutLine({kHorizontalLine, "Horiz line 0001", 0, kDay + 50, 60, kDay + 50, 60, RGB(255, 255, 255), 1});
  m.PutLine({kGannLine, "Gann line 0001", 0, kDay + 20, 47, kDay + 40, 55, RGB(200, 200, 200), 1});
  m.GetLook().displayInfoText = true;
  m.GetLook().crossHairs = true;
  m.GetLook().darvasBoxes = true;
  Overlay overlay;
  overlay.cursor = POINT{400, 120};
  auto image = Paint(m, overlay);
  IndicatorCache indicators;
  const Layout layout(m, indicators, kSize);
  // The horizontal line crosses the price panel at its value.
  const double y = std::floor(layout.panels[0].YOf(60));
  int white = 0;
  for (int x = layout.plot.left; x < layout.plot.right; ++x) white += At(*image, x, y) == RGB(255, 255, 255);
  EXPECT_GT(white, (layout.plot.right - layout.plot.left) / 2);
  // RSI's line, two pixels wide, is in the colour of its series and inside its own panel.
  const COLORREF rsi = m.FindSeries("RSI")->colour;
  int rsiPixels = 0, elsewhere = 0;
  for (int yy = 0; yy < kSize.cy; ++yy)
    for (int x = layout.plot.left + 120; x < layout.plot.right; ++x)
      if (Near(At(*image, x, yy), rsi, 16))
        (yy >= layout.panels[1].rect.top && yy < layout.panels[1].rect.bottom ? rsiPixels : elsewhere)++;
  EXPECT_GT(rsiPixels, 50);
  EXPECT_EQ(elsewhere, 0);
  Save(*image, "stockchart-indicators");
}

TEST(ChartPicture, ScalesFollowTheLook) {
  ChartModel m = DailyChart(30);
  m.GetLook().scaleAlignment = 1;
  IndicatorCache indicators;
  const Layout left(m, indicators, kSize);
  EXPECT_EQ(left.scale.left, 0);
  EXPECT_EQ(left.plot.right, kSize.cx);
  m.GetLook().scaleAlignment = 2;
  m.GetLook().rightDrawingSpacePixels = 100;
  const Layout right(m, indicators, kSize);
  EXPECT_EQ(right.scale.right, kSize.cx);
  // The right margin stays clear of records.
  EXPECT_LT(right.XOf(29) + right.slot / 2, right.plot.right - 99);
  m.GetLook().scaleType = kScaleSemiLog;
  const Layout log(m, indicators, kSize);
  EXPECT_TRUE(log.panels[0].logScale);
  EXPECT_NEAR(log.panels[0].ValueAt(log.panels[0].YOf(55.5)), 55.5, 1e-9);
}

}  // namespace
}  // namespace stockchart
