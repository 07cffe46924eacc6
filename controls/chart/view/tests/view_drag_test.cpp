// Panning the chart with the left mouse button, through the window driver
// on the test clock: the drag's states and what each step asks of the
// chart and the document, the cursor leaving the control and the poll that
// follows it outside, and swapped mouse buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChartDragCursor.h"
#include "chart_view_fixture.h"
#include "ui/driver.h"
#include "ui/mouse.h"
#include "win/screen.h"
#include "win/timer_clock.h"
#include <zortest/snapshot.h>

namespace {

constexpr POINT kOutside{1500, 200};  // a screen point over no window of the test

// A chart on a clock that stands still until Tick moves it, so the drag's poll comes when a test
// says so. `chart` is the charting control's window, to which the mouse goes; `spChart` is its
// interface, for asking what became of it.
class ChartDrag : public ChartViewTest {
 protected:
  void SetUp() override {
    // Set before the base makes the control, so that its timers run on the test's clock.
    SetTimerClock(clock);
    ChartViewTest::SetUp();
    // A fatal failure in the base's SetUp returns only from that function, so it has to be asked
    // for here.
    if (HasFatalFailure()) return;
    chart = ShowChart();
    ASSERT_NE(chart, nullptr);
    spChart = View()->GetChart();
    ASSERT_TRUE(spChart);
  }
  void TearDown() override {
    // The test's reference goes before the base takes the control down; the real clock comes back
    // last, when no control is left to use the other.
    spChart = nullptr;
    ChartViewTest::TearDown();
    // Undone here too, in case a test ended with the buttons swapped.
    SwapMouseButton(FALSE);
    SetTimerClock(nullptr);
  }

  CChartDragMgr& Drag() const { return View()->GetDragMgr(); }
  // A failed assertion in these helpers leaves only the helper; the test itself runs on with the
  // failure recorded.
  void Press(POINT at) { ASSERT_TRUE(zorui::ButtonDown(chart, at)); }
  void Move(POINT at) { ASSERT_TRUE(zorui::MouseMove(chart, at)); }
  void Release(POINT at) { ASSERT_TRUE(zorui::ButtonUp(chart, at)); }
  // Out of the control to a screen point; its leave message arrives.
  void MoveOutside(POINT screen) {
    zorui::MouseMove(nullptr, screen);
    zorui::Pump();
  }
  // Moving the clock makes the poll due, and the pump then delivers its message to the view. Less
  // than the interval brings no poll.
  void Tick(uint64_t ms = CChartDragMgr::kPollIntervalMs) {
    clock->Advance(ms);
    ASSERT_TRUE(clock->Settle(5000));
    zorui::Pump();
  }
  // Pressed at (300, 150) and moved there: dragging, nothing scrolled yet.
  void StartDrag() {
    Press(POINT{300, 150});
    Move(POINT{300, 150});
    ASSERT_EQ(Drag().GetState(), CChartDragMgr::stateDragging);
  }
  // The last event the document was given, whoever sent it.
  CChartEventInfo Last() { return Doc()->GetEventInfo(); }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  HWND chart = nullptr;
  CComPtr<_DStockChartX> spChart;
};

// Walks from idle to dragging and checks that each condition, the press and the held button, is
// needed.
TEST_F(ChartDrag, APressMayStartADragAndTheFirstMoveWithTheButtonHeldStartsIt) {
  Fill(300, 101, 200);
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
  Move(POINT{300, 150});
  EXPECT_EQ(Calls().find("Scroll"), std::string::npos) << "a move without a press is nothing to the drag";
  Press(POINT{300, 150});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMayDrag);
  Release(POINT{300, 150});
  // The button's release ends only a running drag, so the state waits for the next press.
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMayDrag) << "let go without a move: nothing changes";
  Move(POINT{310, 150});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMayDrag) << "the button is not held";

  Press(POINT{300, 150});
  // Cleared so that the drag cursor found below must have been set by this move.
  SetCursor(nullptr);
  Move(POINT{300, 150});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateDragging);
  const std::string calls = Calls();
  EXPECT_TRUE(Has(calls, "put_DisplayInfoText(0)") && Has(calls, "put_CrossHairs(0)")) << calls;
  EXPECT_FALSE(Has(calls, "ScrollLeft") || Has(calls, "ScrollRight")) << "no distance yet: " << calls;
  EXPECT_EQ(ZorCursorId(GetCursor()), chart_view::kDragCursorId);
  EXPECT_TRUE(Doc()->GetUIMgr()->IsStateDragScrolling()) << "the document heard the drag begin";
}

TEST_F(ChartDrag, EachMoveScrollsARecordAgainstTheMoveAndThePriceScaleByItsHeight) {
  Fill(300, 101, 200);
  Press(POINT{300, 150});
  Move(POINT{300, 150});
  // Drops the calls that started the drag, so that each row below sees its own move's calls only.
  Calls();
  const struct {
    POINT to;
    const char* calls[2];  // what the move asks of the chart
  } moves[] = {
      {{310, 150}, {"ScrollLeft(1)", nullptr}},     // right: older records come in from the left
      {{300, 150}, {"ScrollRight(1)", nullptr}},    // left
      {{300, 140}, {"ScrollDown(10)", nullptr}},    // up
      {{300, 147}, {"ScrollUp(7)", nullptr}},       // down
      {{305, 140}, {"ScrollLeft(1)", "ScrollDown(7)"}},
      {{305, 140}, {nullptr, nullptr}},             // where it was: nothing moves
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.to.x) + "," + std::to_string(m.to.y));
    Move(m.to);
    const std::string calls = Calls();
    for (const char* c : m.calls) {
      if (c) {
        EXPECT_TRUE(Has(calls, c)) << calls;
      }
    }
    // A row without a first call expects no scroll of any kind.
    if (!m.calls[0]) {
      EXPECT_FALSE(Has(calls, "Scroll")) << calls;
    }
    EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateDragging);
  }
  // From 101: 100 after the first move, 101 after the second and 100 after the fifth.
  EXPECT_EQ(spChart->GetFirstVisibleRecord(), 100) << "two records left, one right";
}

// Tries both sides of the limit of 2: first visible records 0 and 1 ask the document, 2 and 3
// scroll the chart.
TEST_F(ChartDrag, DraggingRightAtTheOldestRecordsAsksTheDocumentForOlderDataInstead) {
  const struct {
    int days;
    LONG first;
    bool scrolls;  // else the scroll event with its flag
  } cases[] = {{0, 0, false}, {300, 1, false}, {300, 2, true}, {300, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("first visible " + std::to_string(c.first));
    // The row without days leaves the chart empty, with a first visible record of 0.
    if (c.days) Fill(c.days, c.first, c.first + 99);
    Calls();
    StartDrag();
    // A resize to nothing: remembered by the document, nothing else.
    Doc()->SetEventInfo(CChartEventInfo(ChartEventKinds::evtChartWindowSizeChanged, View()));
    Calls();
    Move(POINT{310, 150});
    const std::string calls = Calls();
    EXPECT_EQ(Has(calls, "ScrollLeft(1)"), c.scrolls) << calls;
    // Either the drag's own scroll event, or the control's after it scrolled.
    EXPECT_EQ(Last().GetEvent(), ChartEventKinds::evtScroll);
    // Both senders set the flag: the drag passes TRUE itself, and the sink asks whether a drag is
    // running.
    EXPECT_TRUE(Last().GetBool()) << "while dragging";
    Release(POINT{310, 150});
    ASSERT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
    // The next row fills a new chart, so this one's series have to go.
    spChart->RemoveAllSeries();
  }
}

TEST_F(ChartDrag, LettingGoEndsTheDragAndBringsBackInfoTextAndCrossHairsAsTheToolbarShowsThem) {
  Fill(300, 101, 200);
  const struct {
    bool info, cross;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.info ? "info box" : "no info box") + (c.cross ? ", cross hair" : ", no cross hair"));
    // The button toggles, so it is clicked only when the last row left the box the other way; the
    // cross hair's likewise.
    if (c.info != (Mgr()->IsInfoBoxVisible() != FALSE)) ClickButton(4117);
    if (c.cross != (Mgr()->IsCrosshairVisible() != FALSE)) ClickButton(4116);
    ASSERT_EQ(Mgr()->IsInfoBoxVisible() != FALSE, c.info);
    ASSERT_EQ(Mgr()->IsCrosshairVisible() != FALSE, c.cross);
    StartDrag();
    Calls();
    Release(POINT{280, 150});
    EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
    EXPECT_FALSE(Doc()->GetUIMgr()->IsStateDragScrolling()) << "the document heard the drag end";
    const std::string calls = Calls();
    // -1 is VARIANT_TRUE in the call log, 0 VARIANT_FALSE.
    EXPECT_EQ(Has(calls, "put_DisplayInfoText(-1)"), c.info) << calls;
    EXPECT_EQ(Has(calls, "put_CrossHairs(-1)"), c.cross) << calls;
    // The line break in the text looked for makes sure that Update follows directly once the
    // screen may update again.
    EXPECT_TRUE(Has(calls, "put_DisableUpdateScreen(-1)") && Has(calls, "put_DisableUpdateScreen(0)\nUpdate()"))
        << calls;
    // When the info text was not asked for, find gives npos, the largest value, and the comparison
    // still holds.
    EXPECT_LT(calls.find("put_DisableUpdateScreen(-1)"), calls.find("put_DisplayInfoText(-1)"));
  }
}

TEST_F(ChartDrag, APressWhileAZoomRectangleOrALineToolIsArmedStartsNoDrag) {
  Fill(300, 101, 200);
  CChartUIMgr* ui = Doc()->GetUIMgr();
  ui->SetState(CChartUIMgr::kUserDefinedZoom);
  Press(POINT{300, 150});
  // The press is used up by the zoom before the drag's state is touched, so the drag stays idle
  // through both corners.
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
  EXPECT_TRUE(Drag().IsUserDefinedZoom()) << "the first corner";
  EXPECT_TRUE(ui->IsStateUserDefinedZoom());
  Release(POINT{300, 150});
  Press(POINT{320, 160});
  EXPECT_FALSE(Drag().IsUserDefinedZoom()) << "the second corner ends it";
  EXPECT_FALSE(ui->IsStateUserDefinedZoom());
  Release(POINT{320, 160});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);

  ClickButton(4111);  // the trend line tool
  // An armed line tool is asked of the toolbar, not of the document's state as the zoom is.
  ASSERT_TRUE(Mgr()->IsLineDrawing());
  Press(POINT{300, 150});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
  Release(POINT{300, 150});
}

TEST_F(ChartDrag, APressThatMovesADrawnLineIsNoDrag) {
  Fill(300, 101, 200);
  spChart->PutPropertiesObjectsXML(
      "<ZORChartObjects><Line Type=\"605\" Name=\"H\" Panel=\"0\" Value1=\"35\"/></ZORChartObjects>");
  spChart->Update();
  // The line lies across the panel at a height the test does not know: a press on it moves it.
  RECT r{};
  GetClientRect(chart, &r);
  bool onLine = false;
  // Tries a press every 3 pixels down the chart until the control says the user is editing. A
  // press that missed is let go again; the one that hit stays held for the move below.
  for (int y = 2; y < r.bottom && !onLine; y += 3) {
    Press(POINT{200, y});
    onLine = spChart->GetUserEditing() != VARIANT_FALSE;
    if (!onLine) Release(POINT{200, y});
  }
  ASSERT_TRUE(onLine);
  // The press itself does not ask about editing; only the move does, and then gives the drag up.
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMayDrag);
  Calls();
  // The loop's height is gone by now, so the place of the press is read back from the cursor,
  // which is in screen points.
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(chart, &at);
  Move(POINT{at.x, at.y + 10});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
  const std::string calls = Calls();
  EXPECT_FALSE(Has(calls, "Scroll") || Has(calls, "put_CrossHairs")) << calls;
  Release(POINT{at.x, at.y + 10});
}

// Follows a drag out of the control, through polls on both sides of the last sample, back in and
// out again.
TEST_F(ChartDrag, OutsideTheControlThePollFollowsTheCursorUntilItComesBack) {
  Fill(300, 101, 200);
  StartDrag();
  RECT view{};
  GetWindowRect(View()->m_hWnd, &view);
  MoveOutside(POINT{view.right + 50, 200});
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow);
  EXPECT_EQ(Drag().GetPollTimerWindow(), View()->m_hWnd);
  Calls();
  // 19 ms and then 1 ms more pin the poll to the 20th.
  Tick(CChartDragMgr::kPollIntervalMs - 1);
  EXPECT_FALSE(Has(Calls(), "Scroll")) << "the poll comes every 20 ms";
  Tick(1);
  EXPECT_TRUE(Has(Calls(), "ScrollLeft(1)")) << "further right than the last sample";
  // Still outside, but 30 pixels left of the last sample: the poll goes by the cursor's movement,
  // not by the side of the view it is on.
  MoveOutside(POINT{view.right + 20, 200});
  Tick();
  std::string calls = Calls();
  EXPECT_TRUE(Has(calls, "ScrollRight(1)")) << calls;
  // Outside, the poll scrolls by records only and leaves the price scale alone.
  EXPECT_FALSE(Has(calls, "ScrollUp") || Has(calls, "ScrollDown")) << calls;
  Tick();
  EXPECT_FALSE(Has(Calls(), "Scroll")) << "the cursor stood still";
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow);

  // Back in the view: the drag goes on, the poll stops, the control's leave is asked for again.
  Move(POINT{120, 100});
  // The move reaches the view, but in this state it only stores the cursor's place; the change
  // back to dragging is the poll's.
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow) << "until the next poll";
  Tick();
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateDragging);
  EXPECT_EQ(Drag().GetPollTimerWindow(), nullptr);
  Calls();
  Move(POINT{130, 100});
  EXPECT_TRUE(Has(Calls(), "ScrollLeft(1)"));
  // A leave is reported once for each request, so a second one arriving shows that the poll asked
  // for it anew on the way back in.
  MoveOutside(kOutside);
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow);
  Release(POINT{280, 150});
}

TEST_F(ChartDrag, LettingGoOutsideEndsTheDragAtTheNextPoll) {
  Fill(300, 101, 200);
  // One of the two shown and the other not, so the end of the drag must ask the toolbar about
  // each.
  ClickButton(4117);  // the info box shown, the cross hair not
  ASSERT_TRUE(Mgr()->IsInfoBoxVisible());
  ASSERT_FALSE(Mgr()->IsCrosshairVisible());
  StartDrag();
  MoveOutside(kOutside);
  ASSERT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow);
  // The button goes up over no window, so no release event reaches the control and only the poll
  // can notice.
  ASSERT_TRUE(zorui::ButtonUp(nullptr, kOutside));
  zorui::Pump();
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow) << "the control never heard the button";
  Calls();
  Tick(CChartDragMgr::kPollIntervalMs - 1);
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateMouseOutsideWindow);
  EXPECT_TRUE(Doc()->GetUIMgr()->IsStateDragScrolling());
  Tick(1);
  EXPECT_EQ(Drag().GetState(), CChartDragMgr::stateIdle);
  EXPECT_EQ(Drag().GetPollTimerWindow(), nullptr);
  EXPECT_FALSE(Doc()->GetUIMgr()->IsStateDragScrolling()) << "the document heard the drag end";
  const std::string calls = Calls();
  EXPECT_TRUE(Has(calls, "put_DisplayInfoText(-1)")) << calls;
  EXPECT_FALSE(Has(calls, "put_CrossHairs(-1)")) << calls;
  // This end of the drag switches the info text on directly, without holding the screen or the
  // Update that a release inside makes.
  EXPECT_FALSE(Has(calls, "DisableUpdateScreen") || Has(calls, "Update()")) << calls;
  // One more interval with no call shows that the timer was stopped.
  Tick();
  EXPECT_FALSE(Has(Calls(), "put_")) << "no poll is left";
}

TEST_F(ChartDrag, WithSwappedButtonsTheLogicalLeftButtonDrags) {
  Fill(300, 101, 200);
  // Swapped first and then as made, so the loop also leaves the buttons as they were.
  for (BOOL swapped : {TRUE, FALSE}) {
    SCOPED_TRACE(swapped ? "swapped" : "as made");
    SwapMouseButton(swapped);
    StartDrag();
    EXPECT_TRUE(CChartDragMgr::IsLMouseBtnDown());
    // With the buttons swapped the logical left one is the physical right, and that is the key
    // that has to read as down.
    EXPECT_EQ(CChartDragMgr::IsKeyDown(swapped ? VK_RBUTTON : VK_LBUTTON), TRUE);
    Release(POINT{280, 150});
    EXPECT_FALSE(CChartDragMgr::IsLMouseBtnDown());
  }
}

TEST_F(ChartDrag, TheDragCursorIsAMonochromeImageOfTheModule) {
  HINSTANCE module = chart_view::DragCursorModule();
  HRSRC found = FindResource(module, MAKEINTRESOURCE(chart_view::kDragCursorId), RT_CURSOR);
  ASSERT_NE(found, nullptr);
  // 4 bytes of hot spot and two masks of 128 bytes each, 260 in all.
  EXPECT_EQ(SizeofResource(module, found), 4u + 2 * 32 * 32 / 8) << "hot spot, AND and XOR masks of 1 bit a pixel";
}

TEST_F(ChartDrag, MidDragPicture) {
  Fill(300, 101, 200);
  ClickButton(4117);
  StartDrag();
  // 50 left and 30 up from the press: the picture has the chart one record on and its price scale
  // moved by 30, with the info text away although its box is switched on.
  Move(POINT{250, 120});
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_view_dragging"));
  Release(POINT{250, 120});
}

}  // namespace
