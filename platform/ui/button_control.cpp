// The button control: push buttons (default or not), owner-drawn buttons
// (WM_DRAWITEM to the parent, else a flat face), group boxes, check boxes
// and radio buttons (the auto kinds check themselves; an auto radio button
// unchecks the others of its group). A click is a left button press and
// release inside the button, the space key, or BM_CLICK.
#include "control_paint.h"
#include "control_state.h"

namespace zorui::controls {
namespace {

struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;    // pressed and not yet released
  bool hot = false;       // the mouse is over it
  bool focused = false;
  bool isDefault = false;  // owner-drawn buttons keep their default look here
};

DWORD Type(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsAutoRadio(HWND hwnd) {
  return ZorGetClassName(hwnd) == WC_BUTTON && Type(hwnd) == BS_AUTORADIOBUTTON;
}

// The auto radio buttons of `hwnd`'s group: from the sibling that starts the
// group (WS_GROUP) to the next that starts one.
void UncheckGroupOthers(HWND hwnd) {
  HWND first = hwnd;
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (StyleOf(w) & WS_GROUP)) break;
    if (w != hwnd && IsAutoRadio(w)) SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The click's effect, then BN_CLICKED (last: the parent may destroy us).
void Clicked(HWND hwnd, ButtonState& s) {
  switch (Type(hwnd)) {
    case BS_AUTOCHECKBOX:
      s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTORADIOBUTTON:
      s.check = BST_CHECKED;
      UncheckGroupOthers(hwnd);
      break;
    default: break;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hwnd, &r);
  const POINT p{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
  return CRect(r).PtInRect(p);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT ButtonHandler(HWND hwnd, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD type = Type(hwnd);
  switch (message) {
    case WM_NCCREATE:
      s.isDefault = type == BS_DEFPUSHBUTTON;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK:
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || type == BS_GROUPBOX) return 0;
      s.check = static_cast<UINT>(wParam) == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_GETSTATE:
      return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0) | (s.hot ? BST_HOT : 0);
    case BM_SETSTYLE: {
      const DWORD wanted = static_cast<DWORD>(wParam) & BS_TYPEMASK;
      if (type == BS_OWNERDRAW && (wanted == BS_PUSHBUTTON || wanted == BS_DEFPUSHBUTTON)) {
        s.isDefault = wanted == BS_DEFPUSHBUTTON;
      } else {
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>((StyleOf(hwnd) & ~BS_TYPEMASK) | wanted));
        s.isDefault = wanted == BS_DEFPUSHBUTTON;
      }
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (!IsWindowEnabled(hwnd) || type == BS_GROUPBOX) return 0;
      SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_GETDLGCODE:
      switch (type) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_OWNERDRAW: return DLGC_BUTTON | (s.isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_NCHITTEST: return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsWindowEnabled(hwnd) || type == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      SetPushed(hwnd, s, true);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == hwnd) ReleaseCapture();
      const bool click = s.pushed && (lParam == 0 || Inside(hwnd, lParam));
      SetPushed(hwnd, s, false);
      if (click) Clicked(hwnd, s);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (!s.hot) {
        s.hot = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_MOUSELEAVE:
      s.hot = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && IsWindowEnabled(hwnd)) SetPushed(hwnd, s, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s.pushed) {
        SetPushed(hwnd, s, false);
        Clicked(hwnd, s);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      if (!s.focused) s.pushed = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      // A button with BS_NOTIFY tells its parent of the focus.
      if (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyParent(hwnd, s.focused ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      ButtonLook look;
      look.check = s.check;
      look.pushed = s.pushed;
      look.hot = s.hot;
      look.focused = s.focused;
      look.isDefault = s.isDefault;
      PaintButton(hwnd, look);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterButton() {
  RegisterControlClass(WC_BUTTON, ControlProc<ButtonState, ButtonHandler>);
}

}  // namespace
}  // namespace zorui::controls
