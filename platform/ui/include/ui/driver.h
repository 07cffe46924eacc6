// The window driver: what a test (or a host that renders what it shows)
// sees of the windows and does to them as a user would. The user actions
// below produce the messages a person's input produces (focus, keys, clicks,
// the control's own notification to its parent) and run them at once on the
// calling thread, which must be the window's owner (a driver runs on the
// dialog's thread). Pump and PumpUntil let posted messages and window timers
// (on the timer clock, win/timer_clock.h) arrive while a driver holds a
// modal dialog open.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"

class IZorWindowDriver {
 public:
  virtual ~IZorWindowDriver() = default;
  // A modal dialog has been initialised; on its thread. The dialog may be
  // ended here; if not, it then runs on the screen, or is cancelled headless.
  virtual void RunModal(HWND dialog) = 0;
  // A top-level window became visible (modal dialogs too, before RunModal);
  // on its thread. Its content may still be on its way (a window is often
  // shown before its text is set).
  virtual void Shown(HWND) {}
  // A visible top-level window is about to be hidden or destroyed, still
  // showing what it last showed; on its thread.
  virtual void Hiding(HWND) {}
  // A pop-up menu is being tracked (ui/menu.h), its window shown; on its
  // thread. The driver may pick an item (zorui::PickMenuItem) or cancel it;
  // if not, a person answers it on a screen, and headless it is cancelled.
  virtual void TrackMenu(HWND) {}
};

// The modifier keys a driver's key or the screen's input holds.
constexpr UINT ZOR_KEY_SHIFT = 1;
constexpr UINT ZOR_KEY_CONTROL = 2;
constexpr UINT ZOR_KEY_ALT = 4;

// Installs the driver of every window (null: none). The caller keeps it
// alive while it is installed. Any thread.
ZOR_PLATFORM_API void ZorSetWindowDriver(IZorWindowDriver* driver);
ZOR_PLATFORM_API IZorWindowDriver* ZorGetWindowDriver();

// One window as a snapshot shows it. rect: in the client coordinates of the
// top-level window the snapshot was taken of.
struct ZorWindowState {
  HWND hwnd = nullptr;
  int id = 0;
  std::string className;
  std::string text;  // an edit with ES_PASSWORD: its real text
  DWORD style = 0, exStyle = 0;
  bool visible = false, enabled = false, focused = false;
  int checked = 0;                  // buttons
  std::vector<std::string> items;   // combo and list boxes, tabs; list view: rows of cells joined by "	"
  int selection = -1;               // combo and list boxes, list view, tabs (a list box with more than one selection: its caret)
  std::vector<int> selected;        // list boxes and list views: every selected item, in order
  int top = 0;                      // list box, list view: the first item in view
  int pos = 0, lower = 0, upper = 0;  // progress bar, slider, up-down control, scroll bar
  int page = 0;                     // scroll bar
  RECT rect{};
};

namespace zorui {

// `top` and every descendant, in window order (depth first).
ZOR_PLATFORM_API std::vector<ZorWindowState> Snapshot(HWND top);
ZOR_PLATFORM_API ZorWindowState State(HWND window);
// The descendant of `top` with control id `id` (null: none).
ZOR_PLATFORM_API HWND Find(HWND top, int id);
// The visible top-level windows of the process, in z order (topmost first).
ZOR_PLATFORM_API std::vector<HWND> TopLevelWindows();

// User actions; false when the window is gone, hidden or disabled (a user
// cannot reach it).
// Focus on an edit, replace its whole text by typing `text` (the edit's
// style applies: upper case, digits only), EN_UPDATE and EN_CHANGE.
ZOR_PLATFORM_API bool Type(HWND edit, const std::string& text);
// A mouse click on a button (check boxes toggle, radio buttons check in
// their group, BN_CLICKED), a static with SS_NOTIFY (STN_CLICKED), or
// another window (WM_LBUTTONDOWN/UP at its centre).
ZOR_PLATFORM_API bool Click(HWND window);
ZOR_PLATFORM_API bool ClickAt(HWND window, POINT client);
ZOR_PLATFORM_API bool DoubleClickAt(HWND window, POINT client);
// A click of the right button (WM_RBUTTONDOWN, WM_RBUTTONUP).
ZOR_PLATFORM_API bool RightClickAt(HWND window, POINT client);
// The mouse moved to `client` with the buttons held that are held. A null
// window: to a screen point over no window of the program, which only the
// window with the capture and a window that waits for the cursor to leave
// it hear of.
ZOR_PLATFORM_API bool MouseMove(HWND window, POINT client);
// The left button pressed at `client` and held (WM_LBUTTONDOWN) until
// ButtonUp lets go of it (WM_LBUTTONUP, to the window with the capture if
// one has it; a null window: at a screen point over no window of ours).
ZOR_PLATFORM_API bool ButtonDown(HWND window, POINT client);
ZOR_PLATFORM_API bool ButtonUp(HWND window, POINT at);
// Presses the left button at `from`, moves with it held to `to` and lets go
// there (the window takes the capture as it would for a person).
ZOR_PLATFORM_API bool Drag(HWND window, POINT from, POINT to);
// Turns the mouse wheel over the window by whole notches: positive away
// from the user (up), negative towards (down).
ZOR_PLATFORM_API bool Wheel(HWND window, int notches);
// Leaves the window with the mouse (WM_MOUSELEAVE for a tracking window).
ZOR_PLATFORM_API bool MouseLeave(HWND window);
// Selects an item of a combo or list box as a user does (CBN_SELCHANGE /
// LBN_SELCHANGE), with the modifier keys held (Control and Shift pick as
// ui/controls.h says in boxes and lists with more than one selection); a
// list box item double-clicked adds LBN_DBLCLK.
ZOR_PLATFORM_API bool Select(HWND box, int index, UINT modifiers = 0);
ZOR_PLATFORM_API bool DoubleClickItem(HWND list, int index);
// A key pressed and let go on the focused window of the thread, with the
// modifier keys held (ZOR_KEY_SHIFT, ZOR_KEY_CONTROL, ZOR_KEY_ALT): a key
// down, its character, a key up, as a message loop has them. The dialog
// manager takes Tab (Shift+Tab backwards), Enter, Escape, the arrows in a
// group and the underlined letters of the controls (Alt+letter; a letter
// alone where the focused control takes no characters).
ZOR_PLATFORM_API bool Key(UINT virtualKey, UINT modifiers = 0);

// Runs what is posted to the calling thread (timers that fell due
// included) until nothing is left.
ZOR_PLATFORM_API void Pump();
// Pumps until `done` holds or `bound` (real time) runs out; false then.
ZOR_PLATFORM_API bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

// Paints `top` into a PNG file (ui/dc.h).
ZOR_PLATFORM_API bool Render(HWND top, const std::string& path);

}  // namespace zorui
