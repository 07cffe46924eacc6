// The live chart on an X screen of the test's own: a person clicks into the
// toolbar's symbol box of a chart of IBM, selects it all, types another
// symbol (the box upper-cases it) and presses Enter, and the chart asks the
// history server for that symbol's history and draws it; the screen then
// shows a chart, not a blank window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "chart_control_live_fixture.h"
#include "ui/screen.h"
#include <zortest/snapshot.h>
// X's headers last: their macros (None, Status) would break the chart's names.
#include <X11/keysym.h>
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {

using namespace chart_live_test;
using std::chrono::seconds;

// The X server starts before the fixture makes its first window.
class ChartOnScreen : public zortest::ScreenFirst, public ChartControlLive {};

TEST_F(ChartOnScreen, APersonTypesASymbolIntoTheToolbarAndTheChartShowsIt) {
  ASSERT_TRUE(xvfb->Started());
  ASSERT_TRUE(ZorScreenActive());
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("IBM")), S_OK);
  ASSERT_TRUE(WaitForBars(1));
  CChartEditSymbol* box = Frame()->GetToolBarMgr()->GetEditSymbol();
  ASSERT_TRUE(box && box->m_hWnd);
  ASSERT_EQ(box->GetWindowText(), "IBM");

  zortest::ScreenUser person(xvfb->Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> typed{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("host", seconds(20))) return;
    const POINT at = zortest::ScreenCentre(box->m_hWnd);
    person.Click(at.x, at.y);
    person.KeyWith(XK_Control_L, XK_a);
    person.Type("msft");
    person.Key(XK_Return);
    typed = true;
  });
  const bool loaded = zortest::PumpUntil(
      [&] {
        if (!typed.load() || Doc()->GetSymbol() != "MSFT") return false;
        const auto asked = history.server->received();
        return asked.back().query.symbol == "MSFT" && !CChartMgr::IsAnyPendingRequest(Doc()) && Records() > 0;
      },
      kWait);
  hands.join();
  ASSERT_TRUE(loaded) << "symbol \"" << Doc()->GetSymbol() << "\", box \"" << box->GetWindowText() << "\" asked "
                      << history.server->received().back().query.symbol << " pending "
                      << CChartMgr::IsAnyPendingRequest(Doc()) << " records " << Records() << " "
                      << history.server->received().size() << " " << Interval();
  EXPECT_EQ(box->GetWindowText(), "MSFT");
  EXPECT_EQ(ctrl->GetCaption(), "Chart - MSFT");
  EXPECT_EQ(Records(), static_cast<LONG>(ServedRecords()));

  // What the screen shows: the chart's bars and scales in many colours.
  bool shown = false;
  auto shot = person.WaitForPicture(
      "host",
      [](const zortest::ScreenShot& s) {
        std::set<uint32_t> colours(s.pixels.begin(), s.pixels.end());
        return colours.size() >= 8;
      },
      seconds(10), &shown);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shown) << "the screen shows a near blank window";
  EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/chart_screen_typed_symbol.png"));
}

}  // namespace
