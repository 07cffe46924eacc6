// The chart panned by a person's mouse on an X screen of the test's own:
// a drag inside the chart scrolls it a record against the move and ends
// where it is let go; a drag let go outside the window ends at the poll
// that follows the cursor out there. A click on the scroll bar's arrow
// scrolls the chart a record. Keys: Ctrl+Home goes to the newest records,
// and letting go of Ctrl while an arrow is held ends the zoom.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "chart_view_fixture.h"
#include "ui/driver.h"
#include "ui/screen.h"
// X's headers last: their macros (None, Status) would break the chart's names.
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {

using std::chrono::seconds;

class ChartPanOnScreen : public zortest::ScreenFirst, public ChartViewTest {};

TEST_F(ChartPanOnScreen, APersonDragsTheChartInsideAndLetsGoOutside) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  HWND chart = ShowChart(100, 100);
  Fill(300, 101, 200);
  ClickButton(4117);  // the info box shown
  std::string calls = Calls();
  ASSERT_NE(chart, nullptr);
  const POINT centre = zortest::ScreenCentre(chart);
  RECT host{};
  GetWindowRect(window.hwnd, &host);
  CChartDragMgr& drag = View()->GetDragMgr();

  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  calls.clear();
  std::atomic<bool> firstDone{false}, secondSent{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    person.Drag(centre.x, centre.y, centre.x - 80, centre.y);  // to the left: newer records come in
    const auto deadline = std::chrono::steady_clock::now() + seconds(20);
    while (!firstDone.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    person.Drag(centre.x, centre.y, host.right + 200, centre.y);  // let go beside the window
    secondSent = true;
  });
  const bool first = zorui::PumpUntil(
      [&] { return View()->GetChart()->GetFirstVisibleRecord() == 102 && drag.IsIdle(); }, std::chrono::seconds(30));
  const std::string firstCalls = Calls();
  firstDone = true;
  const bool second = first && zorui::PumpUntil(
                                   [&] {
                                     return secondSent.load() && drag.IsIdle() &&
                                            Has(calls += Calls(), "put_DisplayInfoText(-1)");
                                   },
                                   std::chrono::seconds(30));
  hands.join();
  ASSERT_TRUE(first) << firstCalls;
  EXPECT_TRUE(Has(firstCalls, "ScrollRight(1)")) << firstCalls;
  EXPECT_TRUE(Has(firstCalls, "put_DisableUpdateScreen(-1)")) << "let go on the chart: " << firstCalls;
  ASSERT_TRUE(second) << calls;
  EXPECT_FALSE(Has(calls, "put_DisableUpdateScreen")) << "ended by the poll, not by the chart's button: " << calls;
  EXPECT_FALSE(Doc()->GetUIMgr()->IsStateDragScrolling());
  EXPECT_EQ(drag.GetPollTimerWindow(), nullptr);
}

TEST_F(ChartPanOnScreen, APersonClicksTheScrollBarsArrows) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  ShowChart(100, 100);
  Fill(300, 101, 200);
  ClickButton(4139);
  HWND bar = View()->GetScrollBarMgr().GetScrollBar().m_hWnd;
  ASSERT_TRUE(IsWindowVisible(bar));
  RECT r{};
  GetWindowRect(bar, &r);
  const int half = (r.bottom - r.top) / 2;
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> rightDone{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    person.Click(r.right - half, r.top + half);
    const auto deadline = std::chrono::steady_clock::now() + seconds(20);
    while (!rightDone.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    person.Click(r.left + half, r.top + half);
  });
  CComPtr<_DStockChartX> chart = View()->GetChart();
  const bool right = zorui::PumpUntil([&] { return chart->GetFirstVisibleRecord() == 102; }, seconds(30));
  rightDone = true;
  const bool left = right && zorui::PumpUntil([&] { return chart->GetFirstVisibleRecord() == 101; }, seconds(30));
  hands.join();
  ASSERT_TRUE(right) << chart->GetFirstVisibleRecord();
  ASSERT_TRUE(left) << chart->GetFirstVisibleRecord();
  SCROLLINFO info{};
  info.fMask = SIF_POS;
  View()->GetScrollBarMgr().GetScrollBar().GetScrollInfo(&info, SIF_POS);
  EXPECT_EQ(info.nPos, 101) << "the bar follows the chart";
}

TEST_F(ChartPanOnScreen, APersonPressesCtrlHomeAndEndsAZoomByLettingGoOfCtrlFirst) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  HWND chartWindow = ShowChart(100, 100);
  Fill(300, 101, 200);
  Doc()->GetUIMgr()->SetFirstVisibleRec(101);  // as the document keeps what it showed
  Doc()->GetUIMgr()->SetLastVisibleRec(200);
  CComPtr<_DStockChartX> chart = View()->GetChart();
  const POINT centre = zortest::ScreenCentre(chartWindow);
  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> homeDone{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    person.Click(centre.x, centre.y);  // the chart takes the keys
    person.KeyWith(XK_Control_L, XK_Home);
    const auto deadline = std::chrono::steady_clock::now() + seconds(20);
    while (!homeDone.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    person.KeyDown(XK_Control_L);
    person.KeyDown(XK_Up);  // zooms in
    person.KeyUp(XK_Control_L);  // the Up arrow still held: the zoom ends
    person.KeyUp(XK_Up);
  });
  const bool home = zorui::PumpUntil([&] { return chart->GetLastVisibleRecord() == 300; }, seconds(30));
  const LONG homeFirst = chart->GetFirstVisibleRecord();
  const bool homeZoom = Doc()->GetUIMgr()->IsStateZoom();
  homeDone = true;
  CChartUIMgr* ui = Doc()->GetUIMgr();
  const bool zoomEnded = home && zorui::PumpUntil(
                                     [&] { return ui->IsStateZoom() && ui->GetLastVisibleRecZoomed() == 300; },
                                     seconds(30));
  hands.join();
  ASSERT_TRUE(home) << chart->GetFirstVisibleRecord() << " to " << chart->GetLastVisibleRecord();
  EXPECT_EQ(homeFirst, 201) << "as many records as were shown";
  EXPECT_FALSE(homeZoom) << "Ctrl+Home zooms nothing";
  ASSERT_TRUE(zoomEnded) << "zoomed to " << ui->GetFirstVisibleRecZoomed() << " to " << ui->GetLastVisibleRecZoomed();
  EXPECT_EQ(ui->GetFirstVisibleRecZoomed(), chart->GetFirstVisibleRecord());
}

}  // namespace
