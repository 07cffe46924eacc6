// The headless dialog: radio groups, check boxes, the procedure's
// notifications, and how a dialog ends with and without a driver.
#include <gtest/gtest.h>

#include <vector>

#include <zortest/dialog_script.h>
#include "ui/dialog.h"

namespace {

// The entries flagged true at 10 and 20 split the radio buttons into two groups, 10 with 11 and 20
// with 21, and the first test depends on that split.
const ZorDialogTemplate kResource{
    7,
    "Test",
    100,
    50,
    {{ZorControlKind::DefPushButton, IDOK, "OK", true},
     {ZorControlKind::PushButton, IDCANCEL, "Cancel"},
     {ZorControlKind::AutoRadioButton, 10, "a", true},
     {ZorControlKind::AutoRadioButton, 11, "b"},
     {ZorControlKind::GroupBox, IDC_STATIC, "box"},
     {ZorControlKind::AutoRadioButton, 20, "c", true},
     {ZorControlKind::AutoRadioButton, 21, "d"},
     {ZorControlKind::AutoCheckBox, 30, "e", true}}};

std::vector<int> g_clicks;  // ids the procedure heard, IDCANCEL included
// Shared by the tests, so whoever clears it must set it back, or a later Cancel would no longer
// give 0.
bool g_endOnCancel = true;

// The last argument of ZorDialogBox arrives as lParam of WM_INITDIALOG and names the button to
// check at the start, 10 in these tests.
INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CheckDlgButton(dialog, static_cast<int>(lParam), BST_CHECKED);
    return TRUE;
  }
  // WM_COMMAND carries the notification code in the high word of wParam and the control's id in
  // the low word.
  if (message != WM_COMMAND || (wParam >> 16) != BN_CLICKED) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF);
  g_clicks.push_back(id);
  // 42 is no button's id, so a result of 42 can come only from this call.
  if (id == IDOK) EndDialog(dialog, 42);
  if (id == IDCANCEL && g_endOnCancel) EndDialog(dialog, 0);
  return TRUE;
}

using Script = zortest::DialogScript;

TEST(DialogTest, RadioGroupsCheckBoxesAndTheResult) {
  g_clicks.clear();
  // The script must exist before ZorDialogBox is called, since that call does not return until the
  // dialog has ended.
  Script script([](ZorDialog& d) {
    EXPECT_EQ(d.Resource().caption, "Test");
    EXPECT_TRUE(d.IsChecked(10));  // checked by the procedure at start
    EXPECT_TRUE(d.Click(11));
    EXPECT_FALSE(d.IsChecked(10));
    EXPECT_TRUE(d.IsChecked(11));
    EXPECT_TRUE(d.Click(21));  // another group: the first is untouched
    EXPECT_TRUE(d.IsChecked(11));
    EXPECT_TRUE(d.IsChecked(21));
    EXPECT_EQ(IsDlgButtonChecked(d.Handle(), 21), BST_CHECKED);
    EXPECT_TRUE(d.Click(30));
    EXPECT_TRUE(d.IsChecked(30));
    EXPECT_TRUE(d.Click(30));
    EXPECT_FALSE(d.IsChecked(30));
    EXPECT_FALSE(d.Click(99));
    EXPECT_TRUE(d.Click(IDOK));
    EXPECT_TRUE(d.Ended());
    EXPECT_FALSE(d.Click(11));
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 10), 42);
  // The initial check of 10 is not a click, and the refused clicks on 99 and on 11 after the end
  // leave no entry.
  EXPECT_EQ(g_clicks, (std::vector<int>{11, 21, 30, 30, IDOK}));
}

TEST(DialogTest, UnansweredDialogsAreCancelled) {
  g_clicks.clear();
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 10), 0);  // no driver
  {
    // The block limits the script's life, so the calls after it again run without a driver.
    Script idle([](ZorDialog&) {});
    EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 10), 0);
  }
  EXPECT_EQ(g_clicks, (std::vector<int>{IDCANCEL, IDCANCEL}));
  // A procedure that ignores Cancel still gets its dialog closed.
  g_endOnCancel = false;
  // The result is IDCANCEL rather than 0 because the procedure hears Cancel but does not call
  // EndDialog.
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 10), IDCANCEL);
  g_endOnCancel = true;
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, nullptr, 0), -1);
}

TEST(DialogTest, StaleHandlesAreRefused) {
  HWND stale = nullptr;
  // The script clicks nothing, so the dialog is cancelled and the saved handle outlives it.
  Script keep([&](ZorDialog& d) { stale = d.Handle(); });
  ZorDialogBox(kResource, nullptr, Proc, 10);
  EXPECT_FALSE(EndDialog(stale, 1));
  EXPECT_FALSE(CheckDlgButton(stale, 10, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(stale, 10), BST_UNCHECKED);
}

}  // namespace
