// The preference sheet on a screen, answered by a person's keyboard and
// mouse: Tab and Shift+Tab move through the page, Space checks, Alt with a
// letter reaches a control of the page shown, Enter goes to the next page,
// a click on Finish writes back; Escape leaves everything as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <zortest/modal_watch.h>

#include "prefsheet_fixture.h"
#include "ui/screen.h"

// Last: the X headers' macros (None, ...) would clash with the names above.
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {

class PrefsSheetScreenTest : public zortest::PrefsSheetTest {};

TEST_F(PrefsSheetScreenTest, APersonEditsWithTheKeysAndFinishesWithTheMouse) {
  zortest::Xvfb xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());

  PrefsData& d = Data();
  d.showInCrv = 0, d.animateNavbar = 0, d.boldFocusedRow = 0, d.tickerTimeFormat = 0;
  zortest::ModalWatch watch;
  std::string stage;
  // The person's part of each run, on a thread of its own.
  auto act = [&](const std::function<void(HWND)>& steps) {
    return std::thread([&, steps] {
      stage = "waiting for the sheet";
      const HWND sheet = watch.WaitForDialog(std::chrono::seconds(20));
      if (!sheet) return;
      stage = "waiting for the sheet on the screen";
      if (!person.WaitForWindow(ZorGetWindowText(sheet), std::chrono::seconds(20))) return;
      stage = "acting";
      steps(sheet);
      stage = "done";
    });
  };

  std::thread user = act([&](HWND sheet) {
    person.Key(XK_Tab);  // from "Open new menu selections" to "Animate Navbar"
    person.Key(XK_space);
    person.KeyWith(XK_Shift_L, XK_Tab);
    person.Key(XK_space);
    person.KeyWith(XK_Alt_L, XK_b);  // "&Bold focused row in grids"
    person.Key(XK_Return);           // Next: Market Depth
    person.KeyWith(XK_Alt_L, XK_u);  // "Minute &updates only"
    const POINT finish = zortest::ScreenCentre(zorui::Find(sheet, ID_WIZFINISH));
    person.Click(finish.x, finish.y);
  });
  ASSERT_EQ(prefs->ShowPropertySheetFor(prefsGeneral, 0, 1), S_OK);
  user.join();
  EXPECT_EQ(stage, "done");
  EXPECT_EQ(d.showInCrv, 1);
  EXPECT_EQ(d.animateNavbar, 1);
  EXPECT_EQ(d.boldFocusedRow, 1);
  EXPECT_EQ(d.tickerTimeFormat, 2) << "Enter went on to the Market Depth page";
  EXPECT_EQ(Changes(), 1);

  user = act([&](HWND) {
    person.KeyWith(XK_Alt_L, XK_b);
    person.Key(XK_Escape);
  });
  ASSERT_EQ(prefs->ShowPropertySheetFor(prefsGeneral, 0, 1), S_OK);
  user.join();
  EXPECT_EQ(stage, "done");
  EXPECT_EQ(d.boldFocusedRow, 1) << "Escape keeps what was there";
  EXPECT_EQ(Changes(), 1);
}

}  // namespace
