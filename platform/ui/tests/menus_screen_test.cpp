// Pop-up menus on an X server of the test's own, worked by a person with
// the keys and the mouse (XTest): the arrows and Enter pick, a click on an
// item picks it, a click elsewhere cancels the menu.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <zortest/screen_user.h>
#include <zortest/xvfb.h>
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
using std::chrono::seconds;

TEST(MenusOnScreen, APersonPicksWithTheKeysAndTheMouseAndCancelsWithAClickElsewhere) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  ZorDialogTemplate t{51, "Menu owner", 200, 120, {}};
  t.controls = {ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 140, 100, 50, 14)};
  const HWND owner = ZorCreateDialog(t, nullptr, nullptr, 0);
  ASSERT_NE(owner, nullptr);
  ShowWindow(owner, SW_SHOW);
  RECT at{};
  GetWindowRect(owner, &at);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 11, "&First");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 12, "&Greyed");
  menu.AppendMenu(MF_STRING, 13, "&Last");

  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::atomic<int> step{0};
  std::string stage = "start";
  std::thread hands([&] {
    if (!person.WaitForFocus("Menu owner", seconds(20))) return;
    for (int round = 0; round < 3; ++round) {
      stage = "round " + std::to_string(round) + ": the menu shows";
      if (!person.WaitForWindow("Menu", seconds(20))) return;
      bool shown = false;
      person.WaitForPicture("Menu", [](const zortest::ScreenShot&) { return true; }, seconds(5), &shown);
      RECT r{};
      if (!person.Placement("Menu", &r)) return;
      if (round == 0) {
        // Down past the separator and over the greyed item to the last; Enter picks it.
        person.Key(XK_Down);  // First
        person.Key(XK_Down);  // Greyed
        person.Key(XK_Down);  // Last
        person.Key(XK_Return);
      } else if (round == 1) {
        person.Click(r.left + 30, r.top + 12);  // the first item
      } else {
        person.Click(at.left + 5, at.bottom - 5);  // the owner, outside the menu
      }
      // The next round once this menu went.
      while (step.load() == round) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stage = "done";
  });
  std::vector<int> picked;
  for (int round = 0; round < 3; ++round) {
    picked.push_back(TrackPopupMenu(menu, TPM_RETURNCMD, at.left + 40, at.top + 40, 0, owner, nullptr));
    step = round + 1;
  }
  hands.join();
  EXPECT_EQ(stage, "done");
  EXPECT_EQ(picked, (std::vector<int>{13, 11, 0}));
  DestroyWindow(owner);
}

}  // namespace
