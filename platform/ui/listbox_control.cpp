// The list box: lines (sorted with LBS_SORT) with item data and one
// selection, scrolled so that the selection shows. The user selects with a
// click, the arrow keys or the driver's ZOR_WM_USERSELECT; with LBS_NOTIFY
// the parent hears LBN_SELCHANGE and, for a double click, LBN_DBLCLK.
#include <algorithm>

#include "control_paint.h"
#include "item_list.h"

namespace zorui::controls {
namespace {

struct ListBoxState : ControlState {
  ItemList list;
  int top = 0;  // the first line shown
  bool focused = false;
};

bool MapOp(UINT message, ListOp& op) {
  switch (message) {
    case LB_ADDSTRING: op = ListOp::Add; return true;
    case LB_INSERTSTRING: op = ListOp::Insert; return true;
    case LB_DELETESTRING: op = ListOp::Delete; return true;
    case LB_RESETCONTENT: op = ListOp::Reset; return true;
    case LB_GETCOUNT: op = ListOp::Count; return true;
    case LB_GETCURSEL: op = ListOp::GetCurSel; return true;
    case LB_SETCURSEL: op = ListOp::SetCurSel; return true;
    case LB_GETTEXT: op = ListOp::GetText; return true;
    case LB_GETTEXTLEN: op = ListOp::GetTextLen; return true;
    case LB_FINDSTRING: op = ListOp::FindString; return true;
    case LB_FINDSTRINGEXACT: op = ListOp::FindStringExact; return true;
    case LB_SELECTSTRING: op = ListOp::SelectString; return true;
    case LB_GETITEMDATA: op = ListOp::GetItemData; return true;
    case LB_SETITEMDATA: op = ListOp::SetItemData; return true;
    default: return false;
  }
}

int VisibleLines(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, ListItemHeight(hwnd)));
}

void ScrollToSelection(HWND hwnd, ListBoxState& s) {
  const int sel = s.list.selection;
  const int lines = VisibleLines(hwnd);
  if (sel >= 0) {
    if (sel < s.top) s.top = sel;
    if (sel >= s.top + lines) s.top = sel - lines + 1;
  }
  s.top = std::clamp(s.top, 0, std::max(0, s.list.Count() - 1));
}

// A user's choice; the notifications last (the parent may destroy the box).
bool UserSelect(HWND hwnd, ListBoxState& s, int index, bool doubleClick) {
  if (!s.list.Valid(index) || !IsWindowEnabled(hwnd)) return false;
  s.list.selection = index;
  ScrollToSelection(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (StyleOf(hwnd) & LBS_NOTIFY) {
    NotifyParent(hwnd, LBN_SELCHANGE);
    if (doubleClick) NotifyParent(hwnd, LBN_DBLCLK);
  }
  return true;
}

int LineAt(HWND hwnd, const ListBoxState& s, LPARAM lParam) {
  const int y = static_cast<SHORT>((lParam >> 16) & 0xFFFF);
  return y < 0 ? -1 : s.top + y / std::max(1, ListItemHeight(hwnd));
}

void OnKey(HWND hwnd, ListBoxState& s, UINT key) {
  const int n = s.list.Count(), at = s.list.selection;
  int next = at;
  switch (key) {
    case VK_UP: next = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: next = at + 1; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    default: return;
  }
  if (next != at && s.list.Valid(next)) UserSelect(hwnd, s, next, false);
}

LRESULT ListBoxHandler(HWND hwnd, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  ListOp op;
  if (MapOp(message, op)) {
    const LRESULT result = s.list.Handle(op, wParam, lParam);
    if (op == ListOp::SetCurSel || op == ListOp::SelectString) ScrollToSelection(hwnd, s);
    if (op == ListOp::Reset) s.top = 0;
    if (op != ListOp::Count && op != ListOp::GetCurSel && op != ListOp::GetText && op != ListOp::GetTextLen &&
        op != ListOp::GetItemData)
      InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  }
  switch (message) {
    case WM_NCCREATE:
      s.list.sorted = (reinterpret_cast<const CREATESTRUCT*>(lParam)->style & LBS_SORT) != 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case ZOR_WM_USERSELECT: return UserSelect(hwnd, s, static_cast<int>(wParam), lParam != 0) ? TRUE : FALSE;
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
      if (!s.list.Valid(static_cast<int>(wParam))) return LB_ERR;
      s.top = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT: return ListItemHeight(hwnd);
    case WM_LBUTTONDOWN:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      UserSelect(hwnd, s, LineAt(hwnd, s, lParam), false);
      return 0;
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(hwnd)) return 0;
      const int line = LineAt(hwnd, s, lParam);
      if (s.list.Valid(line) && (StyleOf(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN:
      if (IsWindowEnabled(hwnd)) OnKey(hwnd, s, static_cast<UINT>(wParam));
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, s.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      std::vector<std::string> texts;
      texts.reserve(s.list.items.size());
      for (const auto& item : s.list.items) texts.push_back(item.text);
      ListLook look;
      look.texts = &texts;
      look.selection = s.list.selection;
      look.top = s.top;
      look.focused = s.focused;
      PaintListBox(hwnd, look);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterListBox() {
  RegisterControlClass(WC_LISTBOX, ControlProc<ListBoxState, ListBoxHandler>);
}

}  // namespace
}  // namespace zorui::controls
