// Internal to libzorui: what the window layer's parts share. The window
// record lives in libzorwin (win/window_record.h); these helpers read it.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "paint_hooks.h"  // the drawing part: default painting, the screen, template fonts
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/screen.h"
#include "win/thread.h"
#include "win/window_record.h"

class CDC;

namespace zorui {

// The frame and caption thickness of a window (left, top, right, bottom).
RECT FrameInsets(HWND hwnd);
// The window's class is `name` (case ignored).
bool IsClass(HWND hwnd, const char* name);
// A push button (plain, default or owner-drawn).
bool IsPushButton(HWND hwnd);
DWORD Style(HWND hwnd);

// The state of a dialog window (null for other windows). Owner thread,
// except `ended` and `result`.
struct DialogData {
  ZorDialogTemplate resource;
  DLGPROC proc = nullptr;
  int baseX = 6, baseY = 13;  // dialog base units of the dialog's font
  bool modal = false;
  std::atomic<bool> ended{false};
  std::atomic<INT_PTR> result{0};
  UINT defId = IDOK;
  HWND lastFocus = nullptr;
  HWND disabledOwner = nullptr;  // the owner a modal run disabled, until it ends
};
std::shared_ptr<DialogData> Dialog(HWND hwnd);
// The dialog a control sits in (its top-level dialog ancestor), or null.
HWND DialogAncestor(HWND hwnd);

// Window and dialog layer notices (window_hooks.cpp).
void ForgetDialog(HWND hwnd);
void ForgetWnd(HWND hwnd);
// A top-level window became visible: the screen and the driver hear of it.
void NoteShown(HWND hwnd);
// A visible top-level window is about to be hidden or destroyed: the driver hears of it.
void NoteHiding(HWND hwnd);
IZorWindowDriver* Driver();

// A top-level window is hidden or destroyed: when it was its thread's
// active window, the window that owns it becomes active (if it can take
// input), else none is.
void HandOnActivation(HWND going);

// A keyboard message offered to the PreTranslateMessage of the CWnd of its
// window and of each parent, innermost first: true when one took it.
bool PreTranslateInput(MSG* msg);

// The dialog manager's handling of one key on the focused control.
bool DialogKey(HWND dialog, HWND focus, UINT key);

// The modifier keys (ZOR_KEY_SHIFT, ZOR_KEY_CONTROL, ZOR_KEY_ALT of
// ui/driver.h) held while the calling thread handles one piece of input:
// GetKeyState answers them for the object's life, then what was before.
class HeldKeys {
 public:
  explicit HeldKeys(UINT modifiers);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  UINT m_before;
};
UINT HeldModifiers();
// A key other than the modifiers pressed (up false) or let go on the calling
// thread: GetKeyState answers it as held from its key down to its key up,
// so that a window can ask for a key combination (Ctrl+Home).
void NoteKeyHeld(UINT virtualKey, bool up);

// The driver's drag gesture under way on the calling thread, ending at a
// screen point: a drag session (ui/oledata.h) that starts meanwhile drops
// there at once and takes the rest of the gesture.
class DriverDragScope {
 public:
  explicit DriverDragScope(POINT screenEnd);
  ~DriverDragScope();
  DriverDragScope(const DriverDragScope&) = delete;
  DriverDragScope& operator=(const DriverDragScope&) = delete;
  bool SessionRan() const;
};

// Input on its way to a window of the calling thread: its input hooks hear
// of it first (input_hooks.cpp). `client` is in the target's coordinates.
void NoteKey(UINT virtualKey, bool up);
// Keys of the extended block (the arrows and navigation keys, Num /, Num
// Lock, Print Screen): their messages carry bit 24 (key_names.cpp).
bool IsExtendedKey(UINT virtualKey);
// A key's message data, as the keyboard hook gets it: repeat count 1, the
// scan code in bits 16-23, bit 24 for an extended key, bits 30-31 going up.
LPARAM KeyData(UINT virtualKey, bool up);
void NoteMouse(UINT message, HWND target, POINT client);
// The cursor and the buttons after a mouse message to `target` (null: a
// screen point over no window of the program), and the leave messages that
// the move owes (mouse_state.cpp). NoteMouse calls it; up messages, which
// the hooks do not hear of from the driver, call it themselves.
void NoteCursor(UINT message, HWND target, POINT at);
// A leave message reached `window` some other way: its request is spent.
void ForgetMouseLeave(HWND window);
// MK_LBUTTON and MK_RBUTTON for the buttons held, as mouse messages carry them.
WPARAM HeldButtons();

// A window's own scroll bars (window_scrollbars.cpp). What they take of the
// window's rectangle, beside the frame (right: the vertical bar, bottom:
// the horizontal one).
RECT ScrollBarInsets(HWND hwnd);
// Paints them into the window's non-client context.
void PaintWindowBars(HWND hwnd, CDC* dc);
// HTHSCROLL or HTVSCROLL for a screen point on a bar, else HTCLIENT.
LRESULT ScrollBarHitTest(HWND hwnd, POINT screen);
// WM_NCLBUTTONDOWN on a bar: the gesture begins (the window takes the capture).
void ScrollBarPress(HWND hwnd, LRESULT hit, POINT screen);
// A mouse message on its way to `target` (`client` in its coordinates)
// while a gesture holds one of its bars: the bar takes it (true) and the
// window does not see it.
bool ScrollBarTrackTakes(UINT message, HWND target, POINT client);
void ForgetScrollBars(HWND hwnd);


}  // namespace zorui
