// Plain stand-ins for the standard control classes, registered only for a
// class nobody else registered: text windows, and buttons that check, group
// and notify their parent, so that dialogs run before fuller controls exist.
#include <algorithm>
#include <vector>

#include "window_layer.h"

namespace {

// Registers simple window classes under the standard control names where a lookup finds none.
// Buttons and edits each keep one value in their window extra bytes, read according to the class
// of the window. A click or a typed character changes that value or the text first and then sends
// WM_COMMAND to the parent, so the parent's handler already sees the new state.
// EnsureStandardClasses has to run before windows of these classes are created.
constexpr int kState = 0;  // window extra: a button's check, an edit's "whole text selected"

LONG_PTR State(HWND hwnd) { return GetWindowLongPtr(hwnd, kState); }
void SetState(HWND hwnd, LONG_PTR value) { SetWindowLongPtr(hwnd, kState, value); }

void Notify(HWND control, WORD code) {
  SendMessage(GetParent(control), WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(control), code),
              reinterpret_cast<LPARAM>(control));
}

// Walks back from the button to the nearest sibling with WS_GROUP, or to the first child, then
// forward until the next WS_GROUP. With children A(group) B C D(group), a click on C sets C and
// clears A and B if they are auto radio buttons; D is not touched.
void CheckInGroup(HWND button) {
  const std::vector<HWND> children = ZorWindowChildren(GetParent(button));
  auto at = std::find(children.begin(), children.end(), button);
  if (at == children.end()) return;
  auto first = at;
  while (first != children.begin() && !(zorui::Style(*first) & WS_GROUP)) --first;
  for (auto it = first; it != children.end() && (it == first || !(zorui::Style(*it) & WS_GROUP)); ++it)
    if ((zorui::Style(*it) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SetState(*it, *it == button ? BST_CHECKED : BST_UNCHECKED);
}

void Clicked(HWND button) {
  switch (zorui::Style(button) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX: SetState(button, State(button) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(button); break;
    default: break;
  }
  Notify(button, BN_CLICKED);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return State(hwnd);
    case BM_SETCHECK: SetState(hwnd, static_cast<LONG_PTR>(wParam)); return 0;
    case BM_SETSTYLE:
      SetWindowLongPtr(hwnd, GWL_STYLE,
                       static_cast<LONG_PTR>((zorui::Style(hwnd) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      return 0;
    case BM_CLICK: Clicked(hwnd); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_LBUTTONUP: Clicked(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_SETSEL: SetState(hwnd, wParam == 0 && lParam == -1); return 0;
    case WM_CHAR: {
      std::string text = State(hwnd) ? std::string() : ZorGetWindowText(hwnd);
      // Any character ends the selection, even one that is ignored below.
      SetState(hwnd, 0);
      if (wParam == VK_BACK) {
        if (!text.empty()) text.pop_back();
      } else if (wParam < 0x80) {
        text += static_cast<char>(wParam);
      } else {
        return 0;
      }
      // Goes to DefWindowProc directly: through the WM_SETTEXT case the parent would get EN_CHANGE
      // twice.
      DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      Notify(hwnd, EN_UPDATE);
      Notify(hwnd, EN_CHANGE);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      Notify(hwnd, EN_CHANGE);
      return r;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void RegisterIfMissing(const char* name, WNDPROC proc) {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, name, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  // State and SetState use this space; without it they would have no slot to read or write.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

namespace zorui {

void EnsureStandardClasses() {
  RegisterIfMissing(WC_BUTTON, ButtonProc);
  RegisterIfMissing(WC_EDIT, EditProc);
  for (const char* name : {WC_STATIC, WC_COMBOBOX, WC_LISTBOX, WC_LISTVIEW, WC_HEADER, PROGRESS_CLASS, TOOLTIPS_CLASS})
    RegisterIfMissing(name, DefWindowProc);
}

}  // namespace zorui
