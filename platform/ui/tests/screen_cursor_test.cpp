// The cursor a person sees on an X screen (an X server of the test's own,
// synthetic pointer moves), read back from the server (XFixes): an edit
// shows the I-beam and the dialog around it the arrow, a module's own
// monochrome cursor shows its picture with its hot spot, and a window that
// holds the mouse while its button is down shows its cursor beyond its
// edges; no cursor hides the pointer, and a module's cursor without a
// picture shows the arrow. The system cursors are compared with the
// server's own pictures of the same X cursor shapes, shown on windows of
// the test's.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <zortest/screen_user.h>
#include <zortest/signal.h>
#include <zortest/xvfb.h>
#include "ui/cursor.h"
#include "ui/dialog.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace {

using std::chrono::seconds;

// The cursor the server shows: its size, hot spot and ARGB pixels.
struct Shown {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint32_t> pixels;
  unsigned long serial = 0;  // which X cursor it is
  bool operator==(const Shown& o) const {
    return width == o.width && height == o.height && hotX == o.hotX && hotY == o.hotY && pixels == o.pixels;
  }
};

// What the server shows at the pointer, through a connection of its own.
class CursorWatch {
 public:
  explicit CursorWatch(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    int error = 0;
    if (dpy_ == nullptr || !XFixesQueryExtension(dpy_, &event_, &error)) return;
    XFixesSelectCursorInput(dpy_, DefaultRootWindow(dpy_), XFixesDisplayCursorNotifyMask);
    XSync(dpy_, False);
    ok_ = true;
  }
  ~CursorWatch() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  CursorWatch(const CursorWatch&) = delete;
  CursorWatch& operator=(const CursorWatch&) = delete;
  bool Ok() const { return ok_; }

  Shown Now() {
    Shown s;
    if (XFixesCursorImage* image = XFixesGetCursorImage(dpy_)) {
      s.width = image->width, s.height = image->height, s.hotX = image->xhot, s.hotY = image->yhot;
      s.serial = image->cursor_serial;
      for (int i = 0; i < image->width * image->height; ++i) s.pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
      XFree(image);
    }
    return s;
  }

  // Once the server shows what `wanted` looks for (each change of the
  // cursor is announced), or the bound passes; the cursor shown last.
  template <class Pred>
  Shown WaitFor(Pred wanted, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
      while (XPending(dpy_) > 0) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
      }
      Shown s = Now();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (wanted(s) || left.count() <= 0) return s;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left.count()));
    }
  }

  // The left button held down, and let go.
  void Button(bool down) {
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XSync(dpy_, False);
  }

  // The server's picture of an X cursor font shape: shown on a small window
  // of the watch's own at the screen's top left corner, under the pointer.
  Shown FontShape(unsigned int shape, zortest::ScreenUser& person) {
    person.Move(60, 60);  // off the window it is about to map
    XSetWindowAttributes a{};
    a.cursor = XCreateFontCursor(dpy_, shape);
    a.event_mask = StructureNotifyMask;
    const Window w = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 30, 30, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWCursor | CWEventMask, &a);
    XMapRaised(dpy_, w);
    XSync(dpy_, False);
    const Shown before = Now();
    person.Move(15, 15);
    Shown s = WaitFor([&](const Shown& now) { return now.serial != before.serial; }, seconds(10));
    XDestroyWindow(dpy_, w);
    XFreeCursor(dpy_, a.cursor);
    XSync(dpy_, False);
    return s;
  }

 private:
  Display* dpy_;
  int event_ = 0;
  bool ok_ = false;
};

constexpr int kName = 1001, kLabel = 1002;

INT_PTR QuietProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam & 0xFFFF) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

TEST(ScreenCursor, AnEditShowsTheIBeamAndTheDialogAroundItTheArrow) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  CursorWatch watch(xvfb.Display());
  ASSERT_TRUE(watch.Ok());
  const Shown ibeam = watch.FontShape(XC_xterm, person), arrow = watch.FontShape(XC_left_ptr, person);
  ASSERT_FALSE(ibeam == arrow);

  using K = ZorControlKind;
  ZorDialogTemplate t{40, "Cursor person", 200, 60, {}};
  t.style |= DS_CENTER;
  t.controls = {ZorControlAt(K::Static, kLabel, "A long label to point at", 7, 9, 120, 8),
                ZorControlAt(K::Edit, kName, "", 7, 25, 150, 14)};
  std::string stage = "waiting for the dialog";
  std::atomic<bool> ibeamOnEdit{false}, arrowOnLabel{false}, ibeamAgain{false};
  std::thread hands([&] {
    if (!person.WaitForWindow("Cursor person", seconds(20))) return;
    const HWND dialog = FindWindow(nullptr, "Cursor person");
    const POINT name = zortest::ScreenCentre(GetDlgItem(dialog, kName));
    const POINT label = zortest::ScreenCentre(GetDlgItem(dialog, kLabel));
    const auto is = [](const Shown& wanted) { return [&wanted](const Shown& s) { return s == wanted; }; };
    stage = "over the edit";
    person.Move(name.x, name.y);
    ibeamOnEdit = watch.WaitFor(is(ibeam), seconds(20)) == ibeam;
    stage = "over the label";
    person.Move(label.x, label.y);
    arrowOnLabel = watch.WaitFor(is(arrow), seconds(20)) == arrow;
    stage = "back over the edit";
    person.Move(name.x + 5, name.y);
    ibeamAgain = watch.WaitFor(is(ibeam), seconds(20)) == ibeam;
    stage = "done";
    person.Key(XK_Escape);
  });
  const INT_PTR result = ZorDialogBox(t, nullptr, QuietProc, 0);
  hands.join();
  EXPECT_EQ(result, IDCANCEL) << stage;
  EXPECT_EQ(stage, "done");
  EXPECT_TRUE(ibeamOnEdit) << "the edit shows the I-beam";
  EXPECT_TRUE(arrowOnLabel) << "the label shows the arrow";
  EXPECT_TRUE(ibeamAgain) << "the edit shows the I-beam again";
}

// A 32 x 32 picture of the test's own: '#' black, 'o' white, 'x' the
// screen inverted (shown black), anything else transparent.
constexpr int kPictureId = 700;
constexpr int kHotX = 3, kHotY = 20;
std::array<const char*, 32> Picture() {
  std::array<const char*, 32> rows{};
  for (int y = 0; y < 32; ++y)
    rows[y] = y < 8    ? "########oooooooo                "
              : y < 16 ? "oooooooo########xxxx            "
              : y < 24 ? "    ####    oooo    ####        "
                       : "                                ";
  return rows;
}
std::vector<uint8_t> PictureBytes() {
  std::vector<uint8_t> out(4 + 2 * 128, 0);
  out[0] = kHotX, out[2] = kHotY;
  const auto rows = Picture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const char c = rows[y][x];
      const size_t byte = static_cast<size_t>(y * 32 + x) / 8;
      const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
      if (c != '#' && c != 'o') out[4 + byte] |= bit;
      if (c == 'o' || c == 'x') out[4 + 128 + byte] |= bit;
    }
  return out;
}
bool ShowsPicture(const Shown& s) {
  if (s.width != 32 || s.height != 32 || s.hotX != kHotX || s.hotY != kHotY) return false;
  const auto rows = Picture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const char c = rows[y][x];
      const uint32_t want = c == '#' || c == 'x' ? 0xFF000000u : c == 'o' ? 0xFFFFFFFFu : 0u;
      if (s.pixels[static_cast<size_t>(y) * 32 + x] != want) return false;
    }
  return true;
}

HMODULE ThisModule() { return ZorModuleOf(reinterpret_cast<const void*>(&ThisModule)); }

// Shows the picture over its client area; while its button is held it has
// the mouse and shows the no-drop cursor beyond its edges.
LRESULT PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      if (static_cast<int16_t>(lParam & 0xFFFF) != HTCLIENT) break;
      SetCursor(LoadCursor(ThisModule(), MAKEINTRESOURCE(kPictureId)));
      return TRUE;
    case WM_LBUTTONDOWN: SetCapture(hwnd); return 0;
    case WM_LBUTTONUP: ReleaseCapture(); return 0;
    case WM_MOUSEMOVE: {
      if (GetCapture() != hwnd) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT p{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      SetCursor(CRect(client).PtInRect(p) ? LoadCursor(ThisModule(), MAKEINTRESOURCE(kPictureId)) : LoadCursor(nullptr, IDC_NO));
      return 0;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ScreenCursor, AModulesCursorShowsItsPictureAndAHeldMouseKeepsItsCursorOutside) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  CursorWatch watch(xvfb.Display());
  ASSERT_TRUE(watch.Ok());
  const Shown no = watch.FontShape(XC_X_cursor, person);
  const std::vector<uint8_t> bytes = PictureBytes();
  ASSERT_TRUE(ZorAddResource(ThisModule(), RT_CURSOR, MAKEINTRESOURCE(kPictureId), bytes.data(), bytes.size()));

  WNDCLASS wc{};
  wc.lpfnWndProc = PictureProc;
  wc.lpszClassName = "ZorCursorPicture";
  RegisterClass(&wc);
  HWND top = CreateWindowEx(0, "ZorCursorPicture", "Cursor picture", WS_POPUP, 400, 300, 200, 150, nullptr,
                            nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  ShowWindow(top, SW_SHOW);
  std::string stage = "waiting for the window";
  std::atomic<bool> pictured{false}, noOutside{false}, done{false};
  std::thread hands([&] {
    if (person.WaitForWindow("Cursor picture", seconds(20))) {
      stage = "over the window";
      person.Move(500, 375);
      const Shown got = watch.WaitFor(ShowsPicture, seconds(20));
      pictured = ShowsPicture(got);
      stage = "the button held, out of the window";
      watch.Button(true);
      person.Move(520, 380);
      person.Move(900, 700);
      noOutside = watch.WaitFor([&](const Shown& s) { return s == no; }, seconds(20)) == no;
      watch.Button(false);
      stage = "done";
    }
    done = true;
    PostMessage(top, WM_NULL, 0, 0);
  });
  MSG msg;
  while (!done && GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  hands.join();
  DestroyWindow(top);
  ZorRemoveResources(ThisModule());
  EXPECT_EQ(stage, "done");
  EXPECT_TRUE(pictured) << "the picture, its white, black and inverted parts, and its hot spot";
  EXPECT_TRUE(noOutside) << "the window holding the mouse shows its no-drop cursor beyond its edges";
}

// Sets no cursor at all over its left half, and over its right half a
// cursor of the test's module that has no picture.
LRESULT HalvesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && static_cast<int16_t>(lParam & 0xFFFF) == HTCLIENT) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    SetCursor(p.x < 100 ? nullptr : LoadCursor(ThisModule(), MAKEINTRESOURCE(kPictureId + 1)));
    return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ScreenCursor, NoCursorHidesThePointerAndACursorWithoutAPictureShowsTheArrow) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
  CursorWatch watch(xvfb.Display());
  ASSERT_TRUE(watch.Ok());
  const Shown arrow = watch.FontShape(XC_left_ptr, person);

  WNDCLASS wc{};
  wc.lpfnWndProc = HalvesProc;
  wc.lpszClassName = "ZorCursorHalves";
  RegisterClass(&wc);
  HWND top = CreateWindowEx(0, "ZorCursorHalves", "Cursor halves", WS_POPUP, 400, 300, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
  ASSERT_TRUE(top);
  ShowWindow(top, SW_SHOW);
  const auto hidden = [](const Shown& s) {
    if (s.pixels.empty()) return false;
    for (uint32_t p : s.pixels)
      if (p != 0) return false;
    return true;
  };
  std::string stage = "waiting for the window";
  std::atomic<bool> wasHidden{false}, wasArrow{false}, done{false};
  std::thread hands([&] {
    if (person.WaitForWindow("Cursor halves", seconds(20))) {
      stage = "over the left half";
      person.Move(450, 350);
      wasHidden = hidden(watch.WaitFor(hidden, seconds(20)));
      stage = "over the right half";
      person.Move(550, 350);
      wasArrow = watch.WaitFor([&](const Shown& s) { return s == arrow; }, seconds(20)) == arrow;
      stage = "done";
    }
    done = true;
    PostMessage(top, WM_NULL, 0, 0);
  });
  MSG msg;
  while (!done && GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  hands.join();
  DestroyWindow(top);
  EXPECT_EQ(stage, "done");
  EXPECT_TRUE(wasHidden) << "no cursor: nothing shows";
  EXPECT_TRUE(wasArrow) << "a module's cursor without a picture: the arrow";
}

}  // namespace
