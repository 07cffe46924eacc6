// The balances control's property frame on an X server of the test's own,
// worked by a person with the keys (XTest): Space on the check box the
// focus starts on unchecks it, Tab leaves it for the tabs (where Space does
// nothing) and Shift+Tab comes back, Enter presses OK and applies the box; at the next opening Space checks it again and Escape cancels,
// which leaves the caption bar as it was.
#include <atomic>
#include <string>
#include <thread>

#include "property_pages_fixture.h"
#include "ui/screen.h"
// X's own headers last: their macros would meet the names above.
#include <X11/keysym.h>
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {
using std::chrono::seconds;

constexpr const char* kFrame = "Control Properties";

// Until `done` holds, as a person watches the screen; false when it did not in time.
bool Until(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The property frame shown now (any thread reads the windows' list).
HWND Frame() {
  for (HWND w : zorui::TopLevelWindows())
    if (IsWindowVisible(w) && ZorGetWindowText(w) == kFrame) return w;
  return nullptr;
}

bool Enabled(int id) {
  HWND frame = Frame();
  return frame && zorui::State(zorui::Find(frame, id)).enabled;
}
bool Checked() {
  HWND frame = Frame();
  return frame && zorui::State(zorui::Find(frame, 401)).checked == BST_CHECKED;
}

TEST_F(PropertyPages, APersonWorksTheFrameWithTheKeys) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::atomic<int> closed{0};
  std::string stage = "the frame shows";
  std::thread hands([&] {
    auto fail = [&] {
      // The frames must not outlive the test: the person gives up and
      // cancels each that shows.
      Until([&] {
        if (HWND frame = Frame()) PostMessage(frame, WM_COMMAND, IDCANCEL, 0);
        return closed.load() == 2;
      });
    };
    if (!person.WaitForWindow(kFrame, seconds(20)) || !person.WaitForFocus(kFrame, seconds(20)) ||
        !Until([] { return Checked(); }))
      return fail();
    // The focus starts on the check box: Space unchecks it.
    stage = "Space unchecks the box";
    person.Key(XK_space);
    if (!Until([] { return !Checked(); }) || !Until([] { return Enabled(ID_APPLY_NOW); })) return fail();
    // Tab leaves it for the tabs, where Space does nothing; Shift+Tab comes back.
    stage = "Tab, Space on the tabs";
    person.Key(XK_Tab);
    person.Key(XK_space);
    person.KeyWith(XK_Shift_L, XK_Tab);
    stage = "Shift+Tab, Space checks the box again";
    person.Key(XK_space);
    if (!Until([] { return Checked(); })) return fail();
    stage = "Space unchecks it";
    person.Key(XK_space);
    if (!Until([] { return !Checked(); })) return fail();
    stage = "Enter presses OK";
    person.Key(XK_Return);
    if (!Until([&] { return closed.load() == 1; })) return fail();
    stage = "the frame shows again";
    if (!person.WaitForWindow(kFrame, seconds(20)) || !person.WaitForFocus(kFrame, seconds(20)) ||
        !Until([] { return Frame() && !Checked(); }))
      return fail();
    stage = "Space checks it, Escape cancels";
    person.Key(XK_space);
    if (!Until([] { return Checked(); })) return fail();
    person.Key(XK_Escape);
    if (!Until([&] { return closed.load() == 2; })) return fail();
    stage = "done";
  });
  EXPECT_EQ(Properties(), S_OK);
  closed = 1;
  const bool afterOk = CaptionBar();
  EXPECT_EQ(Properties(), S_OK);
  closed = 2;
  hands.join();
  EXPECT_EQ(stage, "done");
  EXPECT_FALSE(afterOk) << "Enter applied the unchecked box";
  EXPECT_FALSE(CaptionBar()) << "Escape changed nothing";
}

}  // namespace
