// A balloon on an X screen: a person's next move of the mouse, or next key,
// closes one that asks so.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

#include "ui/driver.h"
#include "ui/screen.h"
#include "zorcommon/CBalloonHelp.h"
#include "zortest/control_host.h"

namespace {

// Runs the balloon against a virtual X server, with a ScreenUser sending the pointer and key input
// from outside the program. The display has to be started and put to use before the user connects
// to it and before the host window is made. Each half of the test launches a balloon with one
// closing option, sends the matching input, and then pumps messages in this helper until the
// thread's showing text is empty or 20 seconds pass.
bool Gone() {
  return zorui::PumpUntil([] { return CBalloonHelp::ShowingText().empty(); }, std::chrono::seconds(20));
}

TEST(BalloonOnScreen, APersonsMoveOrKeyClosesABalloonThatAsksSo) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  zortest::ControlHost host;
  SetWindowText(host.hwnd, "Balloon host");
  ShowWindow(host.hwnd, SW_SHOW);
  ASSERT_TRUE(user.WaitForWindow("Balloon host", std::chrono::seconds(20)));
  const POINT centre = zortest::ScreenCentre(host.hwnd);

  CBalloonHelp::LaunchBalloon("Please Note:", "This change may not take full effect until Zor is restarted.",
                              POINT{centre.x + 60, centre.y + 60}, IDI_INFORMATION,
                              CBalloonHelp::CloseOnMouseMove | CBalloonHelp::NoFade, CWnd::FromHandle(host.hwnd));
  // Checked before the input is sent: Gone() would also succeed for a balloon that had never
  // shown.
  ASSERT_FALSE(CBalloonHelp::ShowingText().empty());
  user.Move(centre.x, centre.y);
  EXPECT_TRUE(Gone()) << "the mouse moved";

  user.Click(centre.x, centre.y);  // the host takes the keys
  // The click reaches the program through the X server, so activation arrives later; the key is
  // sent after this wait because keys go to the active window.
  zorui::PumpUntil([&] { return GetActiveWindow() == host.hwnd; }, std::chrono::seconds(20));
  CBalloonHelp::LaunchBalloon("Invalid entry", "Quantity must be greater than zero.", POINT{centre.x, centre.y + 60},
                              IDI_INFORMATION, CBalloonHelp::CloseOnKeyPress, CWnd::FromHandle(host.hwnd));
  ASSERT_FALSE(CBalloonHelp::ShowingText().empty());
  user.Key(XK_a);
  EXPECT_TRUE(Gone()) << "a key was pressed";
}

}  // namespace
