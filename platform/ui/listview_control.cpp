// The list view in report style: a header child (SysHeader32) holds the
// columns; rows of cells (item text and sub-items) with item data and a
// selection; column widths set or sized to their contents. A click on a row
// selects it and sends NM_CLICK (a double click NM_DBLCLK) to the parent.
// Rows that do not all fit scroll under the header, with a scroll bar
// beside it; the keys that move the selection keep it in view.
#include <algorithm>

#include "control_paint.h"
#include "control_state.h"
#include "list_scroll.h"

namespace zorui::controls {
namespace {

struct Row {
  std::vector<std::string> cells;
  LPARAM param = 0;
  bool selected = false;
};

struct ListViewState : ControlState {
  HWND header = nullptr;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  ListScroll scroll;
  bool focused = false;
};

// LVS_NOCOLUMNHEADER: the header is there, hidden, and takes no room.
int HeaderHeight(HWND hwnd) { return (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : ListItemHeight(hwnd) + 6; }

int ColumnCount(const ListViewState& s) {
  return s.header ? static_cast<int>(SendMessage(s.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::vector<HeaderColumn> Columns(const ListViewState& s) {
  std::vector<HeaderColumn> out;
  const int n = ColumnCount(s);
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    HDITEM item{HDI_TEXT | HDI_WIDTH | HDI_FORMAT, 0, text, sizeof text, 0};
    SendMessage(s.header, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    out.push_back(HeaderColumn{text, item.cxy, item.fmt});
  }
  return out;
}

bool ValidRow(const ListViewState& s, int index) { return index >= 0 && index < static_cast<int>(s.rows.size()); }

std::string Cell(const Row& r, int sub) {
  return sub >= 0 && sub < static_cast<int>(r.cells.size()) ? r.cells[static_cast<size_t>(sub)] : std::string();
}

void SetCell(Row& r, int sub, const char* text) {
  if (sub < 0) return;
  if (static_cast<int>(r.cells.size()) <= sub) r.cells.resize(static_cast<size_t>(sub) + 1);
  r.cells[static_cast<size_t>(sub)] = text ? text : "";
}

void Select(HWND hwnd, ListViewState& s, int index, bool selected) {
  if (selected && (StyleOf(hwnd) & LVS_SINGLESEL))
    for (Row& r : s.rows) r.selected = false;
  if (index < 0) {
    for (Row& r : s.rows) r.selected = selected;
  } else if (ValidRow(s, index)) {
    s.rows[static_cast<size_t>(index)].selected = selected;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

BOOL SetColumnWidth(HWND hwnd, ListViewState& s, int column, int width) {
  if (column < 0 || column >= ColumnCount(s)) return FALSE;
  constexpr int kMargin = 12;  // the cell's padding on both sides
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int widest = 0;
    for (const Row& r : s.rows) widest = std::max(widest, TextWidth(hwnd, Cell(r, column)));
    if (width == LVSCW_AUTOSIZE_USEHEADER)
      widest = std::max(widest, TextWidth(hwnd, Columns(s)[static_cast<size_t>(column)].text));
    width = widest + kMargin;
  }
  HDITEM item{HDI_WIDTH, width, nullptr, 0, 0};
  SendMessage(s.header, HDM_SETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

int RowCount(const ListViewState& s) { return static_cast<int>(s.rows.size()); }

// The rows that fit wholly under the header.
int Page(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return LinesIn(static_cast<int>(r.bottom - r.top) - HeaderHeight(hwnd), ListItemHeight(hwnd));
}

// The scroll bar runs the client area's height, beside the header.
ScrollBarParts Bar(HWND hwnd, const ListViewState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return ScrollBarLayout(r, RowCount(s), Page(hwnd), s.scroll.top);
}

// After the rows or the size changed: the view within the rows, the header
// clear of the scroll bar.
void Relayout(HWND hwnd, ListViewState& s) {
  s.scroll.top = ClampTop(s.scroll.top, RowCount(s), Page(hwnd));
  RECT r;
  GetClientRect(hwnd, &r);
  const ScrollBarParts bar = Bar(hwnd, s);
  const LONG width = bar.bar.IsRectEmpty() ? r.right - r.left : bar.bar.left - r.left;
  if (!s.header) return;
  RECT now{};
  GetClientRect(s.header, &now);
  if (now.right != width || now.bottom != HeaderHeight(hwnd)) MoveWindow(s.header, 0, 0, width, HeaderHeight(hwnd), TRUE);
}

void ShowRow(HWND hwnd, ListViewState& s, int row) {
  s.scroll.top = TopShowing(s.scroll.top, row, RowCount(s), Page(hwnd));
}

int RowAt(HWND hwnd, const ListViewState& s, LPARAM lParam) {
  const int y = static_cast<SHORT>((lParam >> 16) & 0xFFFF) - HeaderHeight(hwnd);
  return y < 0 ? -1 : s.scroll.top + y / std::max(1, ListItemHeight(hwnd));
}

int FirstSelected(const ListViewState& s) {
  for (int i = 0; i < RowCount(s); ++i)
    if (s.rows[static_cast<size_t>(i)].selected) return i;
  return -1;
}

void NotifyClick(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  NMHDR nm{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&nm));
}

bool UserSelect(HWND hwnd, ListViewState& s, int index, bool doubleClick) {
  if (!ValidRow(s, index) || !IsWindowEnabled(hwnd)) return false;
  for (Row& r : s.rows) r.selected = false;
  s.rows[static_cast<size_t>(index)].selected = true;
  ShowRow(hwnd, s, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyClick(hwnd, doubleClick ? NM_DBLCLK : NM_CLICK);
  return true;
}

// The mouse's scrolling; false for a press that was not on the scroll bar.
bool Scroll(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  return ScrollMessage(hwnd, s.scroll, Bar(hwnd, s), message, wParam, lParam, RowCount(s), Page(hwnd));
}

LRESULT ListViewHandler(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* item = reinterpret_cast<LVITEM*>(lParam);
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case WM_CREATE: {
      RECT r;
      GetClientRect(hwnd, &r);
      const DWORD shown = (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
      s.header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | shown | HDS_BUTTONS, 0, 0, r.right - r.left,
                                HeaderHeight(hwnd), hwnd, nullptr, nullptr, nullptr);
      return s.header ? 0 : -1;
    }
    case WM_SIZE:
    case WM_SETFONT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      if (s.header && message == WM_SETFONT) SendMessage(s.header, WM_SETFONT, wParam, lParam);
      Relayout(hwnd, s);
      return result;
    }
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s.header);
    case LVM_INSERTCOLUMN: {
      const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!column || !s.header) return -1;
      HDITEM h{HDI_TEXT | HDI_WIDTH | HDI_FORMAT, (column->mask & LVCF_WIDTH) ? column->cx : 0,
               (column->mask & LVCF_TEXT) ? column->pszText : nullptr, 0, (column->mask & LVCF_FMT) ? column->fmt : 0};
      const LRESULT at = SendMessage(s.header, HDM_INSERTITEM, wParam, reinterpret_cast<LPARAM>(&h));
      for (Row& r : s.rows)
        if (static_cast<LRESULT>(r.cells.size()) > at) r.cells.insert(r.cells.begin() + at, std::string());
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_GETCOLUMN: {
      auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
      if (!column || index < 0 || index >= ColumnCount(s)) return FALSE;
      const HeaderColumn c = Columns(s)[static_cast<size_t>(index)];
      if (column->mask & LVCF_TEXT)
        CopyOut(c.text, column->pszText, static_cast<size_t>(std::max(0, column->cchTextMax)));
      if (column->mask & LVCF_WIDTH) column->cx = c.width;
      if (column->mask & LVCF_FMT) column->fmt = c.fmt;
      return TRUE;
    }
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, s, index, static_cast<int>(lParam));
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < ColumnCount(s) ? Columns(s)[static_cast<size_t>(index)].width : 0;
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(s.rows.size());
    case LVM_INSERTITEM: {
      if (!item) return -1;
      const int at = std::clamp(item->iItem, 0, static_cast<int>(s.rows.size()));
      Row r;
      if (item->mask & LVIF_TEXT) SetCell(r, 0, item->pszText);
      if (item->mask & LVIF_PARAM) r.param = item->lParam;
      s.rows.insert(s.rows.begin() + at, r);
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEMA: {
      if (!item || !ValidRow(s, item->iItem)) return FALSE;
      Row& r = s.rows[static_cast<size_t>(item->iItem)];
      if (item->mask & LVIF_TEXT) SetCell(r, item->iSubItem, item->pszText);
      if (item->mask & LVIF_PARAM) r.param = item->lParam;
      if ((item->mask & LVIF_STATE) && (item->stateMask & LVIS_SELECTED))
        Select(hwnd, s, item->iItem, (item->state & LVIS_SELECTED) != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETITEMTEXT:
      if (!item || !ValidRow(s, index)) return FALSE;
      SetCell(s.rows[static_cast<size_t>(index)], item->iSubItem, item->pszText);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMTEXT:
      if (!item || !ValidRow(s, index)) return 0;
      return CopyOut(Cell(s.rows[static_cast<size_t>(index)], item->iSubItem), item->pszText,
                     static_cast<size_t>(std::max(0, item->cchTextMax)));
    case LVM_SETITEMSTATE:
      if (!item || (index >= 0 && !ValidRow(s, index))) return FALSE;
      if (item->stateMask & LVIS_SELECTED) Select(hwnd, s, index, (item->state & LVIS_SELECTED) != 0);
      return TRUE;
    case LVM_GETNEXTITEM: {
      for (int i = std::max(0, index + 1); i < static_cast<int>(s.rows.size()); ++i)
        if (!(lParam & LVNI_SELECTED) || s.rows[static_cast<size_t>(i)].selected) return i;
      return -1;
    }
    case LVM_DELETEITEM:
      if (!ValidRow(s, index)) return FALSE;
      s.rows.erase(s.rows.begin() + index);
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_DELETEALLITEMS:
      s.rows.clear();
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !ValidRow(s, index)) return FALSE;
      RECT client;
      GetClientRect(hwnd, &client);
      const ScrollBarParts bar = Bar(hwnd, s);
      const int h = ListItemHeight(hwnd), y = HeaderHeight(hwnd) + (index - s.scroll.top) * h;
      *r = RECT{0, y, bar.bar.IsRectEmpty() ? client.right : bar.bar.left, y + h};
      return TRUE;
    }
    case LVM_GETTOPINDEX: return s.scroll.top;
    case LVM_GETCOUNTPERPAGE: return Page(hwnd);
    case LVM_ENSUREVISIBLE:
      if (!ValidRow(s, index)) return FALSE;
      ShowRow(hwnd, s, index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = s.exStyle;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      InvalidateRect(hwnd, nullptr, TRUE);
      return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
    case LVM_GETSTRINGWIDTH: {
      const char* text = reinterpret_cast<const char*>(lParam);
      return TextWidth(hwnd, text ? text : "");
    }
    case ZOR_WM_USERSELECT: return UserSelect(hwnd, s, index, lParam != 0) ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      if (!Scroll(hwnd, s, message, wParam, lParam))
        UserSelect(hwnd, s, RowAt(hwnd, s, lParam), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL: Scroll(hwnd, s, message, wParam, lParam); return 0;
    case WM_KEYDOWN: {
      if (!IsWindowEnabled(hwnd)) return 0;
      const int at = FirstSelected(s);
      const int next = LineForKey(static_cast<UINT>(wParam), at, RowCount(s), Page(hwnd));
      if (next >= 0 && next != at) UserSelect(hwnd, s, next, false);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      const std::vector<HeaderColumn> columns = Columns(s);
      std::vector<std::vector<std::string>> rows;
      std::vector<bool> selected;
      for (const Row& r : s.rows) {
        rows.push_back(r.cells);
        selected.push_back(r.selected);
      }
      ListViewLook look;
      look.columns = &columns;
      look.rows = &rows;
      look.selected = &selected;
      look.top = s.scroll.top;
      look.headerHeight = HeaderHeight(hwnd);
      look.caret = FirstSelected(s);
      look.fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
      look.focused = s.focused;
      look.bar = Bar(hwnd, s);
      PaintListView(hwnd, look);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterListView() {
  RegisterControlClass(WC_LISTVIEW, ControlProc<ListViewState, ListViewHandler>);
}

}  // namespace
}  // namespace zorui::controls
