// A person at the keyboard of an X screen (an X server of the test's own)
// works the key editor: a letter alone becomes Alt with it, F4 alone is
// refused and clears the keystroke, Alt+F4 is taken, Tab leaves the
// keystroke for the next control, Escape and Enter end the dialog.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>
#include "CKeyEditorDlg.h"
#include "ui/driver.h"
#include "ui/screen.h"

namespace {

using std::chrono::seconds;

constexpr int kKeystroke = 280, kEnabled = 277;

// Asked across threads: the dialog's thread answers while its loop runs.
DWORD KeyOf(HWND dialog) {
  return static_cast<DWORD>(SendMessage(GetDlgItem(dialog, kKeystroke), HKM_GETHOTKEY, 0, 0));
}
constexpr DWORD Shown(WORD vk, WORD modifiers) { return static_cast<DWORD>(vk | (modifiers << 8)); }

TEST(KeyEditorScreen, APersonTypesKeystrokesIntoTheEditor) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());

  std::string stage = "waiting for the editor";
  std::unique_ptr<zortest::ScreenShot> shot;
  bool refusedClears = false, okOffWhenEmpty = false, tabLeft = false;
  std::thread hands([&] {
    if (!person.WaitForWindow("Add Hotkey", seconds(20)) || !person.WaitForFocus("Add Hotkey", seconds(20))) return;
    const HWND dialog = FindWindow(nullptr, "Add Hotkey");
    const HWND keystroke = GetDlgItem(dialog, kKeystroke);
    stage = "clicking the keystroke";
    const POINT at = zortest::ScreenCentre(keystroke);
    person.Click(at.x, at.y);
    stage = "K alone";
    person.Key(XK_k);
    if (!zortest::WaitUntil([&] { return KeyOf(dialog) == Shown('K', HOTKEYF_ALT); }, 20000)) return;
    stage = "F4 alone";
    person.Key(XK_F4);
    if (!zortest::WaitUntil([&] { return KeyOf(dialog) == 0; }, 20000)) return;
    refusedClears = true;
    okOffWhenEmpty = !IsWindowEnabled(GetDlgItem(dialog, IDOK));
    stage = "Alt+F4";
    person.KeyWith(XK_Alt_L, XK_F4);
    if (!zortest::WaitUntil([&] { return KeyOf(dialog) == Shown(0x73, HOTKEYF_ALT); }, 20000)) return;
    stage = "a picture";
    bool pictured = false;
    shot = person.WaitForPicture("Add Hotkey", [](const zortest::ScreenShot&) { return true; }, seconds(20), &pictured);
    stage = "Tab to Enabled";
    person.Key(XK_Tab);
    if (!zortest::WaitUntil([&] { return KeyOf(dialog) == Shown(0x73, HOTKEYF_ALT); }, 2000)) return;
    tabLeft = true;
    stage = "Enter";
    person.Key(XK_Return);
    stage = "done";
  });
  CKeyMap keys;
  CKeyEditorDlg editor(nullptr, keys, nullptr);
  const INT_PTR result = editor.DoModal();
  hands.join();
  EXPECT_EQ(stage, "done");
  EXPECT_EQ(result, IDOK) << stage;
  EXPECT_TRUE(refusedClears);
  EXPECT_TRUE(okOffWhenEmpty) << "no keystroke, no OK";
  EXPECT_TRUE(tabLeft);
  EXPECT_EQ(editor.GetHotKey().m_lKeyCode, static_cast<LONG>(0x73 | (HOTKEYF_ALT << 16)))
      << "Alt+F4 is taken: a hot key that also closes windows";
  if (shot) {
    std::filesystem::create_directories(zortest::SnapshotFolder());
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/screen_key_editor.png"));
  }
}

}  // namespace
