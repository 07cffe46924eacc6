// Modal dialogs on a screen: nobody cancels them; a person types into the
// focused field and Enter presses the default button, through the dialog
// manager of the modal loop. A message box is answered the same way.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include <zortest/screen_user.h>
#include <zortest/xvfb.h>
#include "ui/driver.h"
#include "ui/screen.h"
#include "zorcommon/CHookedMsgBox.h"

namespace {

const ZorDialogTemplate kAsk{
    12,
    "Ask a name",
    160,
    50,
    {{ZorControlKind::Edit, 50, "", true, 10, 8, 140, 12},
     {ZorControlKind::DefPushButton, IDOK, "OK", true, 30, 30, 45, 14},
     {ZorControlKind::PushButton, IDCANCEL, "Cancel", false, 85, 30, 45, 14}}};

std::string g_name;

INT_PTR AskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;  // the focus on the first field
  if (message != WM_COMMAND || (wParam >> 16) != BN_CLICKED) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF);
  if (id != IDOK && id != IDCANCEL) return FALSE;
  g_name = ZorGetWindowText(GetDlgItem(dialog, 50));
  EndDialog(dialog, id);
  return TRUE;
}

// Clicks into the window named `title` (at the first child, which takes the
// keys), types `text` and presses Return.
std::thread Person(zortest::ScreenUser& user, const char* title, std::string text) {
  return std::thread([&user, title, text] {
    if (!user.WaitForWindow(title, std::chrono::seconds(20))) return;
    RECT r{};
    GetWindowRect(GetWindow(FindWindow(nullptr, title), GW_CHILD), &r);
    user.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (!text.empty()) user.Type(text);
    user.Key(XK_Return);
  });
}

TEST(ScreenDialogs, APersonAnswersModalDialogsAndMessageBoxes) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());

  std::thread typing = Person(user, "Ask a name", "ann");
  EXPECT_EQ(ZorDialogBox(kAsk, nullptr, AskProc, 0), IDOK);
  typing.join();
  EXPECT_EQ(g_name, "ann");

  std::thread confirming = Person(user, "Confirm", "");
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("Confirm", "Go on?", MB_YESNO | MB_DEFBUTTON2, 0, -1, nullptr), IDNO);
  confirming.join();
  EXPECT_TRUE(zorui::TopLevelWindows().empty());
}

}  // namespace
