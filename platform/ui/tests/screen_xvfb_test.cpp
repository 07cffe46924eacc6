// The X screen, on an X server of the test's own: a visible top-level
// window becomes an X window with its caption as the name, shows what the
// window paints, and synthetic mouse and keyboard input (XTest) reaches the
// window under the pointer and the focused window as the layer's messages.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <zortest/screen_user.h>
#include <zortest/snapshot.h>
#include <zortest/xvfb.h>
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/screen.h"
#include "win/screen.h"

namespace {

// Red and blue are equal, so the value reads 0x1E8C1E both as a COLORREF (blue in the high byte)
// and as a picture's pixel (red in the high byte). The pixel count in the test below depends on
// that.
constexpr COLORREF kFill = RGB(30, 140, 30);

// Filled by FieldProc and read by the test on the same thread, between messages, so it needs no
// lock. The person's thread leaves it alone.
struct Probe {
  std::string typed;
  std::vector<POINT> clicks;
  std::vector<UINT> rightButton;  // its messages
  std::vector<UINT> keys;
};
Probe g_probe;

// A field that takes the focus when clicked and shows what is typed into it.
LRESULT CALLBACK FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The two halves of lParam are signed 16-bit client coordinates: 0xFFFF is -1, not 65535,
      // for a point left of or above the window.
      g_probe.clicks.push_back(POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>(lParam >> 16)});
      // Without the focus the keys that follow the click would not come to this window.
      SetFocus(hwnd);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      g_probe.rightButton.push_back(message);
      return 0;
    case WM_KEYDOWN:
      g_probe.keys.push_back(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      g_probe.typed += static_cast<char>(wParam);
      // Adding to the text changes nothing on the screen by itself; this asks for the WM_PAINT
      // that draws it.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      CDC* dc = CDC::FromHandle(BeginPaint(hwnd, &ps));
      RECT r{};
      GetClientRect(hwnd, &r);
      dc->FillSolidRect(r, kFill);
      // Keeps the green between the letters, which the test counts, from being painted over by a
      // text background.
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(RGB(255, 255, 255));
      dc->DrawText(g_probe.typed, &r, DT_SINGLELINE | DT_VCENTER);
      // Closes what BeginPaint opened. The pair marks the area as painted, without which WM_PAINT
      // would keep coming.
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

TEST(ScreenTest, AWindowOnTheScreenShowsItsPaintAndTakesMouseAndKeys) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());

  WNDCLASS wc{};
  wc.lpfnWndProc = FieldProc;
  wc.lpszClassName = "ZorScreenField";
  ASSERT_NE(RegisterClass(&wc), 0);
  WNDCLASS frame{};
  frame.lpfnWndProc = DefWindowProc;
  frame.lpszClassName = "ZorScreenFrame";
  frame.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  ASSERT_NE(RegisterClass(&frame), 0);
  HWND top = CreateWindowEx(0, "ZorScreenFrame", "Screen probe", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 80, 260,
                            120, nullptr, nullptr, nullptr, nullptr);
  HWND field = CreateWindowEx(0, "ZorScreenField", "", WS_CHILD | WS_VISIBLE, 20, 20, 150, 30, top, nullptr, nullptr,
                              nullptr);
  ASSERT_TRUE(top && field);
  ShowWindow(top, SW_SHOW);

  // The user, on a connection of its own.
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  // Stands in for someone at the machine: it sends the whole sequence without waiting for results,
  // while the test's thread pumps the messages that carry it to the field.
  std::thread person([&] {
    if (!user.WaitForWindow("Screen probe", std::chrono::seconds(20))) return;
    RECT fr{};
    GetWindowRect(field, &fr);
    user.Click((fr.left + fr.right) / 2, (fr.top + fr.bottom) / 2);
    // Button 3 is the right button in X. It goes to rightButton, so `clicks` must still hold a
    // single entry afterwards.
    user.Click((fr.left + fr.right) / 2, (fr.top + fr.bottom) / 2, 3);
    user.Type("ok7");
    user.Key(XK_Return);
  });
  // Return is the last key sent, so once it is heard the others have been too.
  const bool typed = zorui::PumpUntil([] { return g_probe.typed == "ok7" && !g_probe.keys.empty() &&
                                               g_probe.keys.back() == VK_RETURN; },
                                      std::chrono::seconds(30));
  person.join();
  ASSERT_TRUE(typed) << "typed \"" << g_probe.typed << "\"";
  ASSERT_EQ(g_probe.clicks.size(), 1u);
  // The middle of the 150 by 30 field in its own client coordinates, although the person clicked
  // at a screen position.
  EXPECT_EQ(g_probe.clicks[0].x, 75);
  EXPECT_EQ(g_probe.clicks[0].y, 15);
  EXPECT_EQ(GetFocus(), field);
  // Letter keys are named by their capitals whatever the case typed: "ok7" arrives as characters
  // in lower case but as the keys O, K and 7.
  EXPECT_EQ(g_probe.keys, (std::vector<UINT>{'O', 'K', '7', VK_RETURN}));
  EXPECT_EQ(g_probe.rightButton, (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));

  // The screen shows the field with the typed text, as the window paints it.
  POINT at{0, 0};
  // From here the field's corner is a screen position; taking off the frame's corner gives its
  // place in the picture, which starts at the frame.
  ClientToScreen(field, &at);
  std::unique_ptr<zortest::ScreenShot> shot;
  const bool shown = zorui::PumpUntil([&] {
    shot = user.Screenshot("Screen probe");
    if (!shot) return false;
    RECT wr{};
    GetWindowRect(top, &wr);
    int fill = 0, text = 0;
    for (int y = at.y - wr.top; y < at.y - wr.top + 30; ++y)
      for (int x = at.x - wr.left; x < at.x - wr.left + 150; ++x) {
        const uint32_t p = shot->Pixel(x, y) & 0xFFFFFF;
        fill += p == 0x1E8C1E;
        text += (p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) > 0xC0;  // white glyphs on the green
      }
    // The field has 150 x 30 = 4500 pixels. More than 2000 green ones show its background, more
    // than 10 near-white ones the text, with room for blended glyph edges that match neither test.
    return fill > 2000 && text > 10;
  }, std::chrono::seconds(20));
  EXPECT_TRUE(shown);
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/screen_probe.png"));
  }
  DestroyWindow(top);
}

// On a screen smaller than the headless default, GetSystemMetrics answers
// the display's size and a centred dialog sits in its middle, there too on
// the screen itself; the size setting, where given, still says otherwise.
TEST(ScreenTest, WindowsCentreOnTheDisplayTheyShowOn) {
  zortest::Xvfb xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  // The setting outranks the display's own size, so one left in the environment would spoil the
  // two checks below.
  unsetenv("ZOR_SCREEN_SIZE");
  ASSERT_TRUE(ZorScreenActive());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  ZorDialogTemplate centred{301, "Centred on the screen", 200, 80, {}};
  // WS_VISIBLE matters here, as no ShowWindow call follows the creation.
  centred.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE;
  centred.controls = {ZorControlAt(ZorControlKind::Static, IDC_STATIC, "In the middle of a 1280 x 800 screen", 7, 7,
                                   186, 8),
                      ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 143, 59, 50, 14)};
  HWND dialog = ZorCreateDialog(centred, nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  RECT r{};
  GetWindowRect(dialog, &r);
  // A centred window has left + right equal to the screen's width. An odd width cannot be split
  // evenly: 401 pixels from 439 to 840 give 1279, hence the tolerance of 1.
  EXPECT_LE(std::abs((r.left + r.right) - 1280), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) - 800), 1);

  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  RECT placed{};
  // There is no second thread in this test, so each look for the window lasts only 10 ms and
  // messages are pumped between looks.
  const bool onScreen = zorui::PumpUntil(
      [&] { return user.WaitForWindow("Centred on the screen", std::chrono::milliseconds(10)) &&
                   user.Placement("Centred on the screen", &placed); },
      std::chrono::seconds(20));
  ASSERT_TRUE(onScreen);
  // Compares where the X server has the window with where the layer believes it to be.
  EXPECT_TRUE(CRect(placed) == r) << placed.left << "," << placed.top;
  std::unique_ptr<zortest::ScreenShot> shot;
  zorui::PumpUntil([&] { return (shot = user.Screenshot("Centred on the screen")) != nullptr; },
                   std::chrono::seconds(20));
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/screen_centred_dialog.png"));
  }
  setenv("ZOR_SCREEN_SIZE", "1024x768", 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the setting, where given";
  // The environment belongs to the whole process, so a setting left behind would change the screen
  // size for tests that run later.
  unsetenv("ZOR_SCREEN_SIZE");
  DestroyWindow(dialog);
}

// A dialog whose OK reads both fields.
std::atomic<HWND> g_dialog{nullptr};
// Set by LoginProc inside ZorDialogBox and read once that has returned, on the same thread. Only
// g_dialog crosses to the person's thread, and it is atomic.
std::string g_user, g_password;

INT_PTR LoginProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    g_dialog = dialog;
    return TRUE;
  }
  if (message == WM_COMMAND && (wParam & 0xFFFF) == IDOK) {
    // Holds 63 characters and the terminating zero. It is copied into a string before the second
    // field reuses it.
    char text[64];
    GetDlgItemText(dialog, 1001, text, sizeof text);
    g_user = text;
    GetDlgItemText(dialog, 1002, text, sizeof text);
    g_password = text;
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (message == WM_COMMAND && (wParam & 0xFFFF) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST(ScreenTest, APersonAnswersADialogOnTheScreen) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  auto control = [](ZorControlKind kind, int id, const char* text, bool group, int x, int y, int cx, int cy,
                    DWORD style = 0) {
    ZorControlTemplate c{};
    c.kind = kind, c.id = id, c.text = text;
    c.group = group, c.x = x, c.y = y, c.cx = cx, c.cy = cy, c.style = style;
    return c;
  };
  ZorDialogTemplate login{300, "Screen login", 170, 72, {}};
  login.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  // The edits are in tab order with only a label between them, and a label takes no focus, so one
  // Tab leads from the user to the password.
  login.controls = {control(ZorControlKind::Static, IDC_STATIC, "User:", true, 7, 9, 40, 8),
                    control(ZorControlKind::Edit, 1001, "", true, 52, 7, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                    control(ZorControlKind::Static, IDC_STATIC, "Password:", true, 7, 27, 44, 8),
                    control(ZorControlKind::Edit, 1002, "", true, 52, 25, 110, 12,
                            ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
                    control(ZorControlKind::DefPushButton, IDOK, "OK", true, 52, 50, 50, 14),
                    control(ZorControlKind::PushButton, IDCANCEL, "Cancel", false, 112, 50, 50, 14)};
  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  bool shown = false;
  std::unique_ptr<zortest::ScreenShot> shot;
  std::thread person([&] {
    // Seeing the window is not enough: the handle comes from WM_INITDIALOG, and the steps below
    // need it to find the controls.
    if (!user.WaitForWindow("Screen login", std::chrono::seconds(20)) || g_dialog == nullptr) return;
    const HWND dialog = g_dialog;
    const POINT name = zortest::ScreenCentre(GetDlgItem(dialog, 1001));
    user.Click(name.x, name.y);
    user.Type("trader1");
    user.Key(XK_Tab);  // the dialog manager moves on to the password
    user.Type("Secret9");
    // Both fields must show more than 30 marked pixels before OK is clicked, because that click
    // closes the dialog and ends the chance of a picture.
    shot = user.WaitForPicture(
        "Screen login",
        [&](const zortest::ScreenShot& s) {
          return zortest::MarkedPixels(s, dialog, GetDlgItem(dialog, 1001)) > 30 &&
                 zortest::MarkedPixels(s, dialog, GetDlgItem(dialog, 1002)) > 30;
        },
        std::chrono::seconds(20), &shown);
    const POINT ok = zortest::ScreenCentre(GetDlgItem(dialog, IDOK));
    user.Click(ok.x, ok.y);
  });
  const INT_PTR result = ZorDialogBox(login, nullptr, LoginProc, 0);
  person.join();
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(g_user, "trader1");
  // ES_PASSWORD changes what the field shows, not its text: reading it gives the characters as
  // typed.
  EXPECT_EQ(g_password, "Secret9");
  EXPECT_TRUE(shown);
  std::filesystem::create_directories(zortest::SnapshotFolder());
  if (shot) {
    EXPECT_TRUE(shot->WritePng(zortest::SnapshotFolder() + "/screen_login_dialog.png"));
  }
}

}  // namespace
