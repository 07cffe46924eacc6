// The list view in report style: a header child (SysHeader32) holds the
// columns; rows of cells (item text and sub-items) with item data and a
// selection; column widths set or sized to their contents. A click on a row
// selects it and sends NM_CLICK (a double click NM_DBLCLK) to the parent; a
// double click on a divider of the header sends the header's
// HDN_DIVIDERDBLCLICK.
// Rows that do not all fit scroll under the header, with a scroll bar
// beside it; the keys that move the selection keep it in view. Columns
// wider than the window scroll sideways, with a bar along the bottom, the
// header moving with them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "control_paint.h"
#include "control_state.h"
#include "list_scroll.h"

namespace zorui::controls {
namespace {

// Turns window messages into changes on one ListViewState per window, with ListViewHandler as the
// entry point and the helpers above it doing the work. Rows live here, while the columns live in
// the header child and are asked for by message whenever they are needed. Most state changes go
// through notifications the parent may answer or use to alter the list, so code looks at the
// window and the row index again after them. A change to the rows, columns, size or font is
// followed by Relayout, which brings the scroll position and the header back in step. Painting
// works from a snapshot of the same state.
struct Row {
  std::vector<std::string> cells;
  LPARAM param = 0;
  bool selected = false;
  bool checked = false;  // LVS_EX_CHECKBOXES
};

// Everything one list remembers between messages. The row numbers in it are plain indices into
// `rows`, with -1 for none, so code that inserts or deletes a row must also call Shift, or they
// would point at a neighbour.
struct ListViewState : ControlState {
  // Created in WM_CREATE and null before that, which is why ColumnCount and Relayout test it. It
  // is the only store of the column texts, widths and formats.
  HWND header = nullptr;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  ListScroll scroll;
  // Follows WM_SETFOCUS and WM_KILLFOCUS. It is false while the in-place editor has the focus, and
  // a press reads it to decide whether the editor may open.
  bool focused = false;
  int caret = -1, mark = -1, anchor = -1;  // the focused row, the selection mark, where a Shift run starts
  // The press of the left button on a row: a drag from it, or a click that opens the editor.
  int pressRow = -1;
  POINT pressAt{};
  // `dragSent` limits a press to one LVN_BEGINDRAG. `editOnRelease` is decided when the button
  // goes down and acted on when it comes up, unless a drag started in between.
  bool dragSent = false, editOnRelease = false;
  // The in-place editor and its row; `ending` while its end is told.
  HWND edit = nullptr;
  int editItem = -1;
  // The edit control's own window procedure, taken when EditLabelProc replaces it. EditLabelProc
  // hands on to it whatever it does not treat itself.
  WNDPROC editProc = nullptr;
  bool ending = false;
};

constexpr int kDragDistance = 4;  // pixels the mouse moves with the button held before a drag begins
constexpr UINT kF2 = 0x71;

// LVS_NOCOLUMNHEADER: the header is there, hidden, and takes no room.
int HeaderHeight(HWND hwnd) { return (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : ListItemHeight(hwnd) + 6; }

int ColumnCount(const ListViewState& s) {
  return s.header ? static_cast<int>(SendMessage(s.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Reads the columns afresh from the header, one message per column, so the result is a copy:
// changing it does not change the header. Each text is read through a 256-byte buffer.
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

// A row holds only the cells that were set, so a column past its end, or a negative one, reads as
// an empty string and callers need no check of their own.
std::string Cell(const Row& r, int sub) {
  return sub >= 0 && sub < static_cast<int>(r.cells.size()) ? r.cells[static_cast<size_t>(sub)] : std::string();
}

// Grows the row as needed: setting sub-item 3 in a row with one cell gives four cells, with 1 and
// 2 empty. A negative column is ignored and a null text is stored as empty.
void SetCell(Row& r, int sub, const char* text) {
  if (sub < 0) return;
  if (static_cast<int>(r.cells.size()) <= sub) r.cells.resize(static_cast<size_t>(sub) + 1);
  r.cells[static_cast<size_t>(sub)] = text ? text : "";
}

// Builds the LVIS_ bits from the row's flags and the caret, which belongs to the list and not the
// row. The index must be valid, as it is not checked here. With check boxes on, image 2 means
// checked and 1 unchecked, so a row that is selected, focused and checked gives 0x2000 | 0x2 | 0x1
// = 0x2003. Without them the image part is 0.
UINT StateBits(const ListViewState& s, int index) {
  const Row& r = s.rows[static_cast<size_t>(index)];
  const UINT image = (s.exStyle & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(r.checked ? 2 : 1) : 0;
  return (r.selected ? LVIS_SELECTED : 0) | (index == s.caret ? LVIS_FOCUSED : 0) | image;
}

LRESULT NotifyRow(HWND hwnd, UINT code, int index, UINT newState, UINT oldState, LPARAM param, POINT at = {}) {
  HWND parent = GetParent(hwnd);
  // With no parent the answer is 0, which SetRowSelected and SetRowChecked read as consent to the
  // change.
  if (!parent) return 0;
  NMLISTVIEW nm{};
  nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.iItem = index;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  // A drag changes no state, so its notice carries no LVIF_STATE, unlike the changing and changed
  // notices.
  nm.uChanged = code == LVN_BEGINDRAG ? 0 : LVIF_STATE;
  nm.ptAction = at;
  nm.lParam = param;
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&nm));
}

// One row's selection, told to the parent before and after; false when the
// parent kept the old state (or the row went meanwhile).
bool SetRowSelected(HWND hwnd, ListViewState& s, int index, bool on) {
  if (!ValidRow(s, index)) return false;
  // A row already in the wanted state counts as success and sends nothing, so the parent hears
  // only of real changes.
  if (s.rows[static_cast<size_t>(index)].selected == on) return true;
  const UINT before = StateBits(s, index);
  const UINT after = on ? (before | LVIS_SELECTED) : (before & ~LVIS_SELECTED);
  // Copied before the first notice, since the parent may remove or change the row while it handles
  // that notice and both notices must carry the same item data.
  const LPARAM param = s.rows[static_cast<size_t>(index)].param;
  if (NotifyRow(hwnd, LVN_ITEMCHANGING, index, after, before, param) != 0) return false;
  // The handler in the parent may have destroyed the list or deleted rows. The window is tested
  // first, so that the state is not touched once the window has gone.
  if (!IsWindow(hwnd) || !ValidRow(s, index)) return false;
  s.rows[static_cast<size_t>(index)].selected = on;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyRow(hwnd, LVN_ITEMCHANGED, index, after, before, param);
  return true;
}

// One row's check box, told to the parent before and after as its state
// image; false when the parent kept the old state.
bool SetRowChecked(HWND hwnd, ListViewState& s, int index, bool on) {
  if (!ValidRow(s, index)) return false;
  if (s.rows[static_cast<size_t>(index)].checked == on) return true;
  const UINT before = StateBits(s, index);
  // The old image is cleared before the new one goes in. Merging them would turn images 1 and 2
  // into 3, which stands for neither state.
  const UINT after = (before & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
  const LPARAM param = s.rows[static_cast<size_t>(index)].param;
  if (NotifyRow(hwnd, LVN_ITEMCHANGING, index, after, before, param) != 0) return false;
  if (!IsWindow(hwnd) || !ValidRow(s, index)) return false;
  s.rows[static_cast<size_t>(index)].checked = on;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyRow(hwnd, LVN_ITEMCHANGED, index, after, before, param);
  return true;
}

// Every row but `keep` loses its selection (the rows may change under the
// notifications: each is looked at afresh).
void DeselectOthers(HWND hwnd, ListViewState& s, int keep) {
  // The size and the window are tested on every pass because SetRowSelected notifies the parent,
  // which may shorten the list or destroy it during the loop.
  for (int i = 0; i < static_cast<int>(s.rows.size()) && IsWindow(hwnd); ++i)
    if (i != keep) SetRowSelected(hwnd, s, i, false);
}

void Select(HWND hwnd, ListViewState& s, int index, bool selected) {
  // A negative index stands for all rows, as LVM_SETITEMSTATE passes it on.
  if (index < 0) {
    for (int i = 0; i < static_cast<int>(s.rows.size()) && IsWindow(hwnd); ++i)
      if (selected && (StyleOf(hwnd) & LVS_SINGLESEL) && i > 0) break;
      else SetRowSelected(hwnd, s, i, selected);
    return;
  }
  // The other rows are let go first, so in a single-selection list the parent is told of the old
  // row losing its selection before the new one gains it.
  if (selected && (StyleOf(hwnd) & LVS_SINGLESEL)) DeselectOthers(hwnd, s, index);
  SetRowSelected(hwnd, s, index, selected);
}

void Relayout(HWND hwnd, ListViewState& s);

BOOL SetColumnWidth(HWND hwnd, ListViewState& s, int column, int width) {
  if (column < 0 || column >= ColumnCount(s)) return FALSE;
  constexpr int kMargin = 12;  // the cell's padding on both sides
  // Both autosize values are negative markers, not widths. The widest cell is measured over all
  // rows, not just those in view, and the header text counts only for LVSCW_AUTOSIZE_USEHEADER.
  // With a widest text of 80 pixels the column becomes 80 + 12 = 92. Any other value is handed to
  // the header as it came.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int widest = 0;
    for (const Row& r : s.rows) widest = std::max(widest, TextWidth(hwnd, Cell(r, column)));
    if (width == LVSCW_AUTOSIZE_USEHEADER)
      widest = std::max(widest, TextWidth(hwnd, Columns(s)[static_cast<size_t>(column)].text));
    width = widest + kMargin;
  }
  HDITEM item{HDI_WIDTH, width, nullptr, 0, 0};
  SendMessage(s.header, HDM_SETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  // A new width may add or remove the bottom bar, which in turn changes how many rows fit, so the
  // scroll position and the header have to be worked out again.
  Relayout(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

int RowCount(const ListViewState& s) { return static_cast<int>(s.rows.size()); }

// A negative width counts as 0, here as in DividerAt, so the total agrees with the positions the
// dividers are looked for at.
int ColumnsWidth(const ListViewState& s) {
  int width = 0;
  for (const HeaderColumn& c : Columns(s)) width += std::max(0, c.width);
  return width;
}

// Where the rows show and the bars beside them: one at the right when the
// rows do not all fit under the header, one along the bottom when the
// columns are wider than the rows' area; each may take the room the other
// then misses.
struct Areas {
  CRect rows;  // the header and the rows
  int page = 1;  // the rows that fit wholly under the header
  int width = 0;  // of all the columns
  ScrollBarParts bar, side;
};
// Works the geometry out anew from the client size, the rows and the header, and keeps nothing, so
// painting, hit testing and scrolling agree as long as they all ask here. It reads the scroll
// position but does not correct it; Relayout does that.
Areas Layout(HWND hwnd, const ListViewState& s) {
  RECT c{};
  GetClientRect(hwnd, &c);
  const int header = HeaderHeight(hwnd), line = ListItemHeight(hwnd);
  Areas a;
  a.width = ColumnsWidth(s);
  const int w = static_cast<int>(c.right), h = static_cast<int>(c.bottom);
  bool vert = RowCount(s) > LinesIn(h - header, line);
  // The width is compared with what the right bar leaves. If a bar took 10 pixels, columns of 195
  // would fit a window of 200 while the rows fit, but with the right bar only 190 remain and the
  // bottom bar appears too.
  bool horz = a.width > w - (vert ? kScrollBarWidth : 0);
  // The bottom bar takes height in turn: five rows that just fitted may have room for only four,
  // so the right bar is decided a second time.
  if (horz && !vert) vert = RowCount(s) > LinesIn(h - kScrollBarWidth - header, line);
  if (vert && !horz) horz = a.width > w - kScrollBarWidth;
  // Clamped at 0, so a window smaller than its bars gives an empty area and not a negative one.
  a.rows = CRect(0, 0, std::max(0, w - (vert ? kScrollBarWidth : 0)), std::max(0, h - (horz ? kScrollBarWidth : 0)));
  a.page = LinesIn(a.rows.Height() - header, line);
  // The bar at the right runs the rows' height, beside the header.
  a.bar = ScrollBarLayout(RECT{0, 0, w, a.rows.bottom}, RowCount(s), a.page, s.scroll.top);
  // Without a bottom bar `side` stays as default-constructed.
  if (horz) a.side = SideBarLayout(RECT{0, a.rows.bottom, a.rows.right, h}, a.width, a.rows.Width(), s.scroll.left);
  return a;
}

int Page(HWND hwnd, const ListViewState& s) { return Layout(hwnd, s).page; }

// After the rows, the columns or the size changed: the view within the rows
// and the columns, the header over the rows' area, moved with the columns.
void Relayout(HWND hwnd, ListViewState& s) {
  const Areas a = Layout(hwnd, s);
  // Deleting rows or enlarging the window can leave the old position past the end, so both
  // positions are brought back into range before the header is placed by `left`.
  s.scroll.top = ClampTop(s.scroll.top, RowCount(s), a.page);
  s.scroll.left = ClampLeft(s.scroll.left, a.width, a.rows.Width());
  if (!s.header) return;
  // The header starts `left` pixels outside the window and is that much wider, so its right edge
  // meets that of the rows. With rows 300 wide and a scroll of 50 it is placed at -50 with a width
  // of 350, ending at 300.
  const LONG width = a.rows.Width() + s.scroll.left;
  RECT now{};
  GetWindowRect(s.header, &now);
  POINT at{now.left, now.top};
  ScreenToClient(hwnd, &at);
  // The header is moved only when its place or size really differs, which spares a repaint on
  // calls that change nothing.
  if (now.right - now.left != width || now.bottom - now.top != HeaderHeight(hwnd) || at.x != -s.scroll.left)
    MoveWindow(s.header, -s.scroll.left, 0, width, HeaderHeight(hwnd), TRUE);
}

// Changes only the scroll position; the caller has to invalidate the window for the move to be
// seen.
void ShowRow(HWND hwnd, ListViewState& s, int row) {
  s.scroll.top = TopShowing(s.scroll.top, row, RowCount(s), Page(hwnd, s));
}

int RowAt(HWND hwnd, const ListViewState& s, LPARAM lParam) {
  // The cast to SHORT keeps the sign, as mouse coordinates can be negative. With a header of 26,
  // lines of 20 and top row 5, a click at y = 70 gives 44 / 20 = 2, so row 7. The result may lie
  // past the last row, so callers check it with ValidRow; -1 means the header band.
  const int y = static_cast<SHORT>((lParam >> 16) & 0xFFFF) - HeaderHeight(hwnd);
  return y < 0 ? -1 : s.scroll.top + y / std::max(1, ListItemHeight(hwnd));
}

int FirstSelected(const ListViewState& s) {
  for (int i = 0; i < RowCount(s); ++i)
    if (s.rows[static_cast<size_t>(i)].selected) return i;
  return -1;
}

// The column whose right edge (the divider after it) lies within reach of
// `x` along the columns, the nearest first; -1 when none does.
int DividerAt(const ListViewState& s, int x) {
  constexpr int kReach = 3;  // pixels either side of the divider that still hit it
  // Starting one past the reach lets a distance of 3 hit and 4 miss. With columns of 100 and 50
  // the dividers are at 100 and 150, so x = 102 gives column 0 and x = 148 column 1. The
  // comparison is strict, so at equal distance the earlier column wins, for instance over a
  // following one of zero width.
  int edge = 0, best = -1, bestDistance = kReach + 1;
  const std::vector<HeaderColumn> columns = Columns(s);
  for (size_t i = 0; i < columns.size(); ++i) {
    edge += std::max(0, columns[i].width);
    if (std::abs(x - edge) < bestDistance) {
      bestDistance = std::abs(x - edge);
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The header's notice, which reaches the list's parent as the header's own.
void NotifyDivider(HWND hwnd, const ListViewState& s, int column) {
  HWND parent = GetParent(hwnd);
  if (!parent || !s.header) return;
  // Sender and id are the header's and not the list's, so the parent can tell this notice from the
  // list's own.
  const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(s.header));
  NMHEADER nm{NMHDR{s.header, id, HDN_DIVIDERDBLCLICK}, column, 0, nullptr};
  SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
}

void NotifyClick(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  NMHDR nm{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&nm));
}

// The one path for choosing a row as a user does, shared by the mouse, the keys and
// ZOR_WM_USERSELECT. It answers false, changing nothing, for a disabled list or an index that is
// no row, so a click below the last row keeps the selection.
bool UserSelect(HWND hwnd, ListViewState& s, int index, bool doubleClick) {
  if (!ValidRow(s, index) || !IsWindowEnabled(hwnd)) return false;
  const bool multi = !(StyleOf(hwnd) & LVS_SINGLESEL);
  const bool control = multi && (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = multi && (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  s.caret = index;
  s.mark = index;
  // The anchor stays put during Shift runs, so each run starts at the same row. With the anchor at
  // 2, Shift on 5 selects 2 to 5 and then Shift on 3 leaves 2 to 3. Holding Control as well keeps
  // the rows outside the run. Without a valid anchor the press is treated as one without Shift,
  // which sets the anchor.
  if (shift && ValidRow(s, s.anchor)) {
    const int low = std::min(s.anchor, index), high = std::max(s.anchor, index);
    for (int i = 0; i < static_cast<int>(s.rows.size()) && IsWindow(hwnd); ++i)
      if (i >= low && i <= high)
        SetRowSelected(hwnd, s, i, true);
      else if (!control)
        SetRowSelected(hwnd, s, i, false);
  } else if (control) {
    SetRowSelected(hwnd, s, index, !s.rows[static_cast<size_t>(index)].selected);
    s.anchor = index;
  } else {
    DeselectOthers(hwnd, s, index);
    SetRowSelected(hwnd, s, index, true);
    s.anchor = index;
  }
  // The selection notices may have destroyed the window; the press still counts as handled.
  if (!IsWindow(hwnd)) return true;
  if (ValidRow(s, index)) ShowRow(hwnd, s, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyClick(hwnd, doubleClick ? NM_DBLCLK : NM_CLICK);
  return true;
}

// The editor's rectangle: the row's first column.
RECT LabelRect(HWND hwnd, const ListViewState& s, int index) {
  const int h = ListItemHeight(hwnd), y = HeaderHeight(hwnd) + (index - s.scroll.top) * h;
  const std::vector<HeaderColumn> columns = Columns(s);
  RECT client;
  GetClientRect(hwnd, &client);
  // With no columns the label takes the whole client width.
  const int width = columns.empty() ? client.right : columns[0].width;
  // One pixel is added above and below the row to make room for the editor's border. A narrow
  // column still gets 20 pixels, and the scroll moves both edges: a width of 100 scrolled by 30
  // gives -30 to 70.
  return RECT{-s.scroll.left, y - 1, std::max(width, 20) - s.scroll.left, y + h + 1};
}

LRESULT NotifyLabel(HWND hwnd, UINT code, int index, const ListViewState& s, char* text) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  NMLVDISPINFO info{};
  info.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = index;
  info.item.pszText = text;
  // The count includes the terminating zero. A null text, with count 0, is how EndEdit tells the
  // parent that the edit was cancelled.
  info.item.cchTextMax = text ? static_cast<int>(std::strlen(text)) + 1 : 0;
  // The row may have gone by the time the edit ends; the notice is still sent, with state and item
  // data left at 0.
  if (ValidRow(s, index)) {
    info.item.state = StateBits(s, index);
    info.item.lParam = s.rows[static_cast<size_t>(index)].param;
  }
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&info));
}

// Ends the in-place edit: the parent hears of it with the editor still
// there (it may read and change the editor's text), then the editor goes.
void EndEdit(HWND hwnd, ListViewState& s, bool cancel) {
  // While the parent handles the notice it may move the focus or ask to cancel, and both come back
  // here. `ending` stops that second call, so the end is told once.
  if (!s.edit || s.ending) return;
  s.ending = true;
  const HWND edit = s.edit;
  const int item = s.editItem;
  std::string text = ZorGetWindowText(edit);
  const LRESULT take = NotifyLabel(hwnd, LVN_ENDLABELEDIT, item, s, cancel ? nullptr : text.data());
  // The text goes into the row only if the edit was not cancelled and the parent answered nonzero.
  // With no parent the answer is 0 and the old label stays.
  if (IsWindow(hwnd) && !cancel && take && ValidRow(s, item)) {
    SetCell(s.rows[static_cast<size_t>(item)], 0, text.c_str());
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // Cleared before the focus moves and the editor is destroyed. Both can send WM_KILLFOCUS to the
  // editor, and EditLabelProc then no longer sees it as the current one, so no second end is
  // started.
  s.edit = nullptr;
  s.editItem = -1;
  s.ending = false;
  if (IsWindow(edit)) {
    // The focus returns to the list only if the editor still has it; when the user has gone to
    // another window, it is not pulled back.
    if (GetFocus() == edit && IsWindow(hwnd)) SetFocus(hwnd);
    DestroyWindow(edit);
  }
}

LRESULT EditLabelProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND list = GetParent(edit);
  auto s = StateOf<ListViewState>(list);
  const WNDPROC base = s && s->editProc ? s->editProc : DefWindowProc;
  // An editor not yet recorded, or already let go by EndEdit, behaves as a plain edit control.
  if (!s || s->edit != edit) return CallWindowProc(base, edit, message, wParam, lParam);
  switch (message) {
    // In a dialog, Enter and Escape would otherwise be taken for the default and cancel buttons
    // before the editor saw them.
    case WM_GETDLGCODE: return CallWindowProc(base, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndEdit(list, *s, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters belonging to Enter and Escape, whose key presses are dealt with above;
      // neither is text for the label.
      if (wParam == '\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit control deals with the loss of focus first, because EndEdit destroys its window.
      // Leaving the editor keeps the text, as Enter does.
      const LRESULT result = CallWindowProc(base, edit, message, wParam, lParam);
      EndEdit(list, *s, false);
      return result;
    }
    default: break;
  }
  return CallWindowProc(base, edit, message, wParam, lParam);
}

HWND EditLabel(HWND hwnd, ListViewState& s, int index) {
  if (s.ending) return nullptr;
  if (s.edit) EndEdit(hwnd, s, false);
  // Ending the earlier edit notifies the parent, which may have changed the rows, so the index is
  // checked only now.
  if (!ValidRow(s, index) || !IsWindow(hwnd)) return nullptr;
  SetFocus(hwnd);
  ShowRow(hwnd, s, index);
  std::string label = Cell(s.rows[static_cast<size_t>(index)], 0);
  // A nonzero answer to LVN_BEGINLABELEDIT forbids the edit. The window and the row are checked
  // again as the parent may have removed either.
  if (NotifyLabel(hwnd, LVN_BEGINLABELEDIT, index, s, label.data()) != 0 || !IsWindow(hwnd) || !ValidRow(s, index))
    return nullptr;
  const RECT r = LabelRect(hwnd, s, index);
  // The label is read again from the row, as the parent may have set another text during the
  // notice.
  const HWND edit = CreateWindowEx(0, WC_EDIT, Cell(s.rows[static_cast<size_t>(index)], 0).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, hwnd, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessage(edit, WM_SETFONT, SendMessage(hwnd, WM_GETFONT, 0, 0), FALSE);
  s.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditLabelProc)));
  // Recorded before the focus moves to the editor, so that EditLabelProc treats its keys and a
  // loss of focus from the start.
  s.edit = edit;
  s.editItem = index;
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  return edit;
}

// Sorts by the comparison of the rows' item data, reading them (and letting
// the comparison read the list) as they were before the sort.
BOOL SortRows(HWND hwnd, ListViewState& s, PFNLVCOMPARE compare, LPARAM data) {
  if (!compare) return FALSE;
  // Row numbers are sorted, not the rows themselves, so `s.rows` keeps its order while the
  // comparison runs. Rows the comparison finds equal keep their order. Whole rows are moved
  // afterwards, so the cells, selection and check mark travel with their item data.
  std::vector<size_t> order(s.rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::vector<Row> before = s.rows;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return compare(before[a].param, before[b].param, data) < 0; });
  if (before.size() != s.rows.size()) return FALSE;  // the comparison changed the rows
  std::vector<Row> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(before[i]);
  s.rows = std::move(sorted);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

int FindRow(const ListViewState& s, int startAfter, const LVFINDINFO* find) {
  if (!find) return -1;
  // The search starts after the given row, so -1 starts at row 0 and passing the last hit finds
  // the next one. It does not wrap round to the top.
  for (int i = std::max(0, startAfter + 1); i < RowCount(s); ++i) {
    const Row& r = s.rows[static_cast<size_t>(i)];
    // Item data takes precedence: with LVFI_PARAM set, the text flags are not looked at. Text is
    // compared with the first column only, without regard to case.
    if (find->flags & LVFI_PARAM) {
      if (r.param == find->lParam) return i;
    } else if (find->flags & (LVFI_STRING | LVFI_PARTIAL)) {
      const std::string label = Cell(r, 0), text = find->psz ? find->psz : "";
      if ((find->flags & LVFI_PARTIAL) ? StartsWithNoCase(label, text) : CompareNoCase(label, text) == 0) return i;
    }
  }
  return -1;
}

// After a row was inserted at `at` (+1) or deleted there (-1): the rows
// the list remembers follow.
void Shift(ListViewState& s, int at, int by) {
  for (int* i : {&s.caret, &s.mark, &s.anchor, &s.pressRow, &s.editItem}) {
    if (*i < 0) continue;
    // Deleting row 3 turns a remembered 3 into -1 and 5 into 4, and leaves 2 alone. Inserting at 3
    // turns 3 into 4, since the old row 3 has moved down.
    if (by < 0 && *i == at)
      *i = -1;
    else if (*i >= at)
      *i += by;
  }
}

// The mouse's scrolling; false for a press that was not on a scroll bar.
bool Scroll(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const Areas a = Layout(hwnd, s);
  const int left = s.scroll.left;
  // The bottom bar is offered the message first and the right bar gets what it did not take.
  if (SideScrollMessage(hwnd, s.scroll, a.side, message, lParam, a.width, a.rows.Width())) {
    if (s.scroll.left != left) Relayout(hwnd, s);  // the header moves with the columns
    return true;
  }
  return ScrollMessage(hwnd, s.scroll, a.bar, message, wParam, lParam, RowCount(s), a.page);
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
      // Answering -1 to WM_CREATE makes the creation of the list fail, so a list does not live on
      // without its header.
      return s.header ? 0 : -1;
    }
    case WM_SIZE:
    case WM_SETFONT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      // The header must have its new font, and its height follows ListItemHeight, so the font is
      // passed on before Relayout sizes it.
      if (s.header && message == WM_SETFONT) SendMessage(s.header, WM_SETFONT, wParam, lParam);
      Relayout(hwnd, s);
      return result;
    }
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s.header);
    case LVM_INSERTCOLUMN: {
      const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!column || !s.header) return -1;
      // Fields the mask does not name get defaults: width 0, no text and format 0.
      HDITEM h{HDI_TEXT | HDI_WIDTH | HDI_FORMAT, (column->mask & LVCF_WIDTH) ? column->cx : 0,
               (column->mask & LVCF_TEXT) ? column->pszText : nullptr, 0, (column->mask & LVCF_FMT) ? column->fmt : 0};
      const LRESULT at = SendMessage(s.header, HDM_INSERTITEM, wParam, reinterpret_cast<LPARAM>(&h));
      for (Row& r : s.rows)
        if (static_cast<LRESULT>(r.cells.size()) > at) r.cells.insert(r.cells.begin() + at, std::string());
      Relayout(hwnd, s);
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
      // A position past the end appends and a negative one inserts at the top. The position really
      // used is returned.
      const int at = std::clamp(item->iItem, 0, static_cast<int>(s.rows.size()));
      Row r;
      if (item->mask & LVIF_TEXT) SetCell(r, 0, item->pszText);
      if (item->mask & LVIF_PARAM) r.param = item->lParam;
      s.rows.insert(s.rows.begin() + at, r);
      // Must follow the insertion directly, so the caret, marks, press and edited row still mean
      // the same rows.
      Shift(s, at, +1);
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEMA: {
      if (!item || !ValidRow(s, item->iItem)) return FALSE;
      Row& r = s.rows[static_cast<size_t>(item->iItem)];
      if (item->mask & LVIF_TEXT) SetCell(r, item->iSubItem, item->pszText);
      if (item->mask & LVIF_PARAM) r.param = item->lParam;
      // Comes last because Select notifies the parent, which may change the rows and so leave `r`
      // pointing at nothing; it is not used after this.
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
      // A negative index is let through for the selection of all rows; the focus and check box
      // parts below ask for a single row.
      if (!item || (index >= 0 && !ValidRow(s, index))) return FALSE;
      // Taking the focus from a row that does not have it changes nothing; only the caret's own
      // row can clear it.
      if ((item->stateMask & LVIS_FOCUSED) && index >= 0)
        s.caret = (item->state & LVIS_FOCUSED) ? index : (s.caret == index ? -1 : s.caret);
      if (item->stateMask & LVIS_SELECTED) Select(hwnd, s, index, (item->state & LVIS_SELECTED) != 0);
      if ((item->stateMask & LVIS_STATEIMAGEMASK) && index >= 0 && IsWindow(hwnd))
        SetRowChecked(hwnd, s, index, (item->state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
      return TRUE;
    case LVM_GETITEMSTATE:
      return ValidRow(s, index) ? static_cast<LRESULT>(StateBits(s, index) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETITEMA: {
      if (!item || !ValidRow(s, item->iItem)) return FALSE;
      const Row& r = s.rows[static_cast<size_t>(item->iItem)];
      if (item->mask & LVIF_TEXT)
        CopyOut(Cell(r, item->iSubItem), item->pszText, static_cast<size_t>(std::max(0, item->cchTextMax)));
      if (item->mask & LVIF_STATE) item->state = StateBits(s, item->iItem) & item->stateMask;
      if (item->mask & LVIF_PARAM) item->lParam = r.param;
      return TRUE;
    }
    case LVM_GETNEXTITEM: {
      // The focused row is returned only if it lies after `index`. With the caret at 4, starting
      // from -1 gives 4 and starting from 4 gives -1.
      if (lParam & LVNI_FOCUSED) return s.caret > index ? s.caret : -1;
      for (int i = std::max(0, index + 1); i < static_cast<int>(s.rows.size()); ++i)
        if (!(lParam & LVNI_SELECTED) || s.rows[static_cast<size_t>(i)].selected) return i;
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.rows.begin(), s.rows.end(), [](const Row& r) { return r.selected; });
    case LVM_GETSELECTIONMARK: return s.mark;
    case LVM_SETSELECTIONMARK: {
      const int before = s.mark;
      s.mark = ValidRow(s, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return before;
    }
    case LVM_FINDITEM: return FindRow(s, index, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_SORTITEMS: return SortRows(hwnd, s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_EDITLABEL:
      // A negative index cancels an edit in progress instead of starting one.
      if (index < 0) {
        EndEdit(hwnd, s, true);
        return 0;
      }
      return reinterpret_cast<LRESULT>(EditLabel(hwnd, s, index));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s.edit);
    case LVM_CANCELEDITLABEL: EndEdit(hwnd, s, true); return 0;
    case LVM_DELETEITEM:
      if (!ValidRow(s, index)) return FALSE;
      if (s.edit && !s.ending && index == s.editItem) EndEdit(hwnd, s, true);
      s.rows.erase(s.rows.begin() + index);
      Shift(s, index, -1);
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_DELETEALLITEMS:
      if (s.edit && !s.ending) EndEdit(hwnd, s, true);
      s.rows.clear();
      // No row is left for these to name, and a later insertion would otherwise bring old numbers
      // back to life.
      s.caret = s.mark = s.anchor = s.pressRow = s.editItem = -1;
      Relayout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !ValidRow(s, index)) return FALSE;
      RECT client;
      GetClientRect(hwnd, &client);
      const Areas areas = Layout(hwnd, s);
      // Counted from the top row in view, so rows scrolled away above get a smaller y than the
      // header's lower edge. With a header of 26, lines of 20 and top row 5, row 7 runs from 66 to
      // 86.
      const int h = ListItemHeight(hwnd), y = HeaderHeight(hwnd) + (index - s.scroll.top) * h;
      *r = RECT{0, y, areas.rows.right, y + h};
      return TRUE;
    }
    case LVM_GETTOPINDEX: return s.scroll.top;
    case LVM_GETCOUNTPERPAGE: return Page(hwnd, s);
    case LVM_ENSUREVISIBLE:
      if (!ValidRow(s, index)) return FALSE;
      ShowRow(hwnd, s, index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = s.exStyle;
      // A mask of 0 means every bit is replaced. Otherwise only the masked bits change: style 0x24
      // with mask 0x4 and value 0 becomes 0x20.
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
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(hwnd)) return 0;
      // Read before EndEdit and SetFocus, since both can give the list the focus. A press that
      // only brings the focus here, or ends an edit, must not open the editor.
      const bool hadFocus = s.focused;
      if (s.edit) EndEdit(hwnd, s, false);
      SetFocus(hwnd);
      s.pressRow = -1;
      s.editOnRelease = false;
      // The scroll bars come before the rows, so a press on one neither selects a row nor starts a
      // drag.
      if (Scroll(hwnd, s, message, wParam, lParam)) return 0;
      const int row = RowAt(hwnd, s, lParam);
      const int x = static_cast<SHORT>(lParam & 0xFFFF) + s.scroll.left;  // along the columns
      // The header lets the mouse through to the list: its band is the header's.
      if (static_cast<SHORT>((lParam >> 16) & 0xFFFF) < HeaderHeight(hwnd)) {
        if (message == WM_LBUTTONDBLCLK)
          if (const int column = DividerAt(s, x); column >= 0) NotifyDivider(hwnd, s, column);
        return 0;
      }
      const std::vector<HeaderColumn> columns = Columns(s);
      // A click on the label of the one selected row, the list already focused, opens the editor as it is let go.
      const bool onLabel = ValidRow(s, row) && (columns.empty() || x < columns[0].width);
      // The box is tested before the selection, so ticking a row leaves the selection as it was.
      // As `x` runs along the columns, the box scrolls away with the first one.
      if ((s.exStyle & LVS_EX_CHECKBOXES) && ValidRow(s, row) && x < kListCheckWidth && message == WM_LBUTTONDOWN) {
        SetRowChecked(hwnd, s, row, !s.rows[static_cast<size_t>(row)].checked);
        return 0;
      }
      // Asked before UserSelect, which would itself make the row the only selected one and let the
      // first click open the editor.
      const bool wasAlone = ValidRow(s, row) && s.rows[static_cast<size_t>(row)].selected &&
                            std::count_if(s.rows.begin(), s.rows.end(), [](const Row& r) { return r.selected; }) == 1;
      UserSelect(hwnd, s, row, message == WM_LBUTTONDBLCLK);
      if (!IsWindow(hwnd) || !ValidRow(s, row)) return 0;
      // Set only after the selection notices, once the row is known to exist still; a press that
      // fails this starts neither a drag nor an edit.
      s.pressRow = row;
      s.pressAt = POINT{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      s.dragSent = false;
      s.editOnRelease = message == WM_LBUTTONDOWN && (StyleOf(hwnd) & LVS_EDITLABELS) && hadFocus && onLabel && wasAlone;
      return 0;
    }
    case WM_MOUSEMOVE: {
      // While a scroll thumb is being dragged, the movement belongs to it and cannot begin a row
      // drag.
      if (s.scroll.gesture.Dragging() || s.scroll.side.Dragging()) {
        Scroll(hwnd, s, message, wParam, lParam);
        return 0;
      }
      const POINT at{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      // Either direction is enough by itself. From a press at (50, 40), moving to (53, 42) does
      // nothing and moving to (54, 40) begins the drag.
      if ((wParam & MK_LBUTTON) && ValidRow(s, s.pressRow) && !s.dragSent &&
          (std::abs(at.x - s.pressAt.x) >= kDragDistance || std::abs(at.y - s.pressAt.y) >= kDragDistance)) {
        s.dragSent = true;
        s.editOnRelease = false;
        // The press is used up before the parent is told, so letting go of the button later finds
        // no row to edit. The parent gets the point of the press, not the present one.
        const int row = std::exchange(s.pressRow, -1);
        NotifyRow(hwnd, LVN_BEGINDRAG, row, 0, 0, s.rows[static_cast<size_t>(row)].param, s.pressAt);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      // Gives the scroll bars the release first, so a thumb drag can end. Its answer is not
      // needed, as a press on a bar left no row to act on.
      Scroll(hwnd, s, message, wParam, lParam);
      const int row = std::exchange(s.pressRow, -1);
      if (std::exchange(s.editOnRelease, false) && ValidRow(s, row)) EditLabel(hwnd, s, row);
      return 0;
    }
    case WM_MOUSEWHEEL: Scroll(hwnd, s, message, wParam, lParam); return 0;
    case WM_DESTROY:
      // With this cleared, EditLabelProc no longer takes the editor as current, so its own
      // destruction does not send LVN_ENDLABELEDIT from a list that is going away.
      s.edit = nullptr;  // goes with the list, untold
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
      if (!IsWindowEnabled(hwnd)) return 0;
      if (wParam == kF2 && (StyleOf(hwnd) & LVS_EDITLABELS)) {
        if (ValidRow(s, s.caret)) EditLabel(hwnd, s, s.caret);
        return 0;
      }
      // Keys start from the caret, or from the first selected row when there is none; -1 if there
      // is neither. Painting picks the caret it shows by the same rule.
      const int at = ValidRow(s, s.caret) ? s.caret : FirstSelected(s);
      if (wParam == VK_SPACE && (s.exStyle & LVS_EX_CHECKBOXES)) {
        if (ValidRow(s, at)) SetRowChecked(hwnd, s, at, !s.rows[static_cast<size_t>(at)].checked);
        return 0;
      }
      const int next = LineForKey(static_cast<UINT>(wParam), at, RowCount(s), Page(hwnd, s));
      // A key that moves nowhere, such as Up on the first row, must not select again and send
      // another click notice.
      if (next >= 0 && next != at) UserSelect(hwnd, s, next, false);
      return 0;
    }
    // In a dialog the arrow keys would otherwise move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    // Reports the background as done, so the window is not wiped before WM_PAINT draws it, which
    // would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      const std::vector<HeaderColumn> columns = Columns(s);
      // The paint call takes separate lists by row number, so all three get one entry per row in
      // the same order. The look holds pointers to these locals, which live until PaintListView
      // returns.
      std::vector<std::vector<std::string>> rows;
      std::vector<bool> selected, checked;
      for (const Row& r : s.rows) {
        rows.push_back(r.cells);
        selected.push_back(r.selected);
        checked.push_back(r.checked);
      }
      ListViewLook look;
      // Without check boxes the pointer is left as the look's default, though the marks stay
      // stored in the rows.
      if (s.exStyle & LVS_EX_CHECKBOXES) look.checked = &checked;
      look.columns = &columns;
      look.rows = &rows;
      look.selected = &selected;
      look.top = s.scroll.top;
      look.headerHeight = HeaderHeight(hwnd);
      look.caret = ValidRow(s, s.caret) ? s.caret : FirstSelected(s);
      look.fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
      look.focused = s.focused;
      const Areas areas = Layout(hwnd, s);
      look.bar = areas.bar;
      look.side = areas.side;
      look.left = s.scroll.left;
      PaintListView(hwnd, look);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs when the program or library is loaded, before main, so the class is registered without
// anyone calling this.
__attribute__((constructor)) void RegisterListView() {
  RegisterControlClass(WC_LISTVIEW, ControlProc<ListViewState, ListViewHandler>);
}

}  // namespace
}  // namespace zorui::controls
