// Balloon tips: what shows and where, one per thread, and each way a balloon
// closes (click, time-out, owner, the user's next move or key).
#include <gtest/gtest.h>

#include <thread>

#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/CBalloonHelp.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

namespace {

// Tests balloons without a screen, using a hand-driven timer clock and simulated input on a host
// window. SetUp installs the clock before a test launches a balloon, so time-outs pass only when
// Elapse advances it, and TearDown takes it out again so that later tests do not inherit it. The
// tests launch through CBalloonHelp, then look at both its record of what is showing and the real
// window found by Showing.
class Balloon : public testing::Test {
 protected:
  void SetUp() override {
    SetTimerClock(m_clock);
    ShowWindow(m_host.hwnd, SW_SHOW);  // within reach of the user
  }
  void TearDown() override { SetTimerClock(nullptr); }
  // Searches the top-level windows by class name, so it notices a window left behind even when
  // CBalloonHelp reports no text; null when there is none.
  static HWND Showing() {
    for (HWND w : zorui::TopLevelWindows())
      if (ZorGetClassName(w) == "ZorBalloon") return w;
    return nullptr;
  }
  // Advances the clock, waits for the timers this makes due to settle, and only then pumps, so
  // that their messages are handled before the caller checks anything. It returns void because
  // ASSERT_TRUE can only be used in a void function.
  void Elapse(UINT ms) {
    m_clock->Advance(ms);
    ASSERT_TRUE(m_clock->Settle(5000));
    zorui::Pump();
  }
  std::shared_ptr<ManualTimerClock> m_clock = std::make_shared<ManualTimerClock>();
  zortest::ControlHost m_host;
};

TEST_F(Balloon, ShowsOneTextAtATimeAboveThePointAndClosesWhenClicked) {
  CBalloonHelp::LaunchExclamationError("Invalid show quantity.", POINT{200, 300}, CWnd::FromHandle(m_host.hwnd));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid show quantity.");
  EXPECT_EQ(CBalloonHelp::ShowingIcon(), IDI_EXCLAMATION);
  EXPECT_EQ(CBalloonHelp::ShowingTitle(), "");
  HWND first = Showing();
  ASSERT_TRUE(first);
  EXPECT_TRUE(zortest::Snapshot(first, "balloon"));
  RECT r;
  GetWindowRect(first, &r);
  // The balloon's bottom left corner sits on the requested point (200, 300), so its body extends
  // upwards from there.
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.bottom, 300);
  CBalloonHelp::LaunchExclamationError("Invalid Stop price", POINT{10, 5}, CWnd::FromHandle(m_host.hwnd));
  EXPECT_FALSE(IsWindow(first)) << "the next balloon replaces it";
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid Stop price");
  GetWindowRect(Showing(), &r);
  // The point is at y = 5, too near the top edge, so the balloon hangs 20 pixels under it: 5 + 20
  // = 25.
  EXPECT_EQ(r.top, 25) << "below the point when there is no room above";
  // Starts as "?" so that the empty result below must have been written by the other thread;
  // join() finishes that write before it is read.
  std::string elsewhere = "?";
  std::thread([&] { elsewhere = CBalloonHelp::ShowingText(); }).join();
  EXPECT_EQ(elsewhere, "") << "a balloon belongs to its thread";
  ASSERT_TRUE(zorui::Click(Showing()));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "");
}

TEST_F(Balloon, ClosesWhenItsTimeIsUpOrItsOwnerGoes) {
  CBalloonHelp::LaunchExclamationError("Invalid quantity.", POINT{50, 50}, CWnd::FromHandle(m_host.hwnd));
  // 9999 ms leaves the balloon up and one more makes 10000, which pins the time-out of
  // LaunchExclamationError at exactly ten seconds.
  Elapse(9999);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid quantity.");
  Elapse(1);
  // Closing is waited for with pumping, since the window need not be gone the moment the timer
  // fires.
  EXPECT_TRUE(zorui::PumpUntil([] { return CBalloonHelp::ShowingText().empty(); }, std::chrono::seconds(10)));

  // The last argument is the time-out in milliseconds: still showing at 1999, closing at 2000.
  CBalloonHelp::LaunchBalloon("Invalid entry", "Value too large.", POINT{50, 50}, IDI_EXCLAMATION, 0,
                              CWnd::FromHandle(m_host.hwnd), "", 2000);
  Elapse(1999);
  EXPECT_EQ(CBalloonHelp::ShowingTitle(), "Invalid entry");
  Elapse(1);
  EXPECT_TRUE(zorui::PumpUntil([] { return CBalloonHelp::ShowingText().empty(); }, std::chrono::seconds(10)));

  CBalloonHelp::LaunchExclamationError("Invalid Limit price", POINT{50, 50}, CWnd::FromHandle(m_host.hwnd));
  // Nothing is pumped between this and the checks, so the balloon has to go during the owner's
  // destruction itself.
  DestroyWindow(m_host.hwnd);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "");
  EXPECT_FALSE(Showing());
}

TEST_F(Balloon, TitledBalloonWithoutParentOrTimeOutStaysUntilClicked) {
  CBalloonHelp::LaunchBalloon("Zor", "[Chart failed] [ChartDoc] [42]", POINT{100, 200}, IDI_EXCLAMATION, 0);
  // Ten minutes on the manual clock, far past the ten seconds of an exclamation error: a launch
  // that names no time-out gets none.
  Elapse(600000);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(CBalloonHelp::ShowingTitle(), "Zor");
  ASSERT_TRUE(zorui::MouseMove(m_host.hwnd, POINT{5, 5}));
  ASSERT_TRUE(zorui::Key(VK_SPACE));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "[Chart failed] [ChartDoc] [42]") << "options 0: neither closes it";
  ASSERT_TRUE(zorui::Click(Showing()));
  EXPECT_FALSE(Showing());
}

TEST_F(Balloon, InformationBalloonClosesAtTheNextMoveOrKeyButNotAtAKeyGoingUp) {
  HWND edit = m_host.Make(WC_EDIT, 0, 7);
  // Gives the edit the focus, so that the keys simulated below have a window to arrive at.
  SetFocus(edit);
  constexpr unsigned kOptions = CBalloonHelp::CloseOnMouseMove | CBalloonHelp::CloseOnKeyPress | CBalloonHelp::NoFade;
  CBalloonHelp::LaunchBalloon("Please Note:", "This change may not take full effect until Zor is restarted.",
                              POINT{120, 160}, IDI_INFORMATION, kOptions, CWnd::FromHandle(m_host.hwnd));
  HWND shown = Showing();
  ASSERT_TRUE(shown);
  EXPECT_EQ(CBalloonHelp::ShowingIcon(), IDI_INFORMATION);
  EXPECT_TRUE(zortest::Snapshot(shown, "balloon_information"));
  const ZorWindowState state = zorui::State(shown);
  EXPECT_EQ(state.className, "ZorBalloon");
  EXPECT_EQ(state.text, "This change may not take full effect until Zor is restarted.");
  ASSERT_TRUE(zorui::MouseMove(m_host.hwnd, POINT{30, 30}));
  EXPECT_FALSE(Showing()) << "closed by the move";

  CBalloonHelp::LaunchBalloon("Invalid entry", "Quantity must be greater than zero.", POINT{120, 160},
                              IDI_INFORMATION, kOptions, CWnd::FromHandle(m_host.hwnd));
  // The key that closes the balloon must not be swallowed by it; the edit's text afterwards shows
  // that it was passed on.
  ASSERT_TRUE(zorui::Type(edit, "5"));
  EXPECT_FALSE(Showing()) << "closed by a typed key";
  EXPECT_EQ(ZorGetWindowText(edit), "5") << "the key still reaches its window";

  CBalloonHelp::LaunchBalloon("Invalid entry", "Quantity must be greater than zero.", POINT{120, 160},
                              IDI_INFORMATION, CBalloonHelp::CloseOnKeyPress, CWnd::FromHandle(m_host.hwnd));
  // One pixel away from the earlier move to (30, 30), so the position really changes and the
  // balloon stays because of its options, not for lack of movement.
  ASSERT_TRUE(zorui::MouseMove(m_host.hwnd, POINT{31, 31}));
  EXPECT_TRUE(Showing()) << "only keys close this one";
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_FALSE(Showing());

  // Also covers a launch with no title, icon or owner.
  CBalloonHelp::LaunchBalloon("", "Dragged away.", POINT{120, 160}, nullptr, CBalloonHelp::CloseOnMouseMove);
  ASSERT_TRUE(zorui::Drag(m_host.hwnd, POINT{5, 5}, POINT{50, 50}));
  EXPECT_FALSE(Showing()) << "a drag moves the mouse too";
}

}  // namespace
