// A chart drawn in a template's look: the template applied to a charting
// control in a window, checked by its pixels, and pictured for a person
// (<build>/snapshots/chart-appearance.png).
#include <gtest/gtest.h>

#include <cmath>

#include <zortest/chart_control_doc.h>
#include <zortest/snapshot.h>

#include "layout.h"

namespace {

// Shared by the host window, the control and the Layout below, so computed positions match the
// rendered pixels.
constexpr SIZE kClient{640, 400};
constexpr double kDay = 2454466.5;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The image keeps red in bits 16 to 23, while COLORREF keeps it lowest: pixel 0xC81E28 becomes
// RGB(200, 30, 40), which is 0x281EC8.
COLORREF ColourOf(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

TEST(ChartLook, AnAppliedTemplateIsWhatTheChartShows) {
  // Static, so the class is registered once even if the test is repeated in one process;
  // registering the same name again would fail.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = "ChartLookTestHost";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  // A popup without a border, so its client area is the full 640 by 400.
  HWND host = CreateWindowEx(0, "ChartLookTestHost", "Chart look", WS_POPUP | WS_VISIBLE, 0, 0, kClient.cx,
                             kClient.cy, nullptr, nullptr, nullptr, nullptr);
  zortest::ChartControlDoc doc;
  const RECT r{0, 0, kClient.cx, kClient.cy};
  HWND hwnd = nullptr;
  ASSERT_EQ(doc.object->CreateControlWindow(host, 269, &r, &hwnd), S_OK);
  _DStockChartX* chart = doc.chart;
  chart->PutSymbol("X");
  const LONG main = chart->AddChartPanel();
  for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) chart->AddSeries(s, SCX_SERIES_CANDLE, main);
  // Volume gets a second panel of its own, which is examined below as layout.panels[1].
  chart->AddSeries("X.volume", SCX_SERIES_VOLUME, chart->AddChartPanel());
  chart->AppendValuesStart();
  for (int d = 0; d < 60; ++d) {
    // Every third record opens 0.6 below its close and rises; the others open 0.6 above it and
    // fall. Records 10 and 11 fall and 12 rises, so the candle check below meets both colours.
    const double close = 30 + 3 * std::sin(d * 0.3), open = close + ((d % 3) ? 0.6 : -0.6);
    chart->AppendValue("X.open", kDay + d, open);
    chart->AppendValue("X.high", kDay + d, std::max(open, close) + 0.4);
    chart->AppendValue("X.low", kDay + d, std::min(open, close) - 0.4);
    chart->AppendValue("X.close", kDay + d, close);
    chart->AppendValue("X.volume", kDay + d, 1000 + 40 * (d % 11));
  }
  chart->AppendValuesStop();
  // The name given here is the key that the bands entry must use for its colour and weight to
  // reach this series.
  chart->AddIndicatorSeries(27, "Bollinger Bands", main, VARIANT_FALSE);

  // A light look with a coloured volume and a heavy band line.
  CChartProperties look(&doc);
  // Background and both gradient ends share one colour, so the panel is flat and its pixels can be
  // compared exactly.
  look.m_ChartBackColor.SetVal(RGB(250, 246, 232));
  look.m_BackGradientTop.SetVal(RGB(250, 246, 232));
  look.m_BackGradientBottom.SetVal(RGB(250, 246, 232));
  look.m_ChartForeColor.SetVal(RGB(40, 40, 60));
  look.m_UpColor.SetVal(RGB(0, 150, 70));
  look.m_DownColor.SetVal(RGB(200, 30, 40));
  look.m_Gridcolor.SetVal(RGB(210, 205, 190));
  look.m_XGrid.SetVal(0);
  CMatPtr<CChartPropertiesSeries> volume(new CChartPropertiesSeries(&doc, "X.volume"));
  // Different from the template's own up and down colours, so finding them in the volume panel
  // shows that the series entry was applied.
  volume->m_upColor.SetVal(RGB(90, 140, 220));
  volume->m_downColor.SetVal(RGB(230, 150, 40));
  look.AddPropertiesSeries(volume);
  CMatPtr<CChartPropertiesSeries> bands(new CChartPropertiesSeries(&doc, "Bollinger Bands"));
  bands->m_lineColor.SetVal(RGB(120, 60, 160));
  bands->m_weight.SetVal(2);
  look.AddPropertiesSeries(bands);
  look.UpdateChartProperties();
  // UpdateChartProperties does not throw on a control error but reports it to the document, so a
  // failed transfer shows up only here.
  ASSERT_TRUE(doc.TakeErrors().empty());

  auto image = ZorRenderWindow(host);
  ASSERT_TRUE(image);
  stockchart::IndicatorCache indicators;
  // Computed from the control's own model at the same size, to learn where panels and records lie
  // in the image.
  const stockchart::Layout layout(doc.object->Model(), indicators, kClient);
  // Most of the price panel is the template's background.
  const RECT panel = layout.panels[0].rect;
  // Samples every third pixel in both directions; grid, candles and bands cover some of them, so
  // only a majority is required.
  int background = 0, all = 0;
  for (LONG y = panel.top; y < panel.bottom; y += 3)
    for (LONG x = panel.left; x < panel.right; x += 3, ++all)
      background += ColourOf(image->Pixel(x, y)) == RGB(250, 246, 232);
  EXPECT_GT(background, all / 2);
  // Candle bodies in the up and down colours.
  for (size_t rec : {size_t{10}, size_t{11}, size_t{12}}) {
    const double open = doc.object->Model().FindSeries("X.open")->values[rec];
    const double close = doc.object->Model().FindSeries("X.close")->values[rec];
    // Two pixels left of the record's centre and half way between open and close, to land inside
    // the candle's body.
    const POINT p{static_cast<LONG>(std::lround(layout.XOf(static_cast<double>(rec)) - 2)),
                  static_cast<LONG>(std::lround((layout.panels[0].YOf(open) + layout.panels[0].YOf(close)) / 2))};
    EXPECT_EQ(ColourOf(image->Pixel(p.x, p.y)), close >= open ? RGB(0, 150, 70) : RGB(200, 30, 40)) << rec;
  }
  // Volume bars in the volume entry's colours.
  int volumeColoured = 0;
  const RECT bottom = layout.panels[1].rect;
  for (LONG y = bottom.top; y < bottom.bottom; ++y)
    for (LONG x = bottom.left; x < bottom.right; ++x) {
      const COLORREF c = ColourOf(image->Pixel(x, y));
      volumeColoured += c == RGB(90, 140, 220) || c == RGB(230, 150, 40);
    }
  // Counts every pixel of the panel in either colour, so the check does not depend on where single
  // bars stand.
  EXPECT_GT(volumeColoured, 200);
  // Taken before the host window is destroyed, since the picture is made from it.
  EXPECT_TRUE(zortest::Snapshot(host, "chart-appearance"));
  DestroyWindow(host);
}

}  // namespace
