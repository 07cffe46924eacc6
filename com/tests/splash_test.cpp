// The splash, status and About windows as a user meets them: the splash's
// minimum time on the timer clock, forced and missing-picture cases; the
// status box's one window, its texts from any thread and its end; the
// About box's components table, its fonts and its resizing. Each leaves a
// picture under the build tree's snapshots folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "CAboutDlg.h"
#include "CAppVersions.h"
#include "CSplashWnd.h"
#include "CStatusDlg.h"
#include "ComResources.h"
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/CBrandedResources.h"
#include <zortest/snapshot.h>

namespace {

using std::chrono::seconds;

// A COLORREF as the pixel's RGB.
uint32_t Argb(COLORREF c) {
  return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

class ManualClock : public ::testing::Test {
 protected:
  ManualClock() : clock(std::make_shared<ManualTimerClock>()) { SetTimerClock(clock); }
  ~ManualClock() override {
    CSplashWnd::KillSplash(TRUE);
    CStatusDlg::SetMessage(nullptr);
    SetTimerClock(nullptr);
  }
  // Moves the clock on and lets this thread handle what fell due.
  void Advance(uint64_t ms) {
    clock->Advance(ms);
    ASSERT_TRUE(clock->Settle(10000));
    zorui::Pump();
  }
  std::shared_ptr<ManualTimerClock> clock;
};

HWND Splash() { return CSplashWnd::GetInstance() ? CSplashWnd::GetInstance()->m_hWnd : nullptr; }

using SplashTest = ManualClock;

TEST_F(SplashTest, ShowsThePictureFramedCentredAndDraggable) {
  CSplashWnd::SetResource(IDB_SPLASH, kPictureResourceType);
  CSplashWnd::ShowSplash();
  HWND splash = Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_EQ(ZorGetWindowText(splash), "RarUzoSplash");
  EXPECT_EQ(FindWindow(nullptr, "RarUzoSplash"), splash);
  const ZorWindowState state = zorui::State(splash);
  EXPECT_EQ(state.exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  EXPECT_EQ(state.style & (WS_POPUP | WS_CAPTION), WS_POPUP);

  // The picture and a two-pixel frame around it, in the middle of the screen.
  CPictureHolderEx picture;
  ASSERT_TRUE(picture.OleLoadPictureFromResource(IDB_SPLASH, kPictureResourceType));
  CSize size;
  ASSERT_TRUE(picture.GetDimensions(size));
  RECT rect;
  GetWindowRect(splash, &rect);
  EXPECT_EQ(rect.right - rect.left, size.cx + 4);
  EXPECT_EQ(rect.bottom - rect.top, size.cy + 4);
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  EXPECT_LE(std::abs((rect.left + rect.right) - (screen.left + screen.right)), 1);
  EXPECT_LE(std::abs((rect.top + rect.bottom) - (screen.top + screen.bottom)), 1);
  EXPECT_EQ(SendMessage(splash, WM_NCHITTEST, 0, 0), HTCAPTION);

  EXPECT_TRUE(zortest::Snapshot(splash, "splash"));
  std::shared_ptr<ZorImage> shot = ZorRenderWindow(splash);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Pixel(0, 0), 0xFF000000u | Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(shot->Pixel(size.cx + 3, size.cy + 3), 0xFF000000u | Argb(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(shot->Pixel(1, 1), 0xFF000000u | Argb(GetSysColor(COLOR_BTNSHADOW)));
  const std::shared_ptr<ZorImage>& original = picture.GetHandle();
  EXPECT_EQ(shot->Pixel(2 + size.cx / 2, 2 + size.cy / 2), original->Pixel(size.cx / 2, size.cy / 2));
}

// KillSplash(FALSE) one second in; KillSplash(TRUE) at once.
TEST_F(SplashTest, StaysItsMinimumTimeUnlessForced) {
  CSplashWnd::SetResource(IDB_SPLASH, kPictureResourceType);
  for (BOOL force : {FALSE, TRUE}) {
    SCOPED_TRACE(force ? "forced" : "not forced");
    CSplashWnd::ShowSplash();
    ASSERT_NE(Splash(), nullptr);
    Advance(1000);
    CSplashWnd::KillSplash(force);
    if (!force) {
      ASSERT_NE(Splash(), nullptr);
      Advance(1999);
      EXPECT_NE(Splash(), nullptr) << "up until three seconds have passed";
      EXPECT_TRUE(IsWindowVisible(Splash()));
      Advance(1);
    }
    EXPECT_EQ(Splash(), nullptr);
    EXPECT_EQ(FindWindow(nullptr, CSplashWnd::kTitle), nullptr);
  }
  // Shown for its minimum time with no close asked for, it stays.
  CSplashWnd::ShowSplash();
  Advance(5000);
  ASSERT_NE(Splash(), nullptr);
  CSplashWnd::KillSplash(FALSE);
  EXPECT_EQ(Splash(), nullptr) << "the minimum time had passed: closed at once";
}

TEST_F(SplashTest, AMissingPictureShowsNoneAndTheNextTryIsFree) {
  CSplashWnd::SetResource(9999, kPictureResourceType);
  CSplashWnd::ShowSplash();
  EXPECT_EQ(Splash(), nullptr);
  EXPECT_EQ(FindWindow(nullptr, CSplashWnd::kTitle), nullptr);
  CSplashWnd::KillSplash(FALSE);  // nothing to close
  CSplashWnd::SetResource(IDB_SPLASH, "JPG");
  CSplashWnd::ShowSplash();
  EXPECT_EQ(Splash(), nullptr) << "no picture of that type";
  CSplashWnd::SetResource(IDB_SPLASH, kPictureResourceType);
  CSplashWnd::ShowSplash();
  EXPECT_NE(Splash(), nullptr);
}

using StatusTest = ManualClock;

TEST_F(StatusTest, OneBoxShowsTheLatestTextAndGoesWithNoText) {
  CStatusDlg::SetMessage("Connecting to perms...");
  HWND box = CStatusDlg::GetStatusWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(box));
  const ZorWindowState state = zorui::State(box);
  EXPECT_EQ(state.className, WC_DIALOG);
  EXPECT_TRUE(state.exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(SendMessage(box, WM_NCHITTEST, 0, 0), HTCAPTION);
  RECT rect, screen, units{0, 0, 105, 25};
  GetWindowRect(box, &rect);
  GetWindowRect(GetDesktopWindow(), &screen);
  MapDialogRect(box, &units);
  RECT client;
  GetClientRect(box, &client);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  EXPECT_LE(std::abs((rect.left + rect.right) - (screen.left + screen.right)), 1) << "centred on the desktop";

  CStatusDlg::SetMessage("Logging in to perms...");
  EXPECT_EQ(CStatusDlg::GetStatusWindow(), box) << "the same box";
  EXPECT_EQ(CStatusDlg::GetStatusText(), "Logging in to perms...");
  EXPECT_EQ(ZorGetWindowText(box), "Logging in to perms...");
  EXPECT_EQ(FindWindow(nullptr, "Connecting to perms..."), nullptr);
  // The text centred in the highlight colour on the shadow colour.
  EXPECT_TRUE(zortest::Snapshot(box, "status"));
  std::shared_ptr<ZorImage> shot = ZorRenderWindow(box);
  ASSERT_NE(shot, nullptr);
  const uint32_t shadow = 0xFF000000u | Argb(GetSysColor(COLOR_BTNSHADOW));
  const uint32_t highlight = 0xFF000000u | Argb(GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(shot->Pixel(client.right / 2, 2), shadow);
  // The text's pixels (the client area starts one border pixel in).
  int left = client.right, right = -1, top = client.bottom, bottom = -1, brightest = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      if (const uint32_t p = shot->Pixel(x + 1, y + 1); p != shadow) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        brightest += p == highlight;
      }
  ASSERT_GT(brightest, 0) << "the text is drawn in the highlight colour";
  EXPECT_LE(std::abs((left + right) - client.right), 4) << left << ".." << right;
  EXPECT_LE(std::abs((top + bottom) - client.bottom), 4) << top << ".." << bottom;

  CStatusDlg::SetMessage(nullptr);
  EXPECT_EQ(CStatusDlg::GetStatusWindow(), nullptr);
  EXPECT_FALSE(IsWindow(box));
  CStatusDlg::SetMessage(nullptr);  // none to destroy
  CStatusDlg::SetMessage("Connecting to perms...");
  EXPECT_NE(CStatusDlg::GetStatusWindow(), nullptr) << "a new box for the next message";
}

// The connecting thread reports while the box lives on this one: the change
// reaches the box through this thread's queue.
TEST_F(StatusTest, AnotherThreadChangesAndEndsTheBox) {
  CStatusDlg::SetMessage("Connecting to perms...");
  HWND box = CStatusDlg::GetStatusWindow();
  ASSERT_NE(box, nullptr);
  std::thread([] { CStatusDlg::SetMessage("Logging in to perms..."); }).join();
  EXPECT_EQ(CStatusDlg::GetStatusText(), "Logging in to perms...");
  EXPECT_TRUE(zorui::PumpUntil([&] { return ZorGetWindowText(box) == "Logging in to perms..."; }, seconds(10)));
  EXPECT_EQ(CStatusDlg::GetStatusWindow(), box);
  std::thread([] { CStatusDlg::SetMessage(nullptr); }).join();
  EXPECT_EQ(CStatusDlg::GetStatusWindow(), nullptr);
  EXPECT_TRUE(zorui::PumpUntil([&] { return !IsWindow(box); }, seconds(10)));
}

// The About box through a driver: what it shows, then a resize, then OK.
class AboutDriver : public IZorWindowDriver {
 public:
  AboutDriver() { ZorSetWindowDriver(this); }
  ~AboutDriver() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    ran = true;
    check(dialog);
  }
  std::function<void(HWND)> check;
  bool ran = false;
};

int TextWidth(HWND window, const std::string& text) {
  auto dc = CDC::ForImage(ZorImage::Blank(1, 1));
  dc->SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0))));
  return dc->GetTextExtent(text).cx;
}

TEST(AboutBox, ShowsTheComponentsTheVersionAndTheLegalLineAndKeepsItsLayoutWhenResized) {
  const CAppVersions versions;
  ASSERT_FALSE(versions.GetModules().empty());
  AboutDriver driver;
  driver.check = [&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "About " + CBrandedResources::GetAppName());
    HWND list = zorui::Find(dialog, CAboutDlg::IDC_MODULES);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ZorGetWindowText(zorui::Find(dialog, CAboutDlg::IDC_VERSION)), "Version: " + CAppVersions::GetCrvVersion());
    EXPECT_EQ(ZorGetWindowText(zorui::Find(dialog, CAboutDlg::IDC_LEGAL)), CAppVersions::GetLegalCopyright());
    HWND name = zorui::Find(dialog, CAboutDlg::IDC_APPNAME);
    EXPECT_EQ(ZorGetWindowText(name), CBrandedResources::GetAppName());

    // One row per component, its fields in the columns' order.
    const ZorWindowState state = zorui::State(list);
    ASSERT_EQ(state.items.size(), versions.GetModules().size());
    for (size_t i = 0; i < state.items.size(); ++i) {
      const MODULEINFO& m = versions.GetModules()[i];
      EXPECT_EQ(state.items[i], m.name + "\t" + m.version + "\t" + m.date + "\t" + m.path);
    }
    EXPECT_TRUE(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    // Unthemed: a static edge, not a client edge.
    EXPECT_EQ(state.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE), WS_EX_STATICEDGE);
    // Each column as wide as the wider of its heading and its widest cell.
    const char* headings[] = {"Module", "Version", "Date", "Path"};
    for (int c = 0; c < 4; ++c) {
      int heading = TextWidth(list, headings[c]), content = 0;
      for (const MODULEINFO& m : versions.GetModules()) {
        const std::string* cells[] = {&m.name, &m.version, &m.date, &m.path};
        content = std::max(content, TextWidth(list, *cells[c]));
      }
      const int width = static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, c, 0));
      EXPECT_GE(width, std::max(heading, content)) << headings[c];
      EXPECT_LE(width, std::max(heading, content) + 24) << headings[c];
    }

    // The name in the dialog font, bold and a tenth higher.
    LOGFONT dialogFont{}, nameFont{};
    CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)))->GetLogFont(&dialogFont);
    CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(name, WM_GETFONT, 0, 0)))->GetLogFont(&nameFont);
    EXPECT_EQ(nameFont.lfWeight, FW_BOLD);
    EXPECT_EQ(nameFont.lfHeight, std::lround(dialogFont.lfHeight * 1.1));
    EXPECT_STREQ(nameFont.lfFaceName, dialogFont.lfFaceName);
    EXPECT_TRUE(zortest::Snapshot(dialog, "about"));

    // More components than the list shows: a person goes down them with the
    // keys, and the list scrolls so that the chosen one stays in view.
    const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    const int rows = static_cast<int>(state.items.size());
    EXPECT_LT(page, rows) << "the test wants a list that scrolls";
    ASSERT_TRUE(zorui::Select(list, 0));
    for (int row = 1; row < rows; ++row) {
      ASSERT_TRUE(zorui::Key(VK_DOWN));
      const ZorWindowState now = zorui::State(list);
      EXPECT_EQ(now.selection, row);
      EXPECT_LE(now.top, row);
      EXPECT_LT(row, now.top + page) << "the chosen component in view";
    }
    EXPECT_TRUE(zortest::Snapshot(dialog, "about_scrolled"));
    ASSERT_TRUE(zorui::Key(VK_HOME));
    EXPECT_EQ(zorui::State(list).top, 0);

    // Taller and wider: the list keeps its distance from the bottom edge, OK moves with it.
    HWND ok = zorui::Find(dialog, IDOK);
    auto inClient = [&](HWND control) {
      RECT r;
      GetWindowRect(control, &r);
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      MapWindowPoints(nullptr, dialog, corners, 2);
      return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    };
    RECT client, before, okBefore;
    GetClientRect(dialog, &client);
    before = inClient(list);
    okBefore = inClient(ok);
    RECT window;
    GetWindowRect(dialog, &window);
    MoveWindow(dialog, window.left, window.top, window.right - window.left + 80, window.bottom - window.top + 120, TRUE);
    RECT grown, after = inClient(list), okAfter = inClient(ok);
    GetClientRect(dialog, &grown);
    ASSERT_EQ(grown.bottom, client.bottom + 120);
    EXPECT_EQ(grown.bottom - after.bottom, client.bottom - before.bottom);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(okAfter.top, okBefore.top + 120);
    EXPECT_EQ(okAfter.bottom - okAfter.top, okBefore.bottom - okBefore.top);
    EXPECT_TRUE(zorui::Click(ok));
  };
  CAboutDlg about;
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_TRUE(driver.ran);
}

}  // namespace
