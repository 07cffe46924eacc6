// The group manager on an X server of the test's own, worked by a person
// with the mouse and the keys (XTest): "New >>" clicked, an account clicked
// and added with Alt+A, the group saved with a click on "Save", a group
// chosen with the arrow keys, and the window closed with Escape.
#include <atomic>
#include <thread>

#include "dialog_fixture.h"
#include "ui/screen.h"
// X's own headers last: their macros would meet the names above.
#include <X11/keysym.h>
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {
using namespace matdlg;
using std::chrono::seconds;
using zortest::GroupManager;

class GroupManagerOnScreen : public GroupManager {
 protected:
  // The centre of a control in screen coordinates (any thread reads a window's place).
  POINT Centre(int id) const {
    RECT r{};
    GetWindowRect(Item(id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Until `done` holds, as a person watches the screen; false when it did not in time.
  static bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(GroupManagerOnScreen, APersonMakesAGroupWithTheMouseAndTheKeysAndClosesTheWindow) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  Open(3);
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  std::atomic<bool> closed{false};
  std::string stage = "the window shows";
  std::thread hands([&] {
    if (!person.WaitForWindow("MAT Group Manager", seconds(20))) return;
    if (!person.WaitForFocus("MAT Group Manager", seconds(20))) return;
    stage = "a click on New";
    POINT p = Centre(IDC_NEW_SAVE);
    person.Click(p.x, p.y);
    if (!Until([&] { return Text(IDC_GROUP_NAME) == "Group001"; })) return;
    stage = "a click on the second account, Alt+A";
    RECT box{};
    GetWindowRect(Item(IDC_AVAILABLE_ACCOUNTS), &box);
    const int line = static_cast<int>(SendMessage(Item(IDC_AVAILABLE_ACCOUNTS), LB_GETITEMHEIGHT, 0, 0));
    person.Click(box.left + 20, box.top + 2 + line + line / 2);
    person.KeyWith(XK_Alt_L, XK_a);
    if (!Until([&] { return Items(IDC_SELECTED_ACCOUNTS).size() == 1; })) return;
    stage = "a click on Save";
    person.Click(p.x, p.y);
    if (!Until([&] { return groups->Find(L"Group001") != nullptr; })) return;
    stage = "the arrows in the groups list";
    const POINT list = Centre(IDC_GROUPS);
    person.Click(list.x, list.y + 30);  // below the rows: the list takes the focus
    person.Key(XK_Home);
    if (!Until([&] { return zorui::State(Item(IDC_GROUPS)).selection == 0; })) return;
    person.Key(XK_Down);
    if (!Until([&] { return Text(IDC_GROUP_NAME) == "Group001"; })) return;
    stage = "Escape";
    person.Key(XK_Escape);
    if (!Until([&] { return closed.load(); })) return;
    stage = "done";
  });
  const HWND window = dlg;
  zorui::PumpUntil([&] { return !IsWindow(window) || stage == "done"; }, std::chrono::seconds(90));
  closed = !IsWindow(window);
  hands.join();
  EXPECT_EQ(stage, "done");
  EXPECT_EQ(Contents("Group001"), "Group001[" + Key(2) + ":1.00]");
}

}  // namespace
