// The control on a screen of the test's own (Xvfb), worked by a person's
// mouse through XTest: a trend line drawn by a drag, a right-click on it,
// the wheel's scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "control_fixture.h"
#include "layout.h"
#include "ui/driver.h"
#include "ui/screen.h"

// Last: X11's macros (None, Status) would clash with the chart's names.
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace stockchart_test {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

// The control in a window on a screen of the test's own, with a price
// chart of 40 days.
class ScreenTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(xvfb.Started());
    xvfb.Use();
    ASSERT_TRUE(ZorScreenActive());
    top = CreateWindowEx(0, "Static", "Chart probe", WS_POPUP | WS_CAPTION, 60, 40, 600, 400, nullptr, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    GetClientRect(top, &client);
    ASSERT_EQ(object->CreateControlWindow(top, 269, &client, &hwnd), S_OK);
    MakePriceChart();
    AddDays(40);
  }
  void TearDown() override {
    if (top) DestroyWindow(top);
    ControlTest::TearDown();
  }

  zortest::Xvfb xvfb;
  HWND top = nullptr, hwnd = nullptr;
  RECT client{};
};

TEST_F(ScreenTest, APersonDrawsALineRightClicksItAndScrollsOnTheScreen) {
  chart->PutFirstVisibleRecord(10);
  chart->PutLastVisibleRecord(40);
  chart->AddUserTrendLine("Trend line 0001");
  ShowWindow(top, SW_SHOW);
  events->Take();

  stockchart::IndicatorCache indicators;
  const stockchart::Layout layout(object->Model(), indicators, SIZE{client.right, client.bottom});
  auto screenPoint = [&](double record, double value) {
    POINT p{static_cast<LONG>(std::lround(layout.XOf(record))),
            static_cast<LONG>(std::lround(layout.panels[0].YOf(value)))};
    ClientToScreen(hwnd, &p);
    return p;
  };
  const POINT from = screenPoint(15, 21), to = screenPoint(35, 22.5), middle = screenPoint(25, 21.75);
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  std::vector<std::string> seen;
  std::thread person([&] {
    if (!user.WaitForWindow("Chart probe", std::chrono::seconds(20))) return;
    user.Drag(from.x, from.y, to.x, to.y);
    user.Click(middle.x, middle.y, 3);
    user.Wheel(middle.x, middle.y, 1);
  });
  const bool done = zorui::PumpUntil(
      [&] {
        for (std::string& l : events->Take()) seen.push_back(l);
        return Has(seen, "RButtonUp") && Has(seen, "Scroll");
      },
      std::chrono::seconds(30));
  person.join();
  ASSERT_TRUE(done);
  EXPECT_TRUE(Has(seen, "TrendLineDrawn(Trend line 0001, "));
  EXPECT_TRUE(Has(seen, "ItemRightClick(604, Trend line 0001, "));
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 9);
}

// The indicator dialog worked with the keyboard: a new value typed into
// its field, Tab to OK and Space; then Escape cancels the next one.
TEST_F(ScreenTest, APersonSetsAnIndicatorsParametersWithTheKeyboard) {
  ShowWindow(top, SW_SHOW);
  chart->AddIndicatorSeries(8, "Relative Strength Index", 1, VARIANT_TRUE);
  events->Take();
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  std::vector<std::string> seen;
  std::thread person([&] {
    // The field has the value selected: typing replaces it.
    if (!user.WaitForFocus("Relative Strength Index", std::chrono::seconds(20))) return;
    user.Type("9");
    user.Key(XK_Tab);
    user.Key(XK_space);
  });
  bool done = zorui::PumpUntil(
      [&] {
        for (std::string& l : events->Take()) seen.push_back(l);
        return Has(seen, "DialogHidden");
      },
      std::chrono::seconds(30));
  person.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(object->Model().FindSeries("Relative Strength Index")->params, std::vector<double>{9});

  chart->AddIndicatorSeries(9, "MACD", 2, VARIANT_TRUE);
  seen.clear();
  std::thread again([&] {
    if (!user.WaitForFocus("MACD", std::chrono::seconds(20))) return;
    user.Key(XK_Escape);
  });
  done = zorui::PumpUntil(
      [&] {
        for (std::string& l : events->Take()) seen.push_back(l);
        return Has(seen, "DialogCancel");
      },
      std::chrono::seconds(30));
  again.join();
  ASSERT_TRUE(done);
  EXPECT_TRUE(Has(seen, "DeleteSeries(MACD)"));
}

}  // namespace
}  // namespace stockchart_test
