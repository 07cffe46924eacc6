// Dialogs from templates: their windows in dialog units, the procedure's
// messages, the dialog manager's keys, and how a modal dialog ends with and
// without a driver.
#include <gtest/gtest.h>

#include <vector>

#include <zortest/dialog_script.h>
#include <zortest/snapshot.h>
#include "ui/driver.h"

namespace {

using zortest::ClickItem;
using zortest::DialogScript;

const ZorDialogTemplate kResource{
    7,
    "Test",
    100,
    60,
    {{ZorControlKind::DefPushButton, IDOK, "OK", true, 10, 40, 30, 14},
     {ZorControlKind::PushButton, IDCANCEL, "Cancel", false, 50, 40, 30, 14},
     {ZorControlKind::Edit, 40, "", false, 10, 4, 40, 12},
     {ZorControlKind::Edit, 41, "", false, 10, 4, 40, 12, 0, 0, false, true},  // disabled
     {ZorControlKind::AutoRadioButton, 10, "a", true, 10, 20, 20, 8},
     {ZorControlKind::AutoRadioButton, 11, "b", false, 30, 20, 20, 8},
     {ZorControlKind::GroupBox, IDC_STATIC, "box", true},
     {ZorControlKind::AutoRadioButton, 20, "c", true},
     {ZorControlKind::AutoRadioButton, 21, "d"},
     {ZorControlKind::AutoCheckBox, 30, "e", true, 0, 0, 10, 10, 0, 0, true}}};  // hidden

std::vector<int> g_commands;  // ids the procedure heard
std::vector<WORD> g_editCodes;
bool g_endOnCancel = true;
LPARAM g_initParam = 0;

INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    g_initParam = lParam;
    CheckDlgButton(dialog, 10, BST_CHECKED);
    if (lParam != 40) return TRUE;
    SetFocus(GetDlgItem(dialog, 40));  // and keeps it there
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  if (id == 40) {
    g_editCodes.push_back(code);
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  g_commands.push_back(id);
  if (id == IDOK) EndDialog(dialog, 42);
  if (id == IDCANCEL && g_endOnCancel) EndDialog(dialog, 0);
  return TRUE;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    g_editCodes.clear();
    g_endOnCancel = true;
  }
};

TEST_F(Dialogs, TemplatesBecomeWindowsInDialogUnits) {
  DialogScript script([](HWND d) {
    EXPECT_EQ(ZorGetClassName(d), "#32770");
    EXPECT_EQ(ZorGetWindowText(d), "Test");
    EXPECT_EQ(ZorDialogResource(d)->resourceId, 7);
    EXPECT_TRUE(IsWindowVisible(d));
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, 150);  // 100 du at 6 px per 4
    EXPECT_EQ(client.bottom, 98);  // 60 du at 13 px per 8, rounded
    const ZorWindowState ok = zorui::State(zorui::Find(d, IDOK));
    EXPECT_EQ(ok.className, "Button");
    EXPECT_EQ(ok.style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(ok.style & WS_TABSTOP);
    EXPECT_TRUE(CRect(ok.rect) == CRect(15, 65, 60, 88)) << ok.rect.left << "," << ok.rect.top;
    RECT du{10, 40, 40, 54};
    MapDialogRect(d, &du);
    EXPECT_TRUE(CRect(du) == CRect(ok.rect));
    EXPECT_FALSE(zorui::State(zorui::Find(d, 41)).enabled);
    EXPECT_FALSE(zorui::State(zorui::Find(d, 30)).visible);
    EXPECT_EQ(GetFocus(), zorui::Find(d, IDOK)) << "the first tab stop";
    EXPECT_EQ(IsDlgButtonChecked(d, 10), BST_CHECKED);
    const std::vector<ZorWindowState> all = zorui::Snapshot(d);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0].hwnd, d);
    EXPECT_EQ(all[3].id, 40);
    EXPECT_TRUE(ClickItem(d, IDOK));
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 1234), 42);
  EXPECT_EQ(g_initParam, 1234);
  // A procedure that sets the focus itself answers FALSE, and keeps it.
  DialogScript own([](HWND) { EXPECT_EQ(GetDlgCtrlID(GetFocus()), 40); });
  ZorDialogBox(kResource, nullptr, Proc, 40);
}

TEST_F(Dialogs, ClicksCheckRadioGroupsAndCheckBoxesAndNotify) {
  DialogScript script([](HWND d) {
    EXPECT_TRUE(ClickItem(d, 11));
    EXPECT_EQ(IsDlgButtonChecked(d, 10), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 11), BST_CHECKED);
    EXPECT_TRUE(ClickItem(d, 21));  // another group: the first is untouched
    EXPECT_EQ(IsDlgButtonChecked(d, 11), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 21), BST_CHECKED);
    EXPECT_FALSE(ClickItem(d, 30)) << "hidden";
    EXPECT_FALSE(ClickItem(d, 41)) << "disabled";
    EXPECT_FALSE(ClickItem(d, 99)) << "no such control";
    ShowWindow(zorui::Find(d, 30), SW_SHOW);
    EXPECT_TRUE(ClickItem(d, 30));
    EXPECT_EQ(IsDlgButtonChecked(d, 30), BST_CHECKED);
    EXPECT_TRUE(ClickItem(d, 30));
    EXPECT_EQ(IsDlgButtonChecked(d, 30), BST_UNCHECKED);
    EXPECT_TRUE(ClickItem(d, IDOK));
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 42);
  EXPECT_EQ(g_commands, (std::vector<int>{11, 21, 30, 30, IDOK}));
}

TEST_F(Dialogs, TypingReplacesAnEditsTextAndTellsTheDialog) {
  DialogScript script([](HWND d) {
    HWND edit = zorui::Find(d, 40);
    SetWindowText(edit, "old");
    g_editCodes.clear();
    EXPECT_TRUE(zorui::Type(edit, "ab"));
    EXPECT_EQ(ZorGetWindowText(edit), "ab");
    EXPECT_EQ(GetFocus(), edit);
    // The focus arrives first (EN_SETFOCUS), then each character changes the text.
    EXPECT_EQ(g_editCodes, (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(zorui::Type(edit, ""));
    EXPECT_EQ(ZorGetWindowText(edit), "");
    EXPECT_FALSE(zorui::Type(zorui::Find(d, 41), "x")) << "disabled";
    char text[8];
    SetDlgItemText(d, 40, "set");
    EXPECT_EQ(GetDlgItemText(d, 40, text, sizeof text), 3u);
    EXPECT_STREQ(text, "set");
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 0);
}

TEST_F(Dialogs, TheDialogManagerTabsEntersAndEscapes) {
  std::vector<int> focusIds;
  DialogScript script([&](HWND d) {
    // Tab stops: OK, Cancel, edit 40, radio 10 (group start), radio 20; the
    // disabled edit and the hidden check box are passed over.
    for (int i = 0; i < 6; ++i) {
      focusIds.push_back(GetDlgCtrlID(GetFocus()));
      EXPECT_TRUE(zorui::Key(VK_TAB));
    }
    // Arrows move through a radio group and check what they reach.
    SetFocus(zorui::Find(d, 10));
    EXPECT_TRUE(zorui::Key(VK_DOWN));
    EXPECT_EQ(GetFocus(), zorui::Find(d, 11));
    EXPECT_EQ(IsDlgButtonChecked(d, 11), BST_CHECKED);
    // Enter in an edit presses the default button: first Cancel, made the
    // default, then OK's own press from its focus.
    SetFocus(zorui::Find(d, 40));
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(zorui::State(zorui::Find(d, IDOK)).style & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0) & 0xFFFF, IDCANCEL);
    g_endOnCancel = false;
    EXPECT_TRUE(zorui::Key(VK_RETURN));
    EXPECT_TRUE(zorui::Key(VK_ESCAPE));
    SetFocus(zorui::Find(d, IDOK));
    EXPECT_TRUE(zorui::Key(VK_RETURN));
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 42);
  EXPECT_EQ(focusIds, (std::vector<int>{IDOK, IDCANCEL, 40, 10, 20, IDOK}));
  EXPECT_EQ(g_commands, (std::vector<int>{11, IDCANCEL, IDCANCEL, IDOK}));
}

// The keyboard of a dialog as a person uses it: Shift+Tab goes back, Alt
// with a control's underlined letter reaches it (a label hands the focus to
// the control after it, a button is clicked), the letter alone does the same
// where the focused control takes no typing, and Space presses a button when
// it comes back up.
TEST_F(Dialogs, LettersReachTheirControlsShiftTabGoesBackAndSpacePressesOnRelease) {
  using K = ZorControlKind;
  ZorDialogTemplate t{8, "Letters", 160, 90, {}};
  t.controls = {ZorControlAt(K::Static, IDC_STATIC, "S&ymbol:", 7, 7, 32, 8),
                ZorControlAt(K::Edit, 40, "", 40, 5, 60, 12),
                ZorControlAt(K::AutoCheckBox, 51, "&Hold", 7, 22, 50, 10),
                ZorControlAt(K::GroupBox, IDC_STATIC, "Side", 7, 34, 90, 24),
                ZorControlAt(K::AutoRadioButton, 53, "&Buy", 12, 44, 30, 10, WS_GROUP),
                ZorControlAt(K::AutoRadioButton, 54, "S&ell", 50, 44, 30, 10),
                ZorControlAt(K::PushButton, 55, "&Draft", 7, 70, 40, 14, WS_DISABLED),
                ZorControlAt(K::DefPushButton, IDOK, "OK", 60, 70, 40, 14),
                ZorControlAt(K::PushButton, IDCANCEL, "Cancel", 110, 70, 40, 14)};
  struct Step {
    const char* name;
    UINT key, modifiers;
    int focus;            // the control that has the focus after it
    std::vector<int> heard;  // the clicks the dialog heard from it
  };
  const std::vector<Step> steps{
      {"Alt+H ticks Hold", 'H', ZOR_KEY_ALT, 51, {51}},
      {"h alone on the check box, which takes no typing", 'H', 0, 51, {51}},
      {"Alt+Y, the label's letter, goes to the field after it", 'Y', ZOR_KEY_ALT, 40, {}},
      {"y in the field is typed", 'Y', 0, 40, {}},
      {"Alt+E picks Sell", 'E', ZOR_KEY_ALT, 54, {54}},
      {"Alt+Q, no control's letter, changes nothing", 'Q', ZOR_KEY_ALT, 54, {}},
      {"Alt+D, a disabled button's letter, presses nothing", 'D', ZOR_KEY_ALT, 54, {}},
      {"Shift+Tab from the group back to Hold", VK_TAB, ZOR_KEY_SHIFT, 51, {}},
      {"Shift+Tab back to the field", VK_TAB, ZOR_KEY_SHIFT, 40, {}},
      {"Shift+Tab round the start to Cancel", VK_TAB, ZOR_KEY_SHIFT, IDCANCEL, {}},
      {"Tab forward round the end to the field", VK_TAB, 0, 40, {}},
  };
  std::string typed;
  bool heldNotYet = false;
  DialogScript script([&](HWND d) {
    SetFocus(zorui::Find(d, 40));
    for (const Step& step : steps) {
      g_commands.clear();
      EXPECT_TRUE(zorui::Key(step.key, step.modifiers)) << step.name;
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focus) << step.name;
      EXPECT_EQ(g_commands, step.heard) << step.name;
    }
    typed = ZorGetWindowText(zorui::Find(d, 40));
    EXPECT_EQ(IsDlgButtonChecked(d, 51), BST_UNCHECKED) << "ticked, then unticked";
    ASSERT_TRUE(zorui::Key('E', ZOR_KEY_ALT));
    EXPECT_TRUE(zortest::Snapshot(d, "dialog_letters_focus_on_sell")) << "the underlined letters and the focus mark";
    EXPECT_EQ(IsDlgButtonChecked(d, 54), BST_CHECKED);
    // Space: the button goes down with the key and is pressed when it comes up.
    HWND ok = zorui::Find(d, IDOK);
    SetFocus(ok);
    g_commands.clear();
    SendMessage(ok, WM_KEYDOWN, VK_SPACE, 1);
    heldNotYet = g_commands.empty() && (SendMessage(ok, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessage(ok, WM_KEYUP, VK_SPACE, 1);
  });
  EXPECT_EQ(ZorDialogBox(t, nullptr, Proc, 0), 42);
  EXPECT_EQ(typed, "y");
  EXPECT_TRUE(heldNotYet) << "down with the key, not yet pressed";
  EXPECT_EQ(g_commands, (std::vector<int>{IDOK}));
}

// Enter presses the default button only while it is enabled: a disabled
// default does nothing, and no other button (OK) is pressed in its place.
TEST_F(Dialogs, EnterOnADisabledDefaultButtonPressesNothing) {
  DialogScript script([&](HWND d) {
    HWND ok = zorui::Find(d, IDOK), cancel = zorui::Find(d, IDCANCEL);
    SetFocus(zorui::Find(d, 40));
    EnableWindow(ok, FALSE);
    EXPECT_TRUE(zorui::Key(VK_RETURN)) << "OK, the default, disabled";
    EnableWindow(ok, TRUE);
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EnableWindow(cancel, FALSE);
    EXPECT_TRUE(zorui::Key(VK_RETURN)) << "Cancel, the default, disabled; OK enabled";
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(GetFocus(), zorui::Find(d, 40));
    SendMessage(d, DM_SETDEFID, IDOK, 0);
    EXPECT_TRUE(zorui::Key(VK_RETURN)) << "OK, the default, enabled";
  });
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 42);
  EXPECT_EQ(g_commands, (std::vector<int>{IDOK}));
}

TEST_F(Dialogs, UnansweredDialogsAreCancelledAsByEscape) {
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 0);  // no driver
  {
    DialogScript idle([](HWND) {});
    EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 0);
  }
  EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL, IDCANCEL}));
  // A procedure that ignores Cancel still gets its dialog closed.
  g_endOnCancel = false;
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), IDCANCEL);
  // Without a procedure the dialog's own handling answers.
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, nullptr, 0), IDCANCEL);
  ZorDialogTemplate broken = kResource;
  broken.controls.push_back({ZorControlKind::Custom, 5, "", false, 0, 0, 1, 1, 0, 0, false, false, "NoSuchClass"});
  EXPECT_EQ(ZorDialogBox(broken, nullptr, Proc, 0), -1);
}

TEST_F(Dialogs, ModalDialogsDisableTheirOwnerAndGoWhenDone) {
  HWND owner = ZorCreateDialog(kResource, nullptr, Proc, 0);
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(IsWindowVisible(owner)) << "modeless: the caller shows it";
  HWND seen = nullptr;
  DialogScript script([&](HWND d) {
    seen = d;
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetParent(d), owner);
    EXPECT_TRUE(ClickItem(d, IDOK));
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x1234), 1));
  });
  EXPECT_EQ(ZorDialogBox(kResource, zorui::Find(owner, 40), Proc, 0), 42);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_FALSE(EndDialog(seen, 1)) << "a stale handle";
  EXPECT_EQ(IsDlgButtonChecked(seen, 10), BST_UNCHECKED);
  DestroyWindow(owner);
}

// Tells which top-level windows were shown and which went, in order.
struct ShownRecorder : IZorWindowDriver {
  ShownRecorder() { ZorSetWindowDriver(this); }
  ~ShownRecorder() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { EndDialog(dialog, 5); }
  void Shown(HWND window) override { seen.push_back("shown " + ZorGetWindowText(window)); }
  void Hiding(HWND window) override {
    seen.push_back("hiding " + ZorGetWindowText(window) + (IsWindowVisible(window) ? " (still shown)" : ""));
  }
  std::vector<std::string> seen;
};

TEST_F(Dialogs, TheDriverSeesWhatIsShownAndWhatGoes) {
  ShownRecorder recorder;
  ZorDialogTemplate modeless = kResource;
  modeless.caption = "Modeless";
  modeless.style |= WS_VISIBLE;
  HWND w = ZorCreateDialog(modeless, nullptr, Proc, 0);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(ZorDialogBox(kResource, nullptr, Proc, 0), 5);
  EXPECT_EQ(zorui::TopLevelWindows(), std::vector<HWND>{w});
  ShowWindow(w, SW_HIDE);
  ShowWindow(w, SW_SHOW);
  DestroyWindow(w);
  HWND hidden = ZorCreateDialog(kResource, nullptr, Proc, 0);
  DestroyWindow(hidden);  // never shown: nothing to tell
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"shown Modeless", "shown Test", "hiding Test (still shown)",
                                                     "hiding Modeless (still shown)", "shown Modeless",
                                                     "hiding Modeless (still shown)"}));
}

}  // namespace
