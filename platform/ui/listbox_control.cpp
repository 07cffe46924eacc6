// The list box: lines (sorted with LBS_SORT) with item data and one
// selection, scrolled so that the selection shows; with WS_VSCROLL a scroll
// bar shows when the lines do not all fit. The user selects with a click,
// the arrow, page, Home and End keys or the driver's ZOR_WM_USERSELECT (a
// box with more than one selection as ui/controls.h says), and
// scrolls with the bar or the mouse wheel; with LBS_NOTIFY the parent hears
// LBN_SELCHANGE and, for a double click, LBN_DBLCLK.
#include <algorithm>

#include "control_paint.h"
#include "item_list.h"
#include "list_scroll.h"

namespace zorui::controls {
namespace {

struct ListBoxState : ControlState {
  ItemList list;  // list.selection: the selection, or the caret of a box with more than one
  ListScroll scroll;
  bool focused = false;
  int anchor = -1;  // where a Shift run starts
};

int Page(HWND hwnd);

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void Mark(ListBoxState& s, int index, bool on) {
  if (index < 0) {
    for (auto& item : s.list.items) item.selected = on;
  } else if (s.list.Valid(index)) {
    s.list.items[static_cast<size_t>(index)].selected = on;
  }
}

// A user's pick in a box with more than one selection, as the keys held make it.
void MultiPick(ListBoxState& s, int index) {
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (shift && s.list.Valid(s.anchor)) {
    if (!control) Mark(s, -1, false);
    for (int i = std::min(s.anchor, index); i <= std::max(s.anchor, index); ++i) Mark(s, i, true);
  } else if (control) {
    Mark(s, index, !s.list.items[static_cast<size_t>(index)].selected);
    s.anchor = index;
  } else {
    Mark(s, -1, false);
    Mark(s, index, true);
    s.anchor = index;
  }
}

// The messages of the selections of a box with more than one.
bool MultiMessage(HWND hwnd, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const bool multi = Multi(hwnd);
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  auto& items = s.list.items;
  switch (message) {
    case LB_GETSEL:
      *result = !s.list.Valid(index) ? LB_ERR : multi ? (items[static_cast<size_t>(index)].selected ? 1 : 0)
                                                      : (index == s.list.selection ? 1 : 0);
      return true;
    case LB_SETSEL: {
      const int item = static_cast<int>(lParam);
      if (!multi || (item != -1 && !s.list.Valid(item))) {
        *result = LB_ERR;
        return true;
      }
      Mark(s, item, wParam != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    }
    case LB_SELITEMRANGE: {
      if (!multi) {
        *result = LB_ERR;
        return true;
      }
      const int first = static_cast<int>(lParam & 0xFFFF), last = static_cast<int>((lParam >> 16) & 0xFFFF);
      for (int i = std::min(first, last); i <= std::max(first, last); ++i) Mark(s, i, wParam != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    }
    case LB_GETSELCOUNT:
      *result = multi ? std::count_if(items.begin(), items.end(), [](const auto& i) { return i.selected; }) : LB_ERR;
      return true;
    case LB_GETSELITEMS: {
      if (!multi) {
        *result = LB_ERR;
        return true;
      }
      int* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      for (int i = 0; i < s.list.Count() && n < index && out; ++i)
        if (items[static_cast<size_t>(i)].selected) out[n++] = i;
      *result = n;
      return true;
    }
    case LB_SETCARETINDEX:
      if (!s.list.Valid(index)) {
        *result = LB_ERR;
        return true;
      }
      s.list.selection = index;
      s.scroll.top = TopShowing(s.scroll.top, index, s.list.Count(), Page(hwnd));
      InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    case LB_GETCARETINDEX: *result = s.list.selection; return true;
    default: return false;
  }
}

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

int Page(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return LinesIn(static_cast<int>(r.bottom - r.top), ListItemHeight(hwnd));
}

ScrollBarParts Bar(HWND hwnd, const ListBoxState& s) {
  if (!(StyleOf(hwnd) & WS_VSCROLL)) return {};
  RECT r;
  GetClientRect(hwnd, &r);
  return ScrollBarLayout(r, s.list.Count(), Page(hwnd), s.scroll.top);
}

void ScrollToSelection(HWND hwnd, ListBoxState& s) {
  s.scroll.top = TopShowing(s.scroll.top, s.list.selection, s.list.Count(), Page(hwnd));
}

// A user's choice; the notifications last (the parent may destroy the box).
bool UserSelect(HWND hwnd, ListBoxState& s, int index, bool doubleClick) {
  if (!s.list.Valid(index) || !IsWindowEnabled(hwnd)) return false;
  if (Multi(hwnd)) MultiPick(s, index);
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
  return y < 0 ? -1 : s.scroll.top + y / std::max(1, ListItemHeight(hwnd));
}

void OnKey(HWND hwnd, ListBoxState& s, UINT key) {
  const int next = LineForKey(key, s.list.selection, s.list.Count(), Page(hwnd));
  if (next >= 0 && (next != s.list.selection || Multi(hwnd))) UserSelect(hwnd, s, next, false);
}

// The mouse's scrolling; false for a press that was not on the scroll bar.
bool Scroll(HWND hwnd, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  return ScrollMessage(hwnd, s.scroll, Bar(hwnd, s), message, wParam, lParam, s.list.Count(), Page(hwnd));
}

LRESULT ListBoxHandler(HWND hwnd, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  ListOp op;
  if (MapOp(message, op)) {
    const LRESULT result = s.list.Handle(op, wParam, lParam);
    if (op == ListOp::SetCurSel || op == ListOp::SelectString) ScrollToSelection(hwnd, s);
    if (op == ListOp::Reset || op == ListOp::Delete) s.scroll.top = ClampTop(s.scroll.top, s.list.Count(), Page(hwnd));
    if (op != ListOp::Count && op != ListOp::GetCurSel && op != ListOp::GetText && op != ListOp::GetTextLen &&
        op != ListOp::GetItemData)
      InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  }
  if (LRESULT result = 0; MultiMessage(hwnd, s, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_NCCREATE:
      s.list.sorted = (reinterpret_cast<const CREATESTRUCT*>(lParam)->style & LBS_SORT) != 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case ZOR_WM_USERSELECT: return UserSelect(hwnd, s, static_cast<int>(wParam), lParam != 0) ? TRUE : FALSE;
    case LB_GETTOPINDEX: return s.scroll.top;
    case LB_SETTOPINDEX:
      if (!s.list.Valid(static_cast<int>(wParam))) return LB_ERR;
      s.scroll.top = ClampTop(static_cast<int>(wParam), s.list.Count(), Page(hwnd));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT: return ListItemHeight(hwnd);
    case WM_SIZE:
      s.scroll.top = ClampTop(s.scroll.top, s.list.Count(), Page(hwnd));
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      if (!Scroll(hwnd, s, message, wParam, lParam)) UserSelect(hwnd, s, LineAt(hwnd, s, lParam), false);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL: Scroll(hwnd, s, message, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(hwnd) || Scroll(hwnd, s, message, wParam, lParam)) return 0;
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
      std::vector<bool> marked;
      for (const auto& item : s.list.items) marked.push_back(item.selected);
      ListLook look;
      look.texts = &texts;
      if (Multi(hwnd)) look.marked = &marked;
      look.selection = s.list.selection;
      look.top = s.scroll.top;
      look.focused = s.focused;
      look.bar = Bar(hwnd, s);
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
