// The X11 screen. One display connection for the process (Xlib made
// thread-safe by XInitThreads): an event thread of the screen reads it and
// hands each event to the owner thread of its window by a posted message;
// owner threads create, move and draw their X windows themselves. An X
// window shows the last render of its top-level window (whole window,
// frame and caption included); an Expose shows that render again at once.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <poll.h>
#include <strings.h>

#include <cstdlib>
#include <cstdio>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "cursor_picture.h"
#include "image_surface.h"
#include "paint_hooks.h"
#include "render.h"
#include "screen_x11.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "win/screen.h"
#include "win/thread.h"
#include "window_layer.h"

namespace zorui {
namespace {

// The kinds of input ScreenInputMessage carries (its wParam's low byte),
// and what was held with it (the bits above).
enum : WPARAM {
  kMouseDown = 1,
  kMouseUp,
  kMouseMove,
  kMouseDouble,
  kKeyDown,
  kKeyUp,
  kChar,
  kWheelUp,
  kWheelDown,
  kRightDown,
  kRightUp
};
constexpr WPARAM kButtonHeld = 0x100;
constexpr int kModifierShift = 9;  // ZOR_KEY_* << kModifierShift
constexpr Time kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;
constexpr UINT kClassDoubleClicks = 0x0008;  // the class style that asks for double clicks
constexpr LRESULT kHitTransparent = -1;

struct XWin {
  HWND hwnd = nullptr;
  Window xid = 0;  // 0: not (yet) on the screen
  RECT rect{};
  std::string title;
  bool repaintPending = false;
  std::shared_ptr<ZorImage> shown;
  Time lastPress = 0;
  int lastX = 0, lastY = 0;
  bool mapped = false;  // viewable, so it can take the keyboard
  HCURSOR cursor = nullptr;  // the layer's cursor defined on the X window
};

XWin NewWin(HWND hwnd) {
  XWin w;
  w.hwnd = hwnd;
  return w;
}

int IgnoreXError(Display*, XErrorEvent* e) {
  // A window that went while an event or a draw for it was on its way.
  if (e->error_code != BadWindow && e->error_code != BadDrawable)
    std::fprintf(stderr, "screen: X error %d (request %d)\n", e->error_code, e->request_code);
  return 0;
}

// The display went away (its server ended): Xlib must not end the process;
// the windows stay, headless from now on.
std::atomic<bool> g_lost{false};
int NoteLostIO(Display*) { return 0; }
void LostDisplay(Display*, void*) { g_lost = true; }

LPARAM PackPoint(int x, int y) {
  return static_cast<LPARAM>(static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
POINT UnpackPoint(LPARAM l) {
  return POINT{static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)};
}

UINT VirtualKey(KeySym ks) {
  switch (ks) {
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Prior: case XK_KP_Prior: return VK_PRIOR;
    case XK_Next: case XK_KP_Next: return VK_NEXT;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    // The keypad's keys with Num Lock off are the editing and moving keys.
    case XK_End: case XK_KP_End: return VK_END;
    case XK_Home: case XK_KP_Home: return VK_HOME;
    case XK_Left: case XK_KP_Left: return VK_LEFT;
    case XK_Up: case XK_KP_Up: return VK_UP;
    case XK_Right: case XK_KP_Right: return VK_RIGHT;
    case XK_Down: case XK_KP_Down: return VK_DOWN;
    case XK_Insert: case XK_KP_Insert: return VK_INSERT;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    default: break;
  }
  if (ks >= XK_a && ks <= XK_z) return static_cast<UINT>('A' + (ks - XK_a));
  if (ks >= XK_A && ks <= XK_Z) return static_cast<UINT>('A' + (ks - XK_A));
  if (ks >= XK_0 && ks <= XK_9) return static_cast<UINT>('0' + (ks - XK_0));
  if (ks >= XK_F1 && ks <= XK_F12) return static_cast<UINT>(0x70 + (ks - XK_F1));  // VK_F1 to VK_F12
  return 0;
}

// The modifier keys held with an X event, the key of the event itself
// counted (X gives the state from before it).
UINT HeldWith(unsigned int state, UINT vk, bool pressed) {
  UINT held = ((state & ShiftMask) ? ZOR_KEY_SHIFT : 0) | ((state & ControlMask) ? ZOR_KEY_CONTROL : 0) |
              ((state & Mod1Mask) ? ZOR_KEY_ALT : 0);
  const UINT own = vk == VK_SHIFT ? ZOR_KEY_SHIFT : vk == VK_CONTROL ? ZOR_KEY_CONTROL : vk == VK_MENU ? ZOR_KEY_ALT : 0;
  return pressed ? held | own : held & ~own;
}

WPARAM Kind(WPARAM kind, UINT held) { return kind | (static_cast<WPARAM>(held) << kModifierShift); }

bool IsTopLevel(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) == 0; }

HWND TopOf(HWND hwnd) {
  while (hwnd != nullptr && !IsTopLevel(hwnd)) hwnd = GetParent(hwnd);
  return hwnd;
}

// The mouse message a pointer input stands for (0 for a key or the wheel),
// as WM_SETCURSOR names it.
UINT PointerMessage(WPARAM kind) {
  switch (kind) {
    case kMouseMove: return WM_MOUSEMOVE;
    case kMouseDown: case kMouseDouble: return WM_LBUTTONDOWN;
    case kMouseUp: return WM_LBUTTONUP;
    case kRightDown: return WM_RBUTTONDOWN;
    case kRightUp: return WM_RBUTTONUP;
    default: return 0;
  }
}

void AskCursor(HWND under, LRESULT hit, UINT message) {
  SendMessage(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
              static_cast<LPARAM>((static_cast<uint32_t>(message) << 16) | static_cast<uint16_t>(hit)));
}

// The X cursor font's shape of each system cursor.
unsigned int FontShape(uintptr_t id) {
  switch (id) {
    case 32513: return XC_xterm;                 // IDC_IBEAM
    case 32514: case 32650: return XC_watch;     // IDC_WAIT, IDC_APPSTARTING
    case 32515: return XC_crosshair;             // IDC_CROSS
    case 32516: return XC_center_ptr;            // IDC_UPARROW
    case 32642: return XC_bottom_right_corner;   // IDC_SIZENWSE
    case 32643: return XC_bottom_left_corner;    // IDC_SIZENESW
    case 32644: return XC_sb_h_double_arrow;     // IDC_SIZEWE
    case 32645: return XC_sb_v_double_arrow;     // IDC_SIZENS
    case 32646: return XC_fleur;                 // IDC_SIZEALL
    case 32648: return XC_X_cursor;              // IDC_NO
    case 32649: return XC_hand2;                 // IDC_HAND
    case 32651: return XC_question_arrow;        // IDC_HELP
    default: return XC_left_ptr;                 // IDC_ARROW, and any other
  }
}

// A byte of a picture row (leftmost pixel in the high bit) as an X bitmap
// has it (leftmost pixel in the low bit).
unsigned char Mirrored(uint8_t b) {
  unsigned char out = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) out |= static_cast<unsigned char>(0x80u >> i);
  return out;
}

class Screen {
 public:
  // Null when headless; decided at the first call.
  static Screen* Get() {
    static Screen* screen = [] () -> Screen* {
      const char* name = std::getenv("DISPLAY");
      if (name == nullptr || *name == '\0') return nullptr;
      XInitThreads();
      Display* dpy = XOpenDisplay(nullptr);
      if (dpy == nullptr) return nullptr;
      XSetErrorHandler(IgnoreXError);
      XSetIOErrorHandler(NoteLostIO);
      XSetIOErrorExitHandler(dpy, LostDisplay, nullptr);
      return new Screen(dpy);  // for the life of the process
    }();
    made_ = screen;
    return screen;
  }
  // The screen if it was decided on already, else null, without deciding.
  static Screen* IfMade() { return made_.load(); }

  // Owner thread: the X window follows the window's visibility, place and text.
  void Sync(HWND top) {
    if (g_lost) return;
    const bool visible = IsWindow(top) && IsWindowVisible(top);
    RECT r{};
    GetWindowRect(top, &r);
    const std::string title = ZorGetWindowText(top);
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = wins_.find(top);
    if (!visible) {
      if (it != wins_.end()) Forget(lock, it);
      return;
    }
    XWin& w = it == wins_.end() ? (wins_[top] = NewWin(top)) : it->second;
    const int width = std::max<LONG>(1, r.right - r.left), height = std::max<LONG>(1, r.bottom - r.top);
    if (w.xid == 0) {
      w.xid = Create(top, r, width, height, title);
      w.cursor = LoadCursor(nullptr, IDC_ARROW);
      w.rect = r;
      w.title = title;
      byXid_[w.xid] = top;
      w.repaintPending = false;
      lock.unlock();
      Invalidate(top);
      return;
    }
    if (!(CRect(w.rect) == r)) {
      XMoveResizeWindow(dpy_, w.xid, r.left, r.top, width, height);
      w.rect = r;
    }
    if (w.title != title) {
      SetTitle(w.xid, title);
      w.title = title;
    }
    XFlush(dpy_);
  }

  void Destroyed(HWND hwnd) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = wins_.find(hwnd);
    if (it != wins_.end()) Forget(lock, it);
  }

  // Any thread: one repaint request on its way at a time.
  void Invalidate(HWND top) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      auto it = wins_.find(top);
      if (it == wins_.end()) {
        // Not on the screen yet: the repaint brings it there when it is visible.
        if (!IsWindowVisible(top)) return;
        it = wins_.emplace(top, NewWin(top)).first;
      }
      if (it->second.repaintPending) return;
      it->second.repaintPending = true;
    }
    PostMessage(top, ScreenRepaintMessage(), 0, 0);
  }

  bool ClipboardOffer(const std::string& text, void (*lost)()) {
    if (g_lost) return false;
    {
      std::lock_guard<std::mutex> guard(clipMutex_);
      clipText_ = text;
      clipOwned_ = true;
      clipLost_ = lost;
    }
    XSetSelectionOwner(dpy_, clipboard_, clipWin_, CurrentTime);
    const bool owned = XGetSelectionOwner(dpy_, clipboard_) == clipWin_;
    XFlush(dpy_);
    if (!owned) {
      std::lock_guard<std::mutex> guard(clipMutex_);
      clipOwned_ = false;
    }
    return owned;
  }

  bool ClipboardOtherOwner() {
    if (g_lost) return false;
    const Window owner = XGetSelectionOwner(dpy_, clipboard_);
    return owner != None && owner != clipWin_;
  }

  bool ClipboardFetch(std::string* text) {
    if (!ClipboardOtherOwner()) return false;
    uint64_t asked;
    {
      std::lock_guard<std::mutex> guard(clipMutex_);
      asked = ++fetchAsked_;
    }
    XConvertSelection(dpy_, clipboard_, utf8_, clipProperty_, clipWin_, CurrentTime);
    XFlush(dpy_);
    std::unique_lock<std::mutex> lock(clipMutex_);
    // Bounded: a program that never answers leaves the clipboard empty to us.
    if (!clipAnswered_.wait_for(lock, std::chrono::seconds(2), [&] { return fetchAnswered_ >= asked || g_lost; }))
      return false;
    if (!fetchOk_) return false;
    *text = fetchText_;
    return true;
  }

  // The display's size in pixels.
  void Size(int* width, int* height) {
    *width = DisplayWidth(dpy_, DefaultScreen(dpy_));
    *height = DisplayHeight(dpy_, DefaultScreen(dpy_));
  }

  // The layer activated `top`: the keyboard goes to its X window, now if it
  // shows, else when it is mapped.
  void Activated(HWND top) {
    Window xid = 0;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      active_ = top;
      auto it = wins_.find(top);
      if (it != wins_.end() && it->second.mapped) xid = it->second.xid;
    }
    if (xid == 0 || g_lost) return;
    std::lock_guard<std::mutex> draw(drawMutex_);
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (!byXid_.count(xid)) return;
    }
    XSetInputFocus(dpy_, xid, RevertToParent, CurrentTime);
    XFlush(dpy_);
  }

  // Any thread: on the X window the pointer was last seen in.
  void ShowCursor(HCURSOR cursor) {
    if (g_lost) return;
    std::lock_guard<std::mutex> draw(drawMutex_);  // the window is not destroyed meanwhile
    Window xid = 0;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      auto at = byXid_.find(pointer_);
      if (at == byXid_.end()) return;
      auto it = wins_.find(at->second);
      if (it == wins_.end() || it->second.xid == 0 || it->second.cursor == cursor) return;
      it->second.cursor = cursor;
      xid = it->second.xid;
    }
    XDefineCursor(dpy_, xid, XCursorOf(cursor));
    XFlush(dpy_);
  }

  bool Pending(HWND top) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = wins_.find(top);
    return it != wins_.end() && it->second.repaintPending;
  }

  // Owner thread.
  void Repaint(HWND top) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      auto it = wins_.find(top);
      if (it == wins_.end() || !it->second.repaintPending) return;
      it->second.repaintPending = false;
    }
    Sync(top);
    auto image = RenderOnThisThread(top);
    Window xid = 0;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      auto it = wins_.find(top);
      if (it == wins_.end() || it->second.xid == 0) return;
      it->second.shown = image;
      xid = it->second.xid;
    }
    Show(xid, image);
  }

  // Owner thread: X input as the layer's messages, handled at once and in
  // the order it came, as a message loop handles input: keys through the
  // dialog manager of a dialog, then to the focused window.
  void Input(HWND top, WPARAM wParam, LPARAM lParam) {
    const WPARAM kind = wParam & 0xFF;
    if (!IsWindowEnabled(top)) {  // the owner of a modal dialog takes no input
      if (PointerMessage(kind) != 0) AskCursor(top, HTERROR, PointerMessage(kind));
      return;
    }
    const UINT held = static_cast<UINT>(wParam >> kModifierShift) & (ZOR_KEY_SHIFT | ZOR_KEY_CONTROL | ZOR_KEY_ALT);
    const HeldKeys keys(held);
    if (kind == kKeyDown || kind == kKeyUp || kind == kChar) {
      HWND target = GetFocus();
      if (target == nullptr || TopOf(target) != top) target = top;
      // With Alt held, keys are the system's (Alt with a letter picks a control).
      const bool alt = (held & ZOR_KEY_ALT) != 0;
      const UINT message = kind == kKeyDown ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                           : kind == kKeyUp ? (alt && lParam != VK_MENU ? WM_SYSKEYUP : WM_KEYUP)
                                            : (alt ? WM_SYSCHAR : WM_CHAR);
      if (kind != kChar) {
        NoteKey(static_cast<UINT>(lParam), kind == kKeyUp);
        NoteKeyHeld(static_cast<UINT>(lParam), kind == kKeyUp);
      }
      if (!IsWindow(target)) return;
      MSG msg{target, message, static_cast<WPARAM>(lParam), 1, 0, {}};
      if (PreTranslateInput(&msg)) return;
      if (strcasecmp(ZorGetClassName(top).c_str(), WC_DIALOG) == 0 && IsDialogMessage(top, &msg)) return;
      DispatchMessage(&msg);
      return;
    }
    RECT wr{};
    GetWindowRect(top, &wr);
    const POINT at = UnpackPoint(lParam);
    const POINT pt{wr.left + at.x, wr.top + at.y};
    const bool wheel = kind == kWheelUp || kind == kWheelDown;
    // The cursor and buttons follow the pointer wherever it is (GetCursorPos, GetAsyncKeyState).
    NoteCursor(kind == kMouseDown || kind == kMouseDouble ? WM_LBUTTONDOWN
               : kind == kMouseUp                         ? WM_LBUTTONUP
               : kind == kRightDown                       ? WM_RBUTTONDOWN
               : kind == kRightUp                         ? WM_RBUTTONUP
                                                          : WM_MOUSEMOVE,
               nullptr, pt);
    HWND target = wheel ? nullptr : GetCapture();
    const bool captured = target != nullptr && TopOf(target) == top;
    if (!captured) target = HitTest(top, pt);
    if (target == top && kind == kMouseDown && OnCloseGlyph(top, at)) {
      PostMessage(top, WM_CLOSE, 0, 0);
      return;
    }
    if (!IsWindowEnabled(target)) {
      if (!captured && !wheel) AskCursor(target, HTERROR, PointerMessage(kind));
      return;
    }
    if (kind == kWheelUp || kind == kWheelDown) {
      // To the window under the pointer, which passes it on to its parent if it does not scroll.
      const int16_t delta = kind == kWheelUp ? WHEEL_DELTA : -WHEEL_DELTA;
      MSG wheel{target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16, PackPoint(pt.x, pt.y),
                0, pt};
      DispatchMessage(&wheel);
      return;
    }
    const LRESULT hit = captured ? HTCLIENT : SendMessage(target, WM_NCHITTEST, 0, PackPoint(pt.x, pt.y));
    const bool client = hit == HTCLIENT || hit == 0 || hit == kHitTransparent;
    // The window under the pointer picks the cursor first; a captured mouse keeps the one set.
    if (!captured) AskCursor(target, client ? HTCLIENT : hit, PointerMessage(kind));
    if (!IsWindow(target)) return;
    if (!client) {
      if (kind == kMouseDown) SendMessage(target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PackPoint(pt.x, pt.y));
      return;
    }
    POINT c = pt;
    ScreenToClient(target, &c);
    MSG msg{target, WM_MOUSEMOVE, (wParam & kButtonHeld) ? MK_LBUTTON : 0, PackPoint(c.x, c.y), 0, pt};
    switch (kind) {
      case kMouseDown: msg.message = WM_LBUTTONDOWN, msg.wParam = MK_LBUTTON; break;
      case kMouseUp: msg.message = WM_LBUTTONUP, msg.wParam = 0; break;
      case kRightDown: msg.message = WM_RBUTTONDOWN, msg.wParam = MK_RBUTTON; break;
      case kRightUp: msg.message = WM_RBUTTONUP, msg.wParam = 0; break;
      case kMouseDouble: {
        WNDCLASS wc{};
        const bool wants = GetClassInfo(nullptr, ZorGetClassName(target).c_str(), &wc) && (wc.style & kClassDoubleClicks);
        msg.message = wants ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        msg.wParam = MK_LBUTTON;
        break;
      }
      default: break;
    }
    if (ScrollBarTrackTakes(msg.message, target, c)) return;
    NoteMouse(msg.message, target, c);
    if (IsWindow(target)) DispatchMessage(&msg);
  }

 private:
  explicit Screen(Display* dpy) : dpy_(dpy) {
    protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    deleteWindow_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    netWmName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    motifHints_ = XInternAtom(dpy_, "_MOTIF_WM_HINTS", False);
    clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
    targets_ = XInternAtom(dpy_, "TARGETS", False);
    text_ = XInternAtom(dpy_, "TEXT", False);
    clipProperty_ = XInternAtom(dpy_, "ZOR_CLIPBOARD", False);
    incr_ = XInternAtom(dpy_, "INCR", False);
    clipWin_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    // A key held down repeats as presses alone, so each release is the key's own.
    XkbSetDetectableAutoRepeat(dpy_, True, nullptr);
    std::thread([this] { Events(); }).detach();  // reads the display for the life of the process
  }

  Window Create(HWND top, const RECT& r, int width, int height, const std::string& title) {
    XSetWindowAttributes a{};
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    a.background_pixel = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                   KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    const Window xid = XCreateWindow(dpy_, DefaultRootWindow(dpy_), r.left, r.top, width, height, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    XSetWMProtocols(dpy_, xid, &deleteWindow_, 1);
    XDefineCursor(dpy_, xid, XCursorOf(LoadCursor(nullptr, IDC_ARROW)));
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = r.left, hints.y = r.top, hints.width = width, hints.height = height;
    XSetWMNormalHints(dpy_, xid, &hints);
    // A window owned by another stays with it (a window manager keeps a dialog over its owner).
    if (HWND owner = GetWindow(top, GW_OWNER)) {
      auto it = wins_.find(owner);
      if (it != wins_.end() && it->second.xid != 0) XSetTransientForHint(dpy_, xid, it->second.xid);
    }
    SetTitle(xid, title);
    if ((GetWindowLongPtr(top, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
      // The window draws its own frame, or has none: no decorations from the window manager.
      const long motif[5] = {2, 0, 0, 0, 0};
      XChangeProperty(dpy_, xid, motifHints_, motifHints_, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(motif), 5);
    }
    XMapRaised(dpy_, xid);
    XFlush(dpy_);
    return xid;
  }

  // The X cursor that shows a layer's cursor, made once for each.
  Cursor XCursorOf(HCURSOR cursor) {
    std::lock_guard<std::mutex> guard(cursorMutex_);
    if (cursor != nullptr && IsSystemCursor(cursor)) return FontCursorLocked(FontShape(reinterpret_cast<uintptr_t>(cursor)));
    CursorPicture picture;
    if (cursor == nullptr) {
      // Hidden: a picture with nothing shown.
      picture.size = 8;
      picture.andMask.assign(8, 0xFF);
      picture.xorMask.assign(8, 0);
    } else if (!ModuleCursorPicture(cursor, &picture)) {
      // No picture registered under the id: the arrow stands in.
      return FontCursorLocked(XC_left_ptr);
    }
    for (const auto& [known, c] : pictureCursors_)
      if (known.size == picture.size && known.hotX == picture.hotX && known.hotY == picture.hotY &&
          known.andMask == picture.andMask && known.xorMask == picture.xorMask)
        return c;
    const Cursor made = PictureCursor(picture);
    pictureCursors_.emplace_back(std::move(picture), made);
    return made;
  }

  // cursorMutex_ held.
  Cursor FontCursorLocked(unsigned int shape) {
    Cursor& c = fontCursors_[shape];
    if (c == None) c = XCreateFontCursor(dpy_, shape);
    return c;
  }

  // A monochrome picture as an X cursor: AND 0 paints (XOR 0 black, 1
  // white), AND 1 with XOR 0 leaves the screen; the screen inverted (AND 1,
  // XOR 1), which X cannot show, shows black.
  Cursor PictureCursor(const CursorPicture& p) {
    std::vector<char> source(p.andMask.size()), mask(p.andMask.size());
    for (size_t i = 0; i < p.andMask.size(); ++i) {
      const auto a = p.andMask[i], x = p.xorMask[i];
      const auto shown = static_cast<uint8_t>(~a | x);
      const auto black = static_cast<uint8_t>(~(a ^ x) & shown);
      source[i] = static_cast<char>(Mirrored(black));
      mask[i] = static_cast<char>(Mirrored(shown));
    }
    const Window root = DefaultRootWindow(dpy_);
    const auto side = static_cast<unsigned int>(p.size);
    Pixmap s = XCreateBitmapFromData(dpy_, root, source.data(), side, side);
    Pixmap m = XCreateBitmapFromData(dpy_, root, mask.data(), side, side);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    black.flags = white.flags = DoRed | DoGreen | DoBlue;
    const Cursor c = XCreatePixmapCursor(dpy_, s, m, &black, &white, static_cast<unsigned int>(p.hotX),
                                         static_cast<unsigned int>(p.hotY));
    XFreePixmap(dpy_, s);
    XFreePixmap(dpy_, m);
    return c;
  }

  void SetTitle(Window xid, const std::string& title) {
    XStoreName(dpy_, xid, title.c_str());
    XChangeProperty(dpy_, xid, netWmName_, utf8_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  }

  // Lock held in `lock`.
  void Forget(std::unique_lock<std::mutex>& lock, std::map<HWND, XWin>::iterator it) {
    const Window xid = it->second.xid;
    if (active_ == it->first) active_ = nullptr;
    byXid_.erase(xid);
    wins_.erase(it);
    lock.unlock();
    if (xid == 0 || g_lost) return;
    // After a draw under way: it found the window still listed.
    std::lock_guard<std::mutex> draw(drawMutex_);
    XDestroyWindow(dpy_, xid);
    XFlush(dpy_);
  }

  void Show(Window xid, const std::shared_ptr<ZorImage>& image) {
    if (g_lost) return;
    cairo_surface_t* source = image ? SurfaceOf(*image) : nullptr;
    if (source == nullptr) return;
    const SIZE size = image->Size();
    std::lock_guard<std::mutex> draw(drawMutex_);
    {
      // The window may have gone meanwhile; the error handler lets that pass.
      std::lock_guard<std::mutex> guard(mutex_);
      if (!byXid_.count(xid)) return;
    }
    if (PutImage(xid, source)) {
      XFlush(dpy_);
      return;
    }
    cairo_surface_t* target =
        cairo_xlib_surface_create(dpy_, xid, DefaultVisual(dpy_, DefaultScreen(dpy_)), size.cx, size.cy);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    XFlush(dpy_);
  }

  // The picture sent in the request itself (XPutImage), where the screen's
  // visual takes cairo's pixels as they are. Cairo's own path may send it
  // through shared memory and then wait for the completion event on this
  // connection, which the event thread reads and drops: the draw never ends.
  bool PutImage(Window xid, cairo_surface_t* source) {
    if (cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(source);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    const int screen = DefaultScreen(dpy_);
    Visual* visual = DefaultVisual(dpy_, screen);
    if (DefaultDepth(dpy_, screen) != 24 || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff)
      return false;
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    if (data == nullptr || width <= 0 || height <= 0) return false;
    XImage* image = XCreateImage(dpy_, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(data), width, height, 32,
                                 cairo_image_surface_get_stride(source));
    if (image == nullptr) return false;
    // Cairo's pixels are native 32-bit words.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    XPutImage(dpy_, xid, DefaultGC(dpy_, screen), image, 0, 0, 0, 0, width, height);
    image->data = nullptr;  // cairo's
    XDestroyImage(image);
    return true;
  }

  HWND HitTest(HWND top, POINT pt) {
    HWND w = top;
    for (;;) {
      // Children show only inside their parent's client area (not over its scroll bars).
      RECT cr{};
      GetClientRect(w, &cr);
      POINT inside = pt;
      ScreenToClient(w, &inside);
      if (!CRect(cr).PtInRect(inside)) return w;
      HWND found = nullptr;
      for (HWND c = GetWindow(w, GW_CHILD); c != nullptr && found == nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        if (!(GetWindowLongPtr(c, GWL_STYLE) & WS_VISIBLE) || !GetWindowRect(c, &r) || !CRect(r).PtInRect(pt)) continue;
        // Group boxes let clicks through to what they surround.
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(c, GWL_STYLE));
        if (strcasecmp(ZorGetClassName(c).c_str(), WC_BUTTON) == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX) continue;
        if (SendMessage(c, WM_NCHITTEST, 0, PackPoint(pt.x, pt.y)) == kHitTransparent) continue;
        found = c;
      }
      if (found == nullptr) return w;
      w = found;
    }
  }

  // `at`: window coordinates of the top-level window.
  bool OnCloseGlyph(HWND top, POINT at) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(top, GWL_STYLE));
    if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return false;
    const RECT in = NonClientInsets(style, static_cast<DWORD>(GetWindowLongPtr(top, GWL_EXSTYLE)), true);
    RECT wr{};
    GetWindowRect(top, &wr);
    const LONG caption = in.top - in.left;
    return at.y >= in.left && at.y < in.top && at.x >= (wr.right - wr.left) - in.right - caption;
  }

  HWND WindowOf(Window xid) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = byXid_.find(xid);
    return it == byXid_.end() ? nullptr : it->second;
  }

  void Events() {
    const int fd = ConnectionNumber(dpy_);
    while (!g_lost) {
      while (!g_lost && XPending(dpy_) > 0) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        Handle(ev);
      }
      // Bounded: an owner thread's own X request may have queued events
      // that the connection's descriptor no longer announces.
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 20);
    }
  }

  // The screen's thread: the clipboard window's events.
  void HandleClipboard(XEvent& ev) {
    switch (ev.type) {
      case SelectionRequest: {
        const XSelectionRequestEvent& req = ev.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = dpy_;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        reply.property = None;
        const Atom property = req.property != None ? req.property : req.target;
        std::string text;
        bool owned;
        {
          std::lock_guard<std::mutex> guard(clipMutex_);
          owned = clipOwned_;
          text = clipText_;
        }
        if (owned && req.selection == clipboard_) {
          if (req.target == targets_) {
            const Atom offered[] = {targets_, utf8_, XA_STRING, text_};
            XChangeProperty(dpy_, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
            reply.property = property;
          } else if (req.target == utf8_ || req.target == XA_STRING || req.target == text_) {
            XChangeProperty(dpy_, req.requestor, property, req.target == text_ ? utf8_ : req.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
            reply.property = property;
          }
        }
        XSendEvent(dpy_, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(dpy_);
        break;
      }
      case SelectionClear: {
        void (*lost)() = nullptr;
        {
          std::lock_guard<std::mutex> guard(clipMutex_);
          if (!clipOwned_) break;
          clipOwned_ = false;
          clipText_.clear();
          lost = clipLost_;
        }
        if (lost) lost();
        break;
      }
      case SelectionNotify: {
        bool ok = false;
        std::string text;
        if (ev.xselection.property != None) {
          Atom type = None;
          int format = 0;
          unsigned long count = 0, after = 0;
          unsigned char* data = nullptr;
          if (XGetWindowProperty(dpy_, clipWin_, ev.xselection.property, 0, 1 << 24, True, AnyPropertyType, &type,
                                 &format, &count, &after, &data) == Success &&
              type != incr_ && format == 8 && data != nullptr) {
            text.assign(reinterpret_cast<const char*>(data), count);
            ok = true;
          }
          if (data) XFree(data);
        }
        {
          std::lock_guard<std::mutex> guard(clipMutex_);
          fetchOk_ = ok;
          fetchText_ = std::move(text);
          fetchAnswered_ = fetchAsked_;
        }
        clipAnswered_.notify_all();
        break;
      }
      default: break;
    }
  }

  void Handle(XEvent& ev) {
    if (ev.xany.window == clipWin_) {
      HandleClipboard(ev);
      return;
    }
    const HWND top = WindowOf(ev.xany.window);
    if (top == nullptr) return;
    if (!IsWindow(top)) {  // gone with its thread, which destroyed nothing
      Destroyed(top);
      return;
    }
    const UINT input = ScreenInputMessage();
    if (ev.type == MotionNotify || ev.type == ButtonPress || ev.type == ButtonRelease || ev.type == EnterNotify) {
      std::lock_guard<std::mutex> guard(mutex_);
      pointer_ = ev.xany.window;
    }
    switch (ev.type) {
      case Expose:
        if (ev.xexpose.count == 0) {
          std::shared_ptr<ZorImage> shown;
          {
            std::lock_guard<std::mutex> guard(mutex_);
            auto it = wins_.find(top);
            if (it != wins_.end()) shown = it->second.shown;
          }
          if (shown)
            Show(ev.xany.window, shown);
          else
            Invalidate(top);
        }
        break;
      case MapNotify: {
        bool focus = false;
        {
          std::lock_guard<std::mutex> guard(mutex_);
          auto it = wins_.find(top);
          if (it != wins_.end()) it->second.mapped = true;
          focus = top == active_;
        }
        if (focus) XSetInputFocus(dpy_, ev.xany.window, RevertToParent, CurrentTime);
        break;
      }
      case UnmapNotify: {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = wins_.find(top);
        if (it != wins_.end()) it->second.mapped = false;
        break;
      }
      case ButtonPress:
        if (ev.xbutton.button == Button4 || ev.xbutton.button == Button5) {
          const UINT held = HeldWith(ev.xbutton.state, 0, true);
          PostMessage(top, input, Kind(ev.xbutton.button == Button4 ? kWheelUp : kWheelDown, held),
                      PackPoint(ev.xbutton.x, ev.xbutton.y));
        } else if (ev.xbutton.button == Button3) {
          PostMessage(top, input, Kind(kRightDown, HeldWith(ev.xbutton.state, 0, true)),
                      PackPoint(ev.xbutton.x, ev.xbutton.y));
        } else if (ev.xbutton.button == Button1) {
          WPARAM kind = kMouseDown;
          {
            std::lock_guard<std::mutex> guard(mutex_);
            XWin& w = wins_[top];
            if (w.lastPress != 0 && ev.xbutton.time - w.lastPress < kDoubleClickMs &&
                std::abs(ev.xbutton.x - w.lastX) <= kDoubleClickSlop && std::abs(ev.xbutton.y - w.lastY) <= kDoubleClickSlop) {
              kind = kMouseDouble;
              w.lastPress = 0;
            } else {
              w.lastPress = ev.xbutton.time;
              w.lastX = ev.xbutton.x, w.lastY = ev.xbutton.y;
            }
          }
          PostMessage(top, input, Kind(kind, HeldWith(ev.xbutton.state, 0, true)), PackPoint(ev.xbutton.x, ev.xbutton.y));
        }
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1 || ev.xbutton.button == Button3)
          PostMessage(top, input, Kind(ev.xbutton.button == Button1 ? kMouseUp : kRightUp, HeldWith(ev.xbutton.state, 0, true)),
                      PackPoint(ev.xbutton.x, ev.xbutton.y));
        break;
      case MotionNotify:
        PostMessage(top, input,
                    Kind(kMouseMove | ((ev.xmotion.state & Button1Mask) ? kButtonHeld : 0),
                         HeldWith(ev.xmotion.state, 0, true)),
                    PackPoint(ev.xmotion.x, ev.xmotion.y));
        break;
      case KeyPress:
      case KeyRelease: {
        const bool pressed = ev.type == KeyPress;
        char text[8];
        KeySym ks = NoSymbol;
        const int n = XLookupString(&ev.xkey, text, sizeof text, &ks, nullptr);
        const UINT vk = VirtualKey(ks);
        const UINT held = HeldWith(ev.xkey.state, vk, pressed);
        if (vk) PostMessage(top, input, Kind(pressed ? kKeyDown : kKeyUp, held), vk);
        if (!pressed) break;
        // Characters as a message loop's translation makes them; the keys
        // the dialog manager takes (Tab, Enter, Escape) make none.
        const unsigned char c = n == 1 ? static_cast<unsigned char>(text[0]) : 0;
        if ((c >= 0x20 && c != 0x7F) || c == 0x08) PostMessage(top, input, Kind(kChar, held), c);
        break;
      }
      case ClientMessage:
        if (ev.xclient.message_type == protocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == deleteWindow_)
          PostMessage(top, WM_CLOSE, 0, 0);
        break;
      default:
        break;
    }
  }

  static inline std::atomic<Screen*> made_{nullptr};
  Display* dpy_;
  Atom protocols_, deleteWindow_, netWmName_, utf8_, motifHints_;
  // The clipboard: a window of its own owns the selection and receives the answers.
  Window clipWin_ = 0;
  Atom clipboard_, targets_, text_, clipProperty_, incr_;
  std::mutex clipMutex_;  // the members below
  std::condition_variable clipAnswered_;
  std::string clipText_;
  bool clipOwned_ = false;
  void (*clipLost_)() = nullptr;
  uint64_t fetchAsked_ = 0, fetchAnswered_ = 0;
  bool fetchOk_ = false;
  std::string fetchText_;
  std::mutex mutex_;      // wins_, byXid_, active_
  std::mutex drawMutex_;  // one draw or destroy at a time, so a draw never meets a half-gone window
  std::map<HWND, XWin> wins_;
  std::map<Window, HWND> byXid_;
  HWND active_ = nullptr;  // the window last activated: it has the keyboard once it shows
  Window pointer_ = 0;     // the X window of the last pointer event (a grab's while a button is held)
  std::mutex cursorMutex_;  // the X cursors made, kept for the life of the process
  std::map<unsigned int, Cursor> fontCursors_;
  std::vector<std::pair<CursorPicture, Cursor>> pictureCursors_;
};

// GetSystemMetrics asks here (win/screen.h): windows centre on the display they go to.
bool DisplaySize(int* width, int* height) {
  Screen* s = Screen::Get();
  if (s == nullptr || g_lost) return false;
  s->Size(width, height);
  return true;
}

__attribute__((constructor)) void InstallScreenSize() { ZorSetScreenSizeSource(DisplaySize); }

}  // namespace

void ScreenInvalidate(HWND hwnd) {
  Screen* s = Screen::Get();
  if (s == nullptr) return;
  if (HWND top = TopOf(hwnd)) s->Invalidate(top);
}

void ScreenUpdate(HWND hwnd) {
  Screen* s = Screen::Get();
  HWND top = s ? TopOf(hwnd) : nullptr;
  if (top == nullptr || GetWindowThreadProcessId(top, nullptr) != GetCurrentThreadId()) return;
  if (s->Pending(top)) s->Repaint(top);
}

UINT ScreenRepaintMessage() {
  static const UINT message = RegisterWindowMessage("ZorScreenRepaint");
  return message;
}

void ScreenRepaint(HWND top) {
  if (Screen* s = Screen::Get()) s->Repaint(top);
}

UINT ScreenInputMessage() {
  static const UINT message = RegisterWindowMessage("ZorScreenInput");
  return message;
}

void ScreenInput(HWND top, WPARAM wParam, LPARAM lParam) {
  if (Screen* s = Screen::Get()) s->Input(top, wParam, lParam);
}

void ScreenShowCursor(HCURSOR cursor) {
  // Before the first window there is no X window to show it on.
  if (Screen* s = Screen::IfMade()) s->ShowCursor(cursor);
}

bool ScreenClipboardOffer(const std::string& text, void (*lost)()) {
  Screen* screen = Screen::Get();
  return screen && screen->ClipboardOffer(text, lost);
}

bool ScreenClipboardFetch(std::string* text) {
  Screen* screen = Screen::Get();
  return screen && screen->ClipboardFetch(text);
}

bool ScreenClipboardOtherOwner() {
  Screen* screen = Screen::Get();
  return screen && screen->ClipboardOtherOwner();
}

ScreenInputKind ScreenInputKindOf(WPARAM wParam) {
  switch (wParam & 0xFF) {
    case kKeyDown:
    case kKeyUp:
    case kChar: return ScreenInputKind::Key;
    case kMouseDown:
    case kMouseDouble:
    case kRightDown: return ScreenInputKind::Press;
    case kMouseMove: return ScreenInputKind::Move;
    case kMouseUp:
    case kRightUp: return ScreenInputKind::Release;
    default: return ScreenInputKind::Other;
  }
}

POINT ScreenInputPoint(HWND top, LPARAM lParam) {
  RECT wr{};
  GetWindowRect(top, &wr);
  const POINT at = UnpackPoint(lParam);
  return POINT{wr.left + at.x, wr.top + at.y};
}

void ScreenWindowChanged(HWND hwnd) {
  Screen* s = Screen::Get();
  if (s == nullptr || !IsWindow(hwnd)) return;
  HWND top = TopOf(hwnd);
  if (top == hwnd) s->Sync(top);
  if (top != nullptr) s->Invalidate(top);
}

void ScreenWindowActivated(HWND top) {
  Screen* s = Screen::Get();
  if (s != nullptr && top != nullptr && IsTopLevel(top)) s->Activated(top);
}

void ScreenWindowDestroyed(HWND hwnd) {
  Screen* s = Screen::Get();
  if (s != nullptr && IsTopLevel(hwnd)) s->Destroyed(hwnd);
}

}  // namespace zorui

bool ZorScreenActive() { return zorui::Screen::Get() != nullptr; }
