// The combo box, as a drop-down list: items (sorted with CBS_SORT) with
// item data and one selection, shown in the box. The user changes the
// selection with the arrow keys, a letter, or a pick from the list that a
// click drops down (a list box popup below the box; the driver picks with
// ZOR_WM_USERSELECT); each such change sends CBN_SELCHANGE.
#include <algorithm>
#include <utility>

#include "control_paint.h"
#include "ui/dialog.h"
#include "item_list.h"

namespace zorui::controls {
namespace {

// Posted to the box by its drop-down list once a pick or a focus change
// has been told, so that the list goes after its own handler returned.
constexpr UINT kCloseDropDown = ZOR_WM_USERSELECT + 1;
constexpr int kDropDownLines = 8;

struct ComboState : ControlState {
  ItemList list;
  bool focused = false;
  HWND dropDown = nullptr;
  int listHeight = 0;  // the height asked at creation: the box and its dropped list
};

// As Win32 does: the window is the selection field, one line of the font
// high; the height it was made with bounds the dropped list.
void FitField(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int height = ListItemHeight(hwnd) + 6;
  if (r.bottom - r.top != height)
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CloseDropDown(ComboState& s) {
  HWND list = std::exchange(s.dropDown, nullptr);
  if (list && IsWindow(list)) DestroyWindow(list);
}

void OpenDropDown(HWND hwnd, ComboState& s) {
  if (s.dropDown || s.list.Count() == 0) return;
  RECT box;
  GetWindowRect(hwnd, &box);
  const int itemHeight = std::max(1, ListItemHeight(hwnd));
  const int fit = std::max(kDropDownLines, (s.listHeight - static_cast<int>(box.bottom - box.top)) / itemHeight);
  const int lines = std::min(s.list.Count(), fit);
  const int height = lines * itemHeight + 2;
  const DWORD scroll = s.list.Count() > lines ? WS_VSCROLL : 0;
  s.dropDown = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WC_LISTBOX, "", WS_POPUP | WS_BORDER | LBS_NOTIFY | scroll,
                              box.left, box.bottom, box.right - box.left, height, hwnd, nullptr, nullptr, nullptr);
  if (!s.dropDown) return;
  SendMessage(s.dropDown, WM_SETFONT, static_cast<WPARAM>(SendMessage(hwnd, WM_GETFONT, 0, 0)), FALSE);
  for (const auto& item : s.list.items)
    SendMessage(s.dropDown, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
  SendMessage(s.dropDown, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(s.list.selection)), 0);
  ShowWindow(s.dropDown, SW_SHOWNOACTIVATE);
}

bool MapOp(UINT message, ListOp& op) {
  switch (message) {
    case CB_ADDSTRING: op = ListOp::Add; return true;
    case CB_INSERTSTRING: op = ListOp::Insert; return true;
    case CB_DELETESTRING: op = ListOp::Delete; return true;
    case CB_RESETCONTENT: op = ListOp::Reset; return true;
    case CB_GETCOUNT: op = ListOp::Count; return true;
    case CB_GETCURSEL: op = ListOp::GetCurSel; return true;
    case CB_SETCURSEL: op = ListOp::SetCurSel; return true;
    case CB_GETLBTEXT: op = ListOp::GetText; return true;
    case CB_GETLBTEXTLEN: op = ListOp::GetTextLen; return true;
    case CB_FINDSTRING: op = ListOp::FindString; return true;
    case CB_FINDSTRINGEXACT: op = ListOp::FindStringExact; return true;
    case CB_SELECTSTRING: op = ListOp::SelectString; return true;
    case CB_GETITEMDATA: op = ListOp::GetItemData; return true;
    case CB_SETITEMDATA: op = ListOp::SetItemData; return true;
    default: return false;
  }
}

std::string Selected(const ComboState& s) {
  return s.list.Valid(s.list.selection) ? s.list.items[static_cast<size_t>(s.list.selection)].text : std::string();
}

// A user's choice; the notification last (the parent may destroy the box).
bool UserSelect(HWND hwnd, ComboState& s, int index) {
  if (!s.list.Valid(index) || !IsWindowEnabled(hwnd)) return false;
  s.list.selection = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, CBN_SELCHANGE);
  return true;
}

void OnKey(HWND hwnd, ComboState& s, UINT key) {
  const int n = s.list.Count(), at = s.list.selection;
  int next = at;
  switch (key) {
    case VK_UP:
    case VK_LEFT: next = at < 0 ? 0 : at - 1; break;
    case VK_DOWN:
    case VK_RIGHT: next = at + 1; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    default: return;
  }
  if (next != at && s.list.Valid(next)) UserSelect(hwnd, s, next);
}

LRESULT ComboHandler(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  ListOp op;
  if (MapOp(message, op)) {
    const int before = s.list.selection;
    const LRESULT result = s.list.Handle(op, wParam, lParam);
    if (s.list.selection != before || op == ListOp::Reset || op == ListOp::Delete) InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  }
  switch (message) {
    case WM_NCCREATE:
      s.list.sorted = (reinterpret_cast<const CREATESTRUCT*>(lParam)->style & CBS_SORT) != 0;
      s.listHeight = reinterpret_cast<const CREATESTRUCT*>(lParam)->cy;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE: FitField(hwnd); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT: {
      const LRESULT result = DefaultAndRepaint(hwnd, message, wParam, lParam);
      FitField(hwnd);
      return result;
    }
    case WM_GETTEXT: return CopyOut(Selected(s), reinterpret_cast<char*>(lParam), static_cast<size_t>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Selected(s).size());
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      const int found = s.list.Find(-1, text ? text : "", true);
      if (found < 0) return CB_ERR;
      s.list.selection = found;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case ZOR_WM_USERSELECT: return UserSelect(hwnd, s, static_cast<int>(wParam)) ? TRUE : FALSE;
    case CB_GETDROPPEDSTATE: return s.dropDown ? TRUE : FALSE;
    case CB_SHOWDROPDOWN:
      if (wParam) OpenDropDown(hwnd, s);
      else CloseDropDown(s);
      return TRUE;
    case kCloseDropDown: CloseDropDown(s); return 0;
    case WM_COMMAND: {
      // From the drop-down list: a pick selects, a lost focus closes.
      if (!s.dropDown || reinterpret_cast<HWND>(lParam) != s.dropDown) return 0;
      const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
      if (code == LBN_SELCHANGE || code == LBN_KILLFOCUS) PostMessage(hwnd, kCloseDropDown, 0, 0);
      if (code == LBN_SELCHANGE) {
        SetFocus(hwnd);
        UserSelect(hwnd, s, static_cast<int>(SendMessage(s.dropDown, LB_GETCURSEL, 0, 0)));
      }
      return 0;
    }
    case WM_DESTROY: CloseDropDown(s); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
      if (IsWindowEnabled(hwnd)) OnKey(hwnd, s, static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR: {
      // A letter picks the next item that begins with it.
      if (!IsWindowEnabled(hwnd) || wParam < 0x20 || wParam >= 0x80) return 0;
      const int found = s.list.Find(s.list.selection, std::string(1, static_cast<char>(wParam)), false);
      if (found >= 0 && found != s.list.selection) UserSelect(hwnd, s, found);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      if (s.dropDown) CloseDropDown(s);
      else OpenDropDown(hwnd, s);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      // Focus going to the drop-down list keeps it open; elsewhere closes it.
      if (!s.focused && s.dropDown && reinterpret_cast<HWND>(wParam) != s.dropDown)
        PostMessage(hwnd, kCloseDropDown, 0, 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintComboBox(hwnd, Selected(s), s.focused); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterComboBox() {
  RegisterControlClass(WC_COMBOBOX, ControlProc<ComboState, ComboHandler>);
}

}  // namespace
}  // namespace zorui::controls
