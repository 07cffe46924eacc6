// The control in a container's window, driven as a user drives it through
// the window driver: lines drawn and moved with the mouse, the zoom
// rectangle, right-clicks on items, the wheel and keys; and its window's
// picture.
#include <cmath>
#include <string>
#include <vector>

#include <zortest/snapshot.h>

#include "control_fixture.h"
#include "indicator_dialog.h"
#include "layout.h"
#include "ui/driver.h"

namespace stockchart_test {
namespace {

using Lines = std::vector<std::string>;
// Used both for the real window and for the layout the tests compute. The two must agree, or the
// points the tests click would miss what is drawn.
constexpr SIZE kClient{600, 400};

// A popup holding the control's window, keeping the context menus asked of it.
class WindowTest : public ControlTest {
 protected:
  // Builds the host window first, then the control's window inside it, then the chart with 50
  // days, and last drops the events of all that, so a test sees only its own.
  void SetUp() override {
    ControlTest::SetUp();
    // A window class can be registered only once under its name in a process, while this runs for
    // every test, so the static keeps the first result.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &WindowTest::HostProc;
      wc.lpszClassName = "StockChartTestHost";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host = CreateWindowEx(0, "StockChartTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, kClient.cx, kClient.cy,
                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    // Set after the window exists, so messages sent during its creation find a null pointer;
    // HostProc checks for that.
    SetWindowLongPtr(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&menus));
    const RECT r{0, 0, kClient.cx, kClient.cy};
    ASSERT_EQ(object->CreateControlWindow(host, 269, &r, &hwnd), S_OK);
    MakePriceChart();
    AddDays(50);
    events->Take();
  }
  // The host goes first and takes the control's window with it while the control is still alive;
  // the base class then releases the control.
  void TearDown() override {
    DestroyWindow(host);
    ControlTest::TearDown();
  }

  // Computed afresh from the model on each call, because a zoom, a scroll or a panel that goes
  // moves everything. A test may keep a layout only while nothing of that kind happens.
  stockchart::Layout Now() { return stockchart::Layout(object->Model(), indicators, kClient); }
  // A point of panel 0 at a record and a value.
  POINT At(double record, double value) {
    // The record is an index from 0, so record 10 is the day kDay + 10. Rounding to whole pixels
    // is why the tests compare dates and values with a tolerance.
    const stockchart::Layout l = Now();
    return POINT{static_cast<LONG>(std::lround(l.XOf(record))), static_cast<LONG>(std::lround(l.panels[0].YOf(value)))};
  }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // For events that end in coordinates or values a test doesn't want to spell out.
  static bool HasPrefix(const Lines& lines, const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }

  // Notes which window asked for a context menu, which WM_CONTEXTMENU carries in wParam, and then
  // lets the default handling go on.
  static LRESULT HostProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU)
      if (auto* menus = reinterpret_cast<std::vector<HWND>*>(GetWindowLongPtr(w, GWLP_USERDATA)))
        menus->push_back(reinterpret_cast<HWND>(wParam));
    return DefWindowProc(w, message, wParam, lParam);
  }

  HWND host = nullptr;
  HWND hwnd = nullptr;
  // The host window holds this vector's address, so it must outlive that window; TearDown destroys
  // the window while the fixture still exists.
  std::vector<HWND> menus;
  stockchart::IndicatorCache indicators;
};

TEST_F(WindowTest, ATrendLineIsDrawnByDraggingAndAnotherByTwoClicks) {
  chart->AddUserTrendLine("Trend line 0001");
  EXPECT_EQ(chart->GetLineDrawing(), SCX_OBJECT_TREND_LINE);
  // The pixels are kept because the event reports the drag's two ends in the same client
  // coordinates.
  const POINT from = At(10, 20), to = At(30, 22);
  ASSERT_TRUE(zorui::Drag(hwnd, from, to));
  const Lines drawn = events->Take();
  const std::string line = "TrendLineDrawn(Trend line 0001, " + std::to_string(from.x) + ", " + std::to_string(from.y) +
                           ", " + std::to_string(to.x) + ", " + std::to_string(to.y) + ")";
  EXPECT_TRUE(Has(drawn, line)) << line;
  EXPECT_EQ(drawn.front(), "LButtonDown()");
  // Finishing the line puts the tool away, so the next drag would draw nothing unless a tool is
  // chosen again.
  EXPECT_EQ(chart->GetLineDrawing(), 0);  // one line per tool
  const stockchart::LineObject* l = object->Model().FindLine("Trend line 0001");
  ASSERT_NE(l, nullptr);
  // The ends are stored as date and value, not pixels: index 10 gives kDay + 10, give or take the
  // rounding.
  EXPECT_NEAR(l->date1, kDay + 10, 0.1);
  EXPECT_NEAR(l->value2, 22, 0.05);
  // Two clicks: the first sets the start, the second the end.
  chart->DrawSpeedLine2("Speed line 0001");
  ASSERT_TRUE(zorui::ClickAt(hwnd, At(12, 20)));
  // After one click the line has only its start, so nothing may be reported yet.
  EXPECT_FALSE(HasPrefix(events->Take(), "SpeedLineDrawn"));
  ASSERT_TRUE(zorui::ClickAt(hwnd, At(25, 21)));
  EXPECT_TRUE(Has(events->Take(), "SpeedLineDrawn(Speed line 0001)"));
  chart->EnumPanelObjects(0);
  EXPECT_EQ(events->Take(), (Lines{"EnumPanelObject(Trend line 0001, 604)", "EnumPanelObject(Speed line 0001, 606)"}));
}

// A horizontal line needs no second point: one click completes it, and the event names the panel,
// here 0. The value comes from the click's height, so it is only near 21.5.
TEST_F(WindowTest, AHorizontalLineTakesOneClickAndItsValue) {
  chart->AddHorizontalLine2("Horiz line 0001");
  const POINT p = At(20, 21.5);
  ASSERT_TRUE(zorui::ClickAt(hwnd, p));
  const double value = Now().panels[0].ValueAt(p.y);
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  const Lines got = events->Take();
  ASSERT_TRUE(HasPrefix(got, "HorizLineDrawn(Horiz line 0001, 0, "));
  EXPECT_NEAR(object->Model().FindLine("Horiz line 0001")->value1, 21.5, 0.05);
}

TEST_F(WindowTest, AStoppedToolDrawsNothing) {
  chart->AddUserTrendLine("Trend line 0001");
  chart->StopHorizLineDrawing();  // another tool's stop leaves this one on
  EXPECT_EQ(chart->GetLineDrawing(), SCX_OBJECT_TREND_LINE);
  chart->StopTrendLineDrawing();
  EXPECT_EQ(chart->GetLineDrawing(), 0);
  ASSERT_TRUE(zorui::Drag(hwnd, At(10, 20), At(30, 22)));
  EXPECT_FALSE(HasPrefix(events->Take(), "TrendLineDrawn"));
  EXPECT_TRUE(object->Model().Lines().empty());
  chart->DrawGannLine2("Gann line 0001");
  // Unlike the stop calls, which belong to one tool, this puts away whichever tool is active. The
  // same drag as before must again leave no line.
  chart->CancelLineDrawing();
  ASSERT_TRUE(zorui::Drag(hwnd, At(10, 20), At(30, 22)));
  EXPECT_TRUE(object->Model().Lines().empty());
}

TEST_F(WindowTest, TheZoomRectanglePicksTheRecordsUnderIt) {
  chart->ZoomUserDefined();
  ASSERT_TRUE(zorui::Drag(hwnd, At(10, 21), At(30, 19)));
  EXPECT_TRUE(Has(events->Take(), "Zoom()"));
  // The drag runs from index 10 to index 30, while visible records count from 1, so the view
  // becomes 11 to 31.
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 11);
  EXPECT_EQ(chart->GetLastVisibleRecord(), 31);
  // Without the zoom tool a drag zooms nothing.
  ASSERT_TRUE(zorui::Drag(hwnd, At(12, 21), At(20, 19)));
  EXPECT_FALSE(Has(events->Take(), "Zoom()"));
}

TEST_F(WindowTest, ARightClickNamesTheItemUnderIt) {
  chart->AddUserTrendLine("Trend line 0001");
  // A level line at 21 across records 10 to 40, so a click at record 25 lands well away from both
  // ends.
  ASSERT_TRUE(zorui::Drag(hwnd, At(10, 21), At(40, 21)));
  events->Take();
  struct Case {
    const char* name;
    POINT at;
    std::string item;  // the ItemRightClick line's start, empty for none
    LONG panel;
  };
  const stockchart::Layout l = Now();
  // Day 20 has a volume of 1000 + 50 * (20 % 9) = 1100, so half of it, 550, is in the middle of
  // the bar. The same day's close is 21.5, which keeps the candle's click clear of the line at 21.
  const double volume = object->Model().FindSeries("X.volume")->values[20];
  const Case cases[] = {
      {"a drawn line", At(25, 21), "ItemRightClick(604, Trend line 0001, ", 0},
      {"a volume bar",
       POINT{static_cast<LONG>(std::lround(l.XOf(20))), static_cast<LONG>(std::lround(l.panels[1].YOf(volume / 2)))},
       "ItemRightClick(503, X.volume, ", 1},
      {"a candle", At(20, object->Model().FindSeries("X.close")->values[20]), "ItemRightClick(501, X.close, ", 0},
      {"empty space", POINT{static_cast<LONG>(std::lround(l.XOf(5))), l.panels[0].rect.top + 16}, "", 0},
  };
  for (const Case& c : cases) {
    menus.clear();
    ASSERT_TRUE(zorui::RightClickAt(hwnd, c.at)) << c.name;
    const Lines got = events->Take();
    if (c.item.empty()) {
      // On empty space only the button's own event comes. Over an item its ItemRightClick comes
      // first, so a container knows the item by the time it hears RButtonUp.
      EXPECT_EQ(got, Lines{"RButtonUp()"}) << c.name;
    } else {
      ASSERT_EQ(got.size(), 2u) << c.name;
      EXPECT_EQ(got[0].rfind(c.item, 0), 0u) << c.name << ": " << got[0];
      EXPECT_EQ(got[1], "RButtonUp()");
    }
    // A right-click also makes the panel under it the active one, even where it hits no item.
    EXPECT_EQ(chart->GetActivePanel(), c.panel) << c.name;
    // Exactly one request per click, naming the control's window, which is why the list is cleared
    // at the start of each case.
    EXPECT_EQ(menus, std::vector<HWND>{hwnd}) << c.name << ": the container shows its menu";
  }
}

TEST_F(WindowTest, TheWheelAndKeysScroll) {
  chart->PutFirstVisibleRecord(20);
  chart->PutLastVisibleRecord(40);
  ASSERT_TRUE(zorui::ClickAt(hwnd, At(30, 30)));  // the control takes the keyboard
  events->Take();
  // One notch of the wheel moves the view back by one record, from 20 to 19, and the right arrow
  // below brings it back to 20.
  ASSERT_TRUE(zorui::Wheel(hwnd, 1));
  EXPECT_EQ(events->Take(), Lines{"Scroll()"});
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 19);
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  // The scroll happens between the key's two events: 39 is VK_RIGHT, and the 0 after it in KeyDown
  // means no modifier is held.
  EXPECT_EQ(events->Take(), (Lines{"KeyDown(39, 0)", "Scroll()", "KeyUp(39, 1, 0)"}));
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 20);
  // The container's own keys: the control only tells of them.
  ASSERT_TRUE(zorui::Key(VK_UP, ZOR_KEY_CONTROL));
  const Lines ctrlUp = events->Take();
  // 38 is VK_UP, and 2 is the state with Ctrl held. The view must stay where it was.
  EXPECT_TRUE(Has(ctrlUp, "KeyDown(38, 2)"));
  EXPECT_FALSE(Has(ctrlUp, "Zoom()"));
  EXPECT_EQ(chart->GetFirstVisibleRecord(), 20);
}

TEST_F(WindowTest, ADrawnLineMovesWithTheMouseAndAPickedSeriesGoesWithDelete) {
  chart->AddUserTrendLine("Trend line 0001");
  ASSERT_TRUE(zorui::Drag(hwnd, At(10, 21), At(40, 21)));
  std::vector<VARIANT_BOOL> editing;
  // Asks during each mouse move whether the user is editing, since the flag is up only while the
  // drag lasts: it must be set at the last move and down again after the release.
  events->onEvent = [&](const std::string& line) {
    if (line.rfind("MouseMove", 0) == 0) editing.push_back(chart->GetUserEditing());
  };
  // Takes hold of the line in its middle and moves it by 5 records and 0.5 in value. Both ends
  // shift alike, so the start goes from day 10 to 15 and from 21 to 21.5.
  ASSERT_TRUE(zorui::Drag(hwnd, At(25, 21), At(30, 21.5)));
  // Taken off here because the lambda writes to a local vector that ends before the sink does.
  events->onEvent = nullptr;
  ASSERT_FALSE(editing.empty());
  EXPECT_EQ(editing.back(), VARIANT_TRUE);
  EXPECT_EQ(chart->GetUserEditing(), VARIANT_FALSE);
  const stockchart::LineObject* l = object->Model().FindLine("Trend line 0001");
  EXPECT_NEAR(l->date1, kDay + 15, 0.2);
  EXPECT_NEAR(l->value1, 21.5, 0.05);
  // A click on a volume bar picks the series; Delete removes it.
  const stockchart::Layout now = Now();
  const double volume = object->Model().FindSeries("X.volume")->values[20];
  events->Take();
  ASSERT_TRUE(zorui::ClickAt(hwnd, POINT{static_cast<LONG>(std::lround(now.XOf(20))),
                                         static_cast<LONG>(std::lround(now.panels[1].YOf(volume / 2)))}));
  EXPECT_TRUE(Has(events->Take(), "SeriesSelected(X.volume)"));
  ASSERT_TRUE(zorui::Key(VK_DELETE));
  EXPECT_TRUE(Has(events->Take(), "DeleteSeries(X.volume)"));
  // Volume was the only series on its panel, so the panel goes with it and the price panel is left
  // alone.
  EXPECT_EQ(object->Model().PanelCount(), 1u);
  // So does a click on a drawn line.
  ASSERT_TRUE(zorui::ClickAt(hwnd, At(25, 21.5)));
  ASSERT_TRUE(zorui::Key(VK_DELETE));
  EXPECT_EQ(object->Model().FindLine("Trend line 0001"), nullptr);
}

TEST_F(WindowTest, AVolumeSeriesDraggedIntoThePricePanelMovesThere) {
  const stockchart::Layout l = Now();
  const double volume = object->Model().FindSeries("X.volume")->values[25];
  // Day 25 has a volume of 1000 + 50 * (25 % 9) = 1350, so nine tenths, 1215, is inside the bar
  // near its top. The point serves as the end of the first drag and the start of the second.
  const POINT bar{static_cast<LONG>(std::lround(l.XOf(25))), static_cast<LONG>(std::lround(l.panels[1].YOf(volume * 0.9)))};
  // A candle let go over the volume panel stays.
  ASSERT_TRUE(zorui::Drag(hwnd, At(25, object->Model().FindSeries("X.close")->values[25]), bar));
  EXPECT_FALSE(HasPrefix(events->Take(), "SeriesMoved"));
  ASSERT_TRUE(zorui::Drag(hwnd, bar, At(25, 20)));
  // The two numbers are the panel left and the panel entered. The emptied panel goes, so one is
  // left.
  EXPECT_TRUE(Has(events->Take(), "SeriesMoved(X.volume, 1, 0)"));
  EXPECT_EQ(object->Model().PanelCount(), 1u);
  EXPECT_EQ(object->Model().FindSeries("X.volume")->panel, 0u);
}

// In a window, an indicator added with the dialog flag asks the user for
// its parameters: OK takes them, a bad value keeps the dialog, Cancel
// takes the indicator away again.
TEST_F(WindowTest, TheIndicatorDialogAsksForTheParameters) {
  chart->AddIndicatorSeries(8, "Relative Strength Index", 1, VARIANT_TRUE);
  // The call returns with the dialog still open, so only its opening has been reported;
  // DialogHidden has to wait for the user's answer.
  EXPECT_EQ(events->Take(), Lines{"DialogShown()"});
  HWND dialog = object->IndicatorDialogWindow();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ZorGetWindowText(dialog), "Relative Strength Index");
  HWND periods = zorui::Find(dialog, stockchart::IndicatorDialog::kFirstEdit);
  EXPECT_EQ(ZorGetWindowText(periods), "14");
  // Its value is selected, ready to be typed over: highlighted text.
  EXPECT_TRUE(zortest::Snapshot(dialog, "stockchart-indicator-dialog", {stockchart::IndicatorDialog::kFirstEdit}));
  // The field's text is selected, so typing replaces the 14 instead of adding to it. Zero periods
  // are refused: no event comes, and the message tells the user what is needed.
  ASSERT_TRUE(zorui::Type(periods, "0"));
  ASSERT_TRUE(zorui::Click(zorui::Find(dialog, IDOK)));
  EXPECT_TRUE(events->Take().empty());
  EXPECT_EQ(ZorGetWindowText(zorui::Find(dialog, stockchart::IndicatorDialog::kProblem)), "Periods is a number above 0.");
  ASSERT_TRUE(zorui::Type(periods, "7"));
  // Enter does the same as a click on OK.
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(events->Take(), Lines{"DialogHidden()"});
  EXPECT_EQ(object->IndicatorDialogWindow(), nullptr);
  EXPECT_EQ(object->Model().FindSeries("Relative Strength Index")->params, std::vector<double>{7});

  chart->AddIndicatorSeries(9, "MACD", 2, VARIANT_TRUE);
  ASSERT_NE(object->IndicatorDialogWindow(), nullptr);
  events->Take();
  ASSERT_TRUE(zorui::Key(VK_ESCAPE));
  // The series is added before the dialog asks, so cancelling has to take it out again, and its
  // deletion is reported ahead of DialogCancel.
  EXPECT_EQ(events->Take(), (Lines{"DeleteSeries(MACD)", "DialogCancel()"}));
  EXPECT_EQ(object->Model().FindSeries("MACD"), nullptr);
  EXPECT_EQ(object->IndicatorDialogWindow(), nullptr);
}

TEST_F(WindowTest, ItsWindowShowsTheChart) {
  // Two colours that can't be mistaken for each other, so one pixel tells a rising candle from a
  // falling one.
  chart->PutUpColor(RGB(0, 200, 0));
  chart->PutDownColor(RGB(220, 0, 0));
  chart->PutCrossHairs(VARIANT_TRUE);
  // The cross hairs follow the mouse, so it is put at record 25, away from records 10 to 13, whose
  // pixels are read below.
  ASSERT_TRUE(zorui::MouseMove(hwnd, At(25, 20)));
  auto image = ZorRenderWindow(host);
  ASSERT_TRUE(image);
  const stockchart::Layout l = Now();
  // Four neighbouring days give both kinds of candle: AddDays opens even days 0.4 below the close
  // and odd days 0.4 above it, so 10 and 12 rise while 11 and 13 fall.
  for (size_t r : {size_t{10}, size_t{11}, size_t{12}, size_t{13}}) {
    const double open = object->Model().FindSeries("X.open")->values[r];
    const double close = object->Model().FindSeries("X.close")->values[r];
    // Halfway between open and close is inside the candle's body, and two pixels left of its
    // centre keeps off the middle line.
    const POINT p{static_cast<LONG>(std::lround(l.XOf(static_cast<double>(r)) - 2)),
                  static_cast<LONG>(std::lround((l.panels[0].YOf(open) + l.panels[0].YOf(close)) / 2))};
    const uint32_t pixel = image->Pixel(p.x, p.y);
    // The image keeps red in the high byte of its three colour bytes, while RGB puts it in the low
    // one, so the channels are taken apart and put together again. A falling candle's 0xDC0000
    // becomes RGB(220, 0, 0).
    EXPECT_EQ(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF),
              close >= open ? RGB(0, 200, 0) : RGB(220, 0, 0))
        << "record " << r;
  }
  EXPECT_TRUE(zortest::Snapshot(host, "stockchart-window"));
}

}  // namespace
}  // namespace stockchart_test
