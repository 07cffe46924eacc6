// The window driver's view and a user's actions, on the calling (owner)
// thread.
#include <algorithm>
#include <cctype>

#include "ui/dc.h"
#include "ui/scrollbar.h"
#include "ui/slider.h"
#include "ui/oledata.h"
#include "ui/spin.h"
#include "ui/tabctrl.h"
#include "window_layer.h"
#include "win/timer_clock.h"

namespace {

using zorui::IsClass;
using zorui::Style;

// A user reaches a window that is there, shown and takes input, in a
// top-level window that takes input too.
bool Reachable(HWND hwnd) {
  // A child keeps its own enabled flag while its top-level window is disabled, so both are asked:
  // a control behind a modal dialog's disabled owner is refused here.
  return IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) &&
         IsWindowEnabled(GetAncestorTopLevel(hwnd));
}

// x goes in the low word and y in the high word, each cut to 16 bits so that a negative coordinate
// does not spill into the other half. (-1, 5) gives 0x0005FFFF, and a receiver gets -1 back by
// reading the low word as a signed short.
LPARAM PointParam(POINT p) { return static_cast<LPARAM>((p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16)); }

// In client coordinates. A client rectangle starts at (0, 0), so half of right and bottom is the
// middle: 101 by 21 gives (50, 10).
POINT Centre(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return POINT{r.right / 2, r.bottom / 2};
}

// The three message ids let one loop serve both combo boxes and list boxes, whose count, length
// and text messages take the same parameters. A negative count, the controls' error reply, gives
// an empty list.
std::vector<std::string> Items(HWND hwnd, UINT count, UINT length, UINT text) {
  std::vector<std::string> items;
  const LRESULT n = SendMessage(hwnd, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const LRESULT size = SendMessage(hwnd, length, static_cast<WPARAM>(i), 0);
    // One byte more than the length, for the terminator the control writes. An error length of -1
    // counts as 0 and still leaves a one-byte buffer.
    std::string item(static_cast<size_t>(std::max<LRESULT>(size, 0)) + 1, '\0');
    SendMessage(hwnd, text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    // Drops the terminator, and any slack if the text came out shorter than the length announced.
    item.resize(item.find('\0'));
    items.push_back(std::move(item));
  }
  return items;
}

// A list view's rows, each its cells joined by tabs.
std::vector<std::string> ListViewRows(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  const LRESULT columns = header ? SendMessage(header, HDM_GETITEMCOUNT, 0, 0) : 0;
  const LRESULT rows = SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
  std::vector<std::string> out;
  for (LRESULT row = 0; row < rows; ++row) {
    std::string line;
    // A list without a header, or with an empty one, still has its column 0 read, so each row
    // gives a line.
    for (LRESULT column = 0; column < std::max<LRESULT>(columns, 1); ++column) {
      // Cleared for each cell, so one the control leaves unwritten reads as empty and not as its
      // neighbour's text. The buffer bounds a cell at 1023 bytes and a terminator.
      char cell[1024] = {};
      LVITEM item{};
      item.iSubItem = static_cast<int>(column);
      item.pszText = cell;
      item.cchTextMax = sizeof cell;
      SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      if (column) line += '\t';
      line += cell;
    }
    out.push_back(std::move(line));
  }
  return out;
}

// Fields any window has come first, then those of its class, read with the messages a program
// would send. The caller passes a `top` that is the root of `hwnd`, for the rectangle is given in
// its client coordinates.
ZorWindowState StateIn(HWND hwnd, HWND top) {
  ZorWindowState s;
  s.hwnd = hwnd;
  s.id = GetDlgCtrlID(hwnd);
  s.className = ZorGetClassName(hwnd);
  s.text = ZorGetWindowText(hwnd);
  s.style = Style(hwnd);
  s.exStyle = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
  s.visible = IsWindowVisible(hwnd);
  s.enabled = IsWindowEnabled(hwnd);
  s.focused = GetFocus() == hwnd;
  if (IsClass(hwnd, WC_BUTTON)) s.checked = static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
  if (IsClass(hwnd, WC_COMBOBOX)) {
    s.items = Items(hwnd, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
    s.selection = static_cast<int>(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
  } else if (IsClass(hwnd, WC_LISTBOX)) {
    s.items = Items(hwnd, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    s.selection = static_cast<int>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    s.top = static_cast<int>(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0));
    // LB_GETSEL answers above 0 for a selected item, 0 for another and -1 on error, so only a
    // positive answer counts.
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
      if (SendMessage(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) s.selected.push_back(i);
  } else if (IsClass(hwnd, PROGRESS_CLASS)) {
    s.pos = static_cast<int>(SendMessage(hwnd, PBM_GETPOS, 0, 0));
    // The flag chooses the end of the range: TRUE asks for the low limit, FALSE for the high one.
    s.lower = static_cast<int>(SendMessage(hwnd, PBM_GETRANGE, TRUE, 0));
    s.upper = static_cast<int>(SendMessage(hwnd, PBM_GETRANGE, FALSE, 0));
  } else if (IsClass(hwnd, WC_TABCONTROL)) {
    const LRESULT n = SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[256] = {};
      TCITEM item{TCIF_TEXT, 0, 0, text, sizeof text, -1, 0};
      SendMessage(hwnd, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      s.items.emplace_back(text);
    }
    s.selection = static_cast<int>(SendMessage(hwnd, TCM_GETCURSEL, 0, 0));
  } else if (IsClass(hwnd, UPDOWN_CLASS)) {
    s.pos = static_cast<int>(SendMessage(hwnd, UDM_GETPOS32, 0, 0));
    // Both limits are written through the pointers; the message's result is not used.
    SendMessage(hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&s.lower), reinterpret_cast<LPARAM>(&s.upper));
  } else if (IsClass(hwnd, TRACKBAR_CLASS)) {
    s.pos = static_cast<int>(SendMessage(hwnd, TBM_GETPOS, 0, 0));
    s.lower = static_cast<int>(SendMessage(hwnd, TBM_GETRANGEMIN, 0, 0));
    s.upper = static_cast<int>(SendMessage(hwnd, TBM_GETRANGEMAX, 0, 0));
  } else if (IsClass(hwnd, WC_SCROLLBAR)) {
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(hwnd, SB_CTL, &info);
    s.pos = info.nPos, s.lower = info.nMin, s.upper = info.nMax, s.page = static_cast<int>(info.nPage);
  } else if (IsClass(hwnd, WC_LISTVIEW)) {
    s.items = ListViewRows(hwnd);
    s.selection = static_cast<int>(SendMessage(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    s.top = static_cast<int>(SendMessage(hwnd, LVM_GETTOPINDEX, 0, 0));
    // Each search starts after the row found last, and -1 ends the walk. With rows 2 and 5
    // selected, the search from -1 gives 2 (also `selection`), from 2 gives 5, from 5 gives -1, so
    // `selected` is {2, 5}.
    for (int i = s.selection; i >= 0;
         i = static_cast<int>(SendMessage(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
      s.selected.push_back(i);
  }
  RECT r;
  GetWindowRect(hwnd, &r);
  // A RECT is mapped as its two corner points, from the screen (null) to the client area of `top`.
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
  s.rect = r;
  return s;
}

// A window goes in before its children, and a child's whole subtree before the next sibling, so
// the first entry is the window the walk began with.
void Collect(HWND hwnd, HWND top, std::vector<ZorWindowState>& out) {
  out.push_back(StateIn(hwnd, top));
  for (HWND child : ZorWindowChildren(hwnd)) Collect(child, top, out);
}

// Depth first, and `hwnd` itself is not tested. Where an id occurs twice the first in this order
// wins: a match deep inside the first child comes before a match on the second child itself.
HWND FindIn(HWND hwnd, int id) {
  for (HWND child : ZorWindowChildren(hwnd)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND found = FindIn(child, id)) return found;
  }
  return nullptr;
}

// The characters of a UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; a byte that can't lead counts as a
    // character of its own. For C3 A9, C3 >> 5 is 6, so n is 2; C3 & 1F leaves 3, and (3 << 6) |
    // 29 is E9 (all hex). A sequence cut off by the end of the text yields what its bytes gave so
    // far.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + static_cast<size_t>(k) < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

// The window's own scroll bar under a client point outside its client
// area (HTHSCROLL, HTVSCROLL), else 0.
LRESULT BarAt(HWND hwnd, POINT at) {
  // Points inside the client area are settled without asking the window. Outside it the window's
  // own hit test decides, so a border or caption also gives 0.
  RECT client{};
  GetClientRect(hwnd, &client);
  if (CRect(client).PtInRect(at)) return 0;
  POINT screen = at;
  ClientToScreen(hwnd, &screen);
  const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, PointParam(screen));
  return hit == HTHSCROLL || hit == HTVSCROLL ? hit : 0;
}

// A press there: the bar's gesture begins, as the screen's press there begins it.
void PressOnBar(HWND hwnd, LRESULT hit, POINT at) {
  zorui::NoteCursor(WM_LBUTTONDOWN, hwnd, at);
  POINT screen = at;
  ClientToScreen(hwnd, &screen);
  // Non-client mouse messages carry the hit code in wParam and a screen point, unlike the client
  // messages sent elsewhere here.
  SendMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PointParam(screen));
}

// A mouse message to the capture, or else `hwnd`, at a point of `hwnd`'s
// client area; a bar's gesture takes it first.
void ToCapture(HWND hwnd, UINT message, WPARAM keys, POINT at) {
  // Looked up anew for each message, so a window that took the capture in its press handler gets
  // the moves and the release that follow.
  HWND target = GetCapture() ? GetCapture() : hwnd;
  POINT p = at;
  // The point is relative to `hwnd`, and needs mapping only when another window receives it. If
  // `hwnd` is gone there is nothing to map from, and the point goes on as given.
  if (target != hwnd && IsWindow(hwnd)) MapWindowPoints(hwnd, target, &p, 1);
  if (!IsWindow(target)) return;
  if (zorui::ScrollBarTrackTakes(message, target, p)) {
    zorui::NoteCursor(message, target, p);
    return;
  }
  // The hooks hear of no up message from the driver.
  if (message == WM_LBUTTONUP)
    zorui::NoteCursor(message, target, p);
  else
    zorui::NoteMouse(message, target, p);
  // Asked again, because the hooks just told of the message may have destroyed the target.
  if (IsWindow(target)) SendMessage(target, message, keys, PointParam(p));
}

// True means the click was begun, not that the window survived it or did anything with it. Any
// message may destroy the window, hence the check before each later send.
bool Mouse(HWND hwnd, POINT at, bool twice) {
  if (!Reachable(hwnd)) return false;
  if (const LRESULT hit = BarAt(hwnd, at)) {
    for (int i = twice ? 2 : 1; i > 0 && IsWindow(hwnd); --i) {
      PressOnBar(hwnd, hit, at);
      ToCapture(hwnd, WM_LBUTTONUP, 0, at);
    }
    return true;
  }
  zorui::NoteMouse(WM_LBUTTONDOWN, hwnd, at);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(at));
  zorui::NoteCursor(WM_LBUTTONUP, hwnd, at);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, PointParam(at));
  // A double click arrives as down, up, double-click, up: the second press is WM_LBUTTONDBLCLK in
  // place of a second WM_LBUTTONDOWN.
  if (twice && IsWindow(hwnd)) {
    zorui::NoteCursor(WM_LBUTTONDBLCLK, hwnd, at);
    SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(at));
    zorui::NoteCursor(WM_LBUTTONUP, hwnd, at);
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, PointParam(at));
  }
  return true;
}

// The character a key gives (0: none).
UINT CharOf(UINT key, bool shift) {
  // These virtual key codes equal the control characters and the space they produce, as digit and
  // letter codes equal '0' to '9' and 'A' to 'Z'. So only an unshifted letter needs converting: 65
  // gives 65 - 65 + 97 = 97, 'a'. Shift does not change a digit.
  if (key == VK_BACK || key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_SPACE) return key;
  if (key >= '0' && key <= '9') return key;
  if (key >= 'A' && key <= 'Z') return shift ? key : key - 'A' + 'a';
  return 0;
}

bool ForDialogManager(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR; }

// A keyboard message to `target`, through the dialog manager of its dialog
// first, as a message loop hands it on.
void Deliver(HWND target, UINT message, UINT key) {
  if (!IsWindow(target)) return;
  // The lParam of 1 is a repeat count of one. The first taker ends the delivery: the
  // pre-translation, then the dialog, then the window itself.
  MSG msg{target, message, key, 1, 0, POINT{0, 0}};
  if (zorui::PreTranslateInput(&msg)) return;
  if (HWND dialog = zorui::DialogAncestor(target); dialog && IsDialogMessage(dialog, &msg)) return;
  SendMessage(target, message, key, 1);
}

void Dispatch(MSG& msg) {
  // A message without a window belongs to no dialog and goes straight on. A key taken here returns
  // before TranslateMessage, so it makes no character message.
  if (ForDialogManager(msg.message) && msg.hwnd) {
    if (zorui::PreTranslateInput(&msg)) return;
    if (HWND dialog = zorui::DialogAncestor(msg.hwnd); dialog && IsDialogMessage(dialog, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

}  // namespace

namespace zorui {

// `top` comes first, then everything below it; a window that no longer exists gives an empty list.
std::vector<ZorWindowState> Snapshot(HWND top) {
  std::vector<ZorWindowState> out;
  if (IsWindow(top)) Collect(top, top, out);
  return out;
}

ZorWindowState State(HWND window) { return StateIn(window, GetAncestorTopLevel(window)); }

HWND Find(HWND top, int id) { return FindIn(top, id); }

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> shown;
  for (HWND w : ZorWindowChildren(nullptr))
    if (IsWindowVisible(w)) shown.push_back(w);
  // Topmost windows come first, and the order within each group stays: A, B (topmost), C, D
  // (topmost) becomes B, D, A, C.
  std::stable_partition(shown.begin(), shown.end(),
                        [](HWND w) { return (GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; });
  return shown;
}

// Replaces the whole text. True means the keys were sent; the edit may still refuse characters by
// its style or limit.
bool Type(HWND edit, const std::string& text) {
  if (!Reachable(edit)) return false;
  SetFocus(edit);
  // 0 to -1 selects everything, so the first character accepted replaces the old text and the rest
  // follow at the caret.
  SendMessage(edit, EM_SETSEL, 0, -1);
  if (text.empty()) SendMessage(edit, WM_CHAR, VK_BACK, 1);  // clears the selected text
  for (uint32_t cp : CodePoints(text)) {
    // Each character is a key pressed, as far as the hooks can tell.
    NoteKey(cp < 0x80 ? static_cast<UINT>(toupper(static_cast<int>(cp))) : 0, false);
    // Each character may notify the parent, which may destroy the edit, so the window is checked
    // before each one.
    if (!IsWindow(edit)) break;
    SendMessage(edit, WM_CHAR, cp, 1);
  }
  return true;
}

bool Click(HWND window) { return Mouse(window, Centre(window), false); }
bool ClickAt(HWND window, POINT client) { return Mouse(window, client, false); }
bool DoubleClickAt(HWND window, POINT client) { return Mouse(window, client, true); }

bool RightClickAt(HWND window, POINT client) {
  if (!Reachable(window)) return false;
  NoteMouse(WM_RBUTTONDOWN, window, client);
  if (IsWindow(window)) SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(client));
  NoteCursor(WM_RBUTTONUP, window, client);
  if (IsWindow(window)) SendMessage(window, WM_RBUTTONUP, 0, PointParam(client));
  return true;
}

namespace {
// Over no window of the program only the window with the capture hears of the mouse.
void OverNoWindow(UINT message, POINT screen) {
  // The point is in screen coordinates here, there being no window to relate it to; it is
  // converted only for the window with the capture.
  NoteCursor(message, nullptr, screen);
  if (HWND capture = GetCapture()) {
    ScreenToClient(capture, &screen);
    SendMessage(capture, message, HeldButtons(), PointParam(screen));
  }
}
}  // namespace

bool MouseMove(HWND window, POINT client) {
  // A null window changes the meaning of the point: it is then a screen point. ButtonUp follows
  // the same rule.
  if (!window) {
    OverNoWindow(WM_MOUSEMOVE, client);
    return true;
  }
  if (!Reachable(window)) return false;
  if (ScrollBarTrackTakes(WM_MOUSEMOVE, window, client)) {
    NoteCursor(WM_MOUSEMOVE, window, client);
    return true;
  }
  NoteMouse(WM_MOUSEMOVE, window, client);
  if (IsWindow(window)) SendMessage(window, WM_MOUSEMOVE, HeldButtons(), PointParam(client));
  return true;
}

bool ButtonDown(HWND window, POINT client) {
  if (!Reachable(window)) return false;
  NoteMouse(WM_LBUTTONDOWN, window, client);
  if (IsWindow(window)) SendMessage(window, WM_LBUTTONDOWN, HeldButtons(), PointParam(client));
  return true;
}

bool ButtonUp(HWND window, POINT at) {
  if (!window) {
    OverNoWindow(WM_LBUTTONUP, at);
    return true;
  }
  // Existence is enough, unlike for a press: the press may have disabled or hidden the window, and
  // the button must still come up.
  if (!IsWindow(window)) return false;
  HWND target = GetCapture() ? GetCapture() : window;
  if (target != window) MapWindowPoints(window, target, &at, 1);
  NoteCursor(WM_LBUTTONUP, target, at);
  if (IsWindow(target)) SendMessage(target, WM_LBUTTONUP, HeldButtons(), PointParam(at));
  return true;
}

bool Drag(HWND window, POINT from, POINT to) {
  if (!Reachable(window)) return false;
  POINT end = to;
  ClientToScreen(window, &end);
  // Must stand before the press, since a drag session can run to its end inside the SendMessage of
  // the press or of a move. `SessionRan` then stops the remaining moves and the release.
  const DriverDragScope gesture(end);
  if (const LRESULT hit = BarAt(window, from)) {
    PressOnBar(window, hit, from);
  } else {
    NoteMouse(WM_LBUTTONDOWN, window, from);
    if (!IsWindow(window)) return true;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(from));
  }
  // Halfway, then there: a move of more than one step, as a hand makes.
  const POINT half{(from.x + to.x) / 2, (from.y + to.y) / 2};
  // From (10, 10) to (30, 20) the moves are (20, 15) and (30, 20). Both go through ToCapture, so a
  // scroll bar's gesture or a window with the capture follows them.
  for (POINT at : {half, to}) {
    if (!IsWindow(window) || gesture.SessionRan()) return true;
    ToCapture(window, WM_MOUSEMOVE, MK_LBUTTON, at);
  }
  // A drag session ended the gesture where it let go.
  if (gesture.SessionRan()) return true;
  ToCapture(window, WM_LBUTTONUP, 0, to);
  return true;
}

bool DragTo(HWND from, POINT fromClient, HWND to, POINT toClient) {
  if (!IsWindow(to)) return false;
  // Drag takes both points in the client coordinates of `from`, so the end may come out negative
  // or beyond that window's edges.
  POINT end = toClient;
  MapWindowPoints(to, from, &end, 1);
  return Drag(from, fromClient, end);
}

bool Wheel(HWND window, int notches) {
  if (!Reachable(window)) return false;
  POINT at = Centre(window);
  ClientToScreen(window, &at);
  // The signed distance sits in the high word. One notch down is -120, 0xFF88 in 16 bits, giving
  // 0xFF880000; the unsigned step keeps the sign from filling the bits above. The 16 bits hold at
  // most 273 notches either way (273 * 120 = 32760).
  const auto delta = static_cast<WPARAM>(static_cast<uint16_t>(static_cast<int16_t>(notches * WHEEL_DELTA)));
  SendMessage(window, WM_MOUSEWHEEL, delta << 16, PointParam(at));
  return true;
}

bool MouseLeave(HWND window) {
  if (!IsWindow(window)) return false;
  ForgetMouseLeave(window);
  SendMessage(window, WM_MOUSELEAVE, 0, 0);
  return true;
}

// The control selects and notifies as a user's click does (ZOR_WM_USERSELECT).
bool PickItem(HWND box, int index, bool doubleClick, UINT modifiers = 0) {
  // Refusals come before SetFocus, so a bad index, a class without items or a double click on a
  // combo box leaves the focus where it was.
  if (!Reachable(box) || index < 0) return false;
  const HeldKeys held(modifiers);
  if (!IsClass(box, WC_COMBOBOX) && !IsClass(box, WC_LISTBOX) && !IsClass(box, WC_LISTVIEW) &&
      !IsClass(box, WC_TABCONTROL))
    return false;
  if (doubleClick && IsClass(box, WC_COMBOBOX)) return false;
  SetFocus(box);
  // The change of focus may destroy the box. A zero answer from the control means nothing was
  // picked and is passed on as false.
  return IsWindow(box) && SendMessage(box, ZOR_WM_USERSELECT, static_cast<WPARAM>(index), doubleClick) != 0;
}

bool Select(HWND box, int index, UINT modifiers) { return PickItem(box, index, false, modifiers); }

bool DoubleClickItem(HWND list, int index) { return PickItem(list, index, true); }

bool Key(UINT virtualKey, UINT modifiers) {
  // Without a focus window the key goes to the active window. With neither, nothing is noted or
  // sent.
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target || !Reachable(target)) return false;
  const HeldKeys held(modifiers);
  NoteKey(virtualKey, false);
  NoteKeyHeld(virtualKey, false);
  // The window went away while the key was noted. The key is marked up again before returning, or
  // it would stay held for later input.
  if (!IsWindow(target)) {
    NoteKeyHeld(virtualKey, true);
    return true;
  }
  const bool alt = (modifiers & ZOR_KEY_ALT) != 0;
  // A key the dialog manager takes makes no character (as it is never translated).
  MSG down{target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1, 0, POINT{0, 0}};
  HWND dialog = DialogAncestor(target);
  const bool taken = PreTranslateInput(&down) || (dialog && IsDialogMessage(dialog, &down));
  if (!taken) {
    // Sent directly, not through Dispatch, so no TranslateMessage makes the character; the lines
    // below do. Key('A') with shift gives WM_KEYDOWN 'A', then WM_CHAR 'A'. With Control no
    // character follows, and the edit control handles Ctrl+C from the key-down alone.
    SendMessage(target, down.message, virtualKey, 1);
    const UINT ch = (modifiers & ZOR_KEY_CONTROL) ? 0 : CharOf(virtualKey, (modifiers & ZOR_KEY_SHIFT) != 0);
    if (ch) Deliver(target, alt ? WM_SYSCHAR : WM_CHAR, ch);
  }
  // The key comes up where the focus is now.
  HWND now = GetFocus() ? GetFocus() : target;
  NoteKey(virtualKey, true);
  NoteKeyHeld(virtualKey, true);
  if (IsWindow(now)) SendMessage(now, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, 1);
  return true;
}

void Pump() {
  // Timers that a manual clock brought due have been marked before we look.
  if (auto* manual = dynamic_cast<ManualTimerClock*>(GetTimerClock().get())) manual->Settle(5000);
  MSG msg;
  // Handlers may post more messages; the loop takes those too and ends only on an empty queue or
  // WM_QUIT.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage has already removed the quit message, so it is posted again with its exit
      // code. Returning at once keeps this loop from taking it a second time.
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return;
    }
    Dispatch(msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + bound;
  for (;;) {
    // Pumping and testing come before the deadline is looked at, so a bound of zero still gives
    // one full pass. `done` runs again after each wait of at most 10 ms, so it should be cheap and
    // bear repeating.
    Pump();
    if (done()) return true;
    // Whole milliseconds, rounded down: with less than one left, the wait is over.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    if (left.count() <= 0) return false;
    // A condition of another thread may hold without a message: look again
    // at least every few milliseconds.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<int64_t>(left.count(), 10)),
                              QS_ALLINPUT);
  }
}

bool Render(HWND top, const std::string& path) { return ZorRenderWindowToPng(top, path); }

}  // namespace zorui
