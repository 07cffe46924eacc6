// The login dialog on a screen, as a person meets it: on an X server of the
// test's own, the person clicks the user name field, types a user, tabs to
// the password, types it and presses OK; the dialog answers what was typed,
// and the screen showed both fields filled (the password as bullets). On a
// screen smaller than the headless default, the login dialog and the
// splash sit in its middle.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <zortest/modal_watch.h>
#include <zortest/screen_user.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include <zortest/xvfb.h>

#include "CMainLoginDlg.h"
#include "CSplashWnd.h"
#include "ComResources.h"
#include "DisclaimerPage.h"
#include "testservers/test_key_pair.h"
#include "ui/driver.h"
#include "ui/screen.h"
#include "win/resource.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace {

// Two threads share the work: this one runs the modal dialog, the other plays the person through
// the X server. The display must be in use before the dialog is created, or its window would not
// appear there.
TEST(LoginScreen, APersonTypesUserAndPasswordAndPressesOK) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  const auto key = testservers::TestKeyPair::generate();
  key.save(dir / "perms.key");
  zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (dir / "perms.key").c_str());
  ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  RegisterDisclaimerPage(ZorModuleOf(reinterpret_cast<const void*>(&RegisterDisclaimerPage)));

  zortest::Xvfb xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());

  // Made before the thread starts and the dialog opens, so that the thread can wait on it straight
  // away.
  zortest::ModalWatch watch;
  RECT placed{}, rect{};
  CMainLoginDlg dlg;
  bool filled = false;
  // Tells how far the person got, for the failure messages. The thread writes it and this one
  // reads it only after join, so no lock is needed.
  std::string stage = "waiting for the dialog";
  std::unique_ptr<zortest::ScreenShot> shot;
  std::thread user([&] {
    const HWND dialog = watch.WaitForDialog(std::chrono::seconds(20));
    if (dialog == nullptr) return;
    stage = "waiting for the window on the screen";
    if (!person.WaitForWindow(ZorGetWindowText(dialog), std::chrono::seconds(20))) return;
    // Where the X server puts the window and where the window believes it is are both noted now,
    // as neither can be asked after the dialog closes.
    person.Placement(ZorGetWindowText(dialog), &placed);
    GetWindowRect(dialog, &rect);
    stage = "typing";
    const HWND name = GetDlgItem(dialog, CMainLoginDlg::IDC_USERNAME);
    const HWND password = GetDlgItem(dialog, CMainLoginDlg::IDC_PASSWORD);
    const POINT at = zortest::ScreenCentre(name);
    person.Click(at.x, at.y);
    person.Type("trader7");
    person.Key(XK_Tab);
    person.Type("pa55Word");
    stage = "waiting for the screen to show what was typed";
    // Typing reaches the dialog by way of the X server and takes time. OK must wait until both
    // fields show more than 30 marked pixels, as the dialog closes on the click.
    shot = person.WaitForPicture(
        ZorGetWindowText(dialog),
        [&](const zortest::ScreenShot& s) {
          return zortest::MarkedPixels(s, dialog, name) > 30 && zortest::MarkedPixels(s, dialog, password) > 30;
        },
        std::chrono::seconds(20), &filled);
    stage = filled ? "done" : stage;
    // Pressed even if the picture never came, so that DoModal returns and the test can report the
    // stage.
    const POINT ok = zortest::ScreenCentre(GetDlgItem(dialog, IDOK));
    person.Click(ok.x, ok.y);
  });
  const INT_PTR result = dlg.DoModal();
  // The results captured by reference are complete only after this.
  user.join();
  EXPECT_EQ(result, IDOK) << stage;
  EXPECT_EQ(dlg.GetUserNameA(), "trader7");
  EXPECT_EQ(dlg.GetPassword(), "pa55Word");
  EXPECT_TRUE(filled) << stage;
  // In the middle of the screen, there on the screen too.
  EXPECT_LE(std::abs((rect.left + rect.right) - 1280), 1);
  // For a centred window the two edges add up to the screen's size: a height of 300 gives 250 +
  // 550 = 800. An odd height cannot be split evenly (249 + 550 = 799 for 301), hence the tolerance
  // of 1.
  EXPECT_LE(std::abs((rect.top + rect.bottom) - 800), 1);
  EXPECT_TRUE(CRect(placed) == rect) << placed.left << "," << placed.top;
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/login_screen.png"));
  }
}

}  // namespace

namespace {

// ShowSplash returns at once, unlike a modal dialog, so one thread is enough; the test pumps the
// messages itself while it looks at the screen.
TEST(SplashScreen, TheSplashSitsInTheMiddleOfASmallScreen) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zortest::Xvfb xvfb(640, 480);
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  CSplashWnd::SetResource(IDB_SPLASH, kPictureResourceType);
  CSplashWnd::ShowSplash();
  ASSERT_TRUE(CSplashWnd::GetInstance());
  const HWND splash = CSplashWnd::GetInstance()->m_hWnd;
  RECT r{}, placed{};
  GetWindowRect(splash, &r);
  EXPECT_LE(std::abs((r.left + r.right) - 640), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) - 480), 1);
  // The sum alone would also accept a window wider than the screen, such as -10 to 650, so both
  // edges are checked.
  EXPECT_GE(r.left, 0);
  EXPECT_LE(r.right, 640) << "wholly on the screen";
  // Each try waits only 10 ms, so the splash's own messages get their turn between tries; one long
  // wait here would hold them up.
  const bool shown = zorui::PumpUntil(
      [&] { return person.WaitForWindow(CSplashWnd::kTitle, std::chrono::milliseconds(10)) &&
                   person.Placement(CSplashWnd::kTitle, &placed); },
      std::chrono::seconds(20));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(CRect(placed) == r) << placed.left << "," << placed.top;
  std::unique_ptr<zortest::ScreenShot> shot;
  // A screenshot may not be ready at first, so it is tried again until one comes or the time is
  // up.
  zorui::PumpUntil([&] { return (shot = person.Screenshot(CSplashWnd::kTitle)) != nullptr; }, std::chrono::seconds(20));
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/screen_splash_small.png"));
  }
  // The splash is a single shared instance, so it is taken down here, while the X server it is
  // shown on still runs.
  CSplashWnd::KillSplash(TRUE);
}

}  // namespace
