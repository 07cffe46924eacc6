// A person at an X screen, for tests of windows on a screen: finds a window
// by its name, moves the pointer, clicks and turns the wheel, types, holds
// keys down (Shift+Tab, Alt with a letter, Space held and let go), and takes
// a picture of a window, through a display connection of its own and
// synthetic input (XTest). Every wait ends at a deadline. One thread uses
// an object; link the test with X11 and Xtst.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/dc.h"

namespace zortest {

// A picture of an X window: 0x00RRGGBB pixels.
struct ScreenShot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t Pixel(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0;
  }
  bool WritePng(const std::string& path) const {
    auto image = ZorImage::Blank(width, height);
    if (!image) return false;
    auto dc = CDC::ForImage(image);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width;) {
        int end = x + 1;
        while (end < width && Pixel(end, y) == Pixel(x, y)) ++end;
        const uint32_t p = Pixel(x, y);
        dc->FillSolidRect(x, y, end - x, 1, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        x = end;
      }
    return image->WritePng(path);
  }
};

// The screen point at the middle of a window.
inline POINT ScreenCentre(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Pixels inside a field (within its edges) that stand out from the window
// colour: its text, or the selection behind it; a caret alone makes fewer
// than 20. `shot` is a picture of the field's top-level window `top`.
inline int MarkedPixels(const ScreenShot& shot, HWND top, HWND field) {
  RECT t{}, r{};
  GetWindowRect(top, &t);
  GetWindowRect(field, &r);
  const COLORREF paper = GetSysColor(COLOR_WINDOW);
  int n = 0;
  for (LONG y = r.top + 3; y < r.bottom - 3; ++y)
    for (LONG x = r.left + 3; x < r.right - 3; ++x) {
      const uint32_t p = shot.Pixel(x - t.left, y - t.top);
      const int d = std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(paper)) +
                    std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(paper)) +
                    std::abs(static_cast<int>(p & 0xFF) - GetBValue(paper));
      n += d > 300;
    }
  return n;
}

class ScreenUser {
 public:
  explicit ScreenUser(std::string display) : name_(std::move(display)) {}
  ~ScreenUser() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  ScreenUser(const ScreenUser&) = delete;
  ScreenUser& operator=(const ScreenUser&) = delete;

  bool Open() {
    dpy_ = XOpenDisplay(name_.c_str());
    if (dpy_ == nullptr) return false;
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) return false;
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
    return true;
  }

  // The viewable top-level X window of that name, once there is one (0 when
  // none came in time).
  Window WaitForWindow(const std::string& title, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
      if (Window w = Find(title)) return w;
      // Windows mapped from now on announce themselves on the root.
      while (XPending(dpy_) > 0) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Find(title);
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
  }

  // Once the named window has the keyboard (the X input focus), as a person
  // waits to see a window come forward before typing into it; false when it
  // did not in time. The screen tells no one, so it looks again and again.
  bool WaitForFocus(const std::string& title, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(dpy_, &focus, &revert);
      const Window w = Find(title);
      if (w != 0 && focus == w) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The pointer moved to a point of the screen, no button held.
  void Move(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XSync(dpy_, False);
  }

  // A left click (button 1) or a right click (3) at a point of the screen.
  void Click(int x, int y, unsigned button = 1) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    XSync(dpy_, False);
  }

  // The left button pressed at one point, moved with it held (halfway,
  // then there) and let go at another.
  void Drag(int x1, int y1, int x2, int y2) {
    XTestFakeMotionEvent(dpy_, -1, x1, y1, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeMotionEvent(dpy_, -1, (x1 + x2) / 2, (y1 + y2) / 2, CurrentTime);
    XTestFakeMotionEvent(dpy_, -1, x2, y2, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XSync(dpy_, False);
  }

  // Types ASCII text, with the shift key for what needs it.
  void Type(const std::string& text) {
    for (char c : text) Press(static_cast<KeySym>(static_cast<unsigned char>(c)));
  }
  void Key(KeySym key) { Press(key); }
  // A key pressed while another (a modifier: XK_Shift_L, XK_Alt_L) is held.
  void KeyWith(KeySym modifier, KeySym key) {
    KeyDown(modifier);
    Press(key);
    KeyUp(modifier);
  }
  // A key held down, and let go.
  void KeyDown(KeySym key) { Fake(key, true); }
  void KeyUp(KeySym key) { Fake(key, false); }

  // The wheel turned over a point of the screen, whole notches: positive
  // away from the person (up), negative towards.
  void Wheel(int x, int y, int notches) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    const unsigned int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
      XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
      XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    }
    XSync(dpy_, False);
  }

  // Pictures of the named window until one shows what `shows` looks for
  // (the screen tells no one when it has drawn), or the bound passes; the
  // last picture, and in *shown whether it did.
  std::unique_ptr<ScreenShot> WaitForPicture(const std::string& title,
                                             const std::function<bool(const ScreenShot&)>& shows,
                                             std::chrono::milliseconds bound, bool* shown) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::unique_ptr<ScreenShot> shot;
    *shown = false;
    while (!*shown) {
      shot = Screenshot(title);
      *shown = shot && shows(*shot);
      if (*shown || std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return shot;
  }

  // Where the named window is on the screen (its rectangle in the root's
  // coordinates); false when it is not there.
  bool Placement(const std::string& title, RECT* r) {
    const Window w = Find(title);
    XWindowAttributes a{};
    if (w == 0 || !XGetWindowAttributes(dpy_, w, &a)) return false;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child)) return false;
    *r = RECT{x, y, x + a.width, y + a.height};
    return true;
  }

  // A picture of the named window as the screen shows it now.
  std::unique_ptr<ScreenShot> Screenshot(const std::string& title) {
    const Window w = Find(title);
    XWindowAttributes a{};
    if (w == 0 || !XGetWindowAttributes(dpy_, w, &a)) return nullptr;
    XImage* image = XGetImage(dpy_, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (image == nullptr) return nullptr;
    auto shot = std::make_unique<ScreenShot>();
    shot->width = a.width, shot->height = a.height;
    shot->pixels.resize(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        shot->pixels[static_cast<size_t>(y) * a.width + x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return shot;
  }

 private:
  Window Find(const std::string& title) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes a{};
      if (XFetchName(dpy_, children[i], &name) && name != nullptr) {
        if (title == name && XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  void Press(KeySym key) {
    const KeyCode code = XKeysymToKeycode(dpy_, key);
    if (code == 0) return;
    const bool shift = XkbKeycodeToKeysym(dpy_, code, 0, 0) != key && XkbKeycodeToKeysym(dpy_, code, 0, 1) == key;
    const KeyCode shiftCode = XKeysymToKeycode(dpy_, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(dpy_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(dpy_, shiftCode, False, CurrentTime);
    XSync(dpy_, False);
  }

  void Fake(KeySym key, bool down) {
    const KeyCode code = XKeysymToKeycode(dpy_, key);
    if (code == 0) return;
    XTestFakeKeyEvent(dpy_, code, down ? True : False, CurrentTime);
    XSync(dpy_, False);
  }

  std::string name_;
  Display* dpy_ = nullptr;
};

}  // namespace zortest
