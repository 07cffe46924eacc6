/*
 * Shows a tree of option items as rows of equal height, with labels left of m_column and values
 * right of it, and handles its keys, mouse and scrolling. The tree owns the root items and each
 * item owns its children, while m_selected and the parent links are plain pointers into that
 * structure. Rows are not stored: VisibleItems rebuilds the list on each use, and m_top is the
 * index of the first row shown. Whatever changes the number of rows must therefore call Refresh,
 * which brings m_top and the scroll bar back into range. User edits go through an item's OnSpace
 * or OnChar, and a TRUE result leads to Changed, which repaints and notifies the parent window.
 */
#include "proptree/COptionTree.h"

#include <algorithm>
#include <cstdio>

#include "ui/commdlg.h"

namespace {

constexpr const char* kTreeClass = "ZorOptionTree";

const char* TreeClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kTreeClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return kTreeClass;
}

// Adds each parent before its children, which is the order of the rows on screen. A collapsed item
// hides its whole branch, even the parts that are themselves expanded.
void CollectVisible(const std::vector<std::unique_ptr<COptionTreeItem>>& items, std::vector<COptionTreeItem*>& out) {
  for (const auto& item : items) {
    out.push_back(item.get());
    if (item->IsExpanded()) CollectVisible(item->GetChildren(), out);
  }
}

int Depth(const COptionTreeItem* item) {
  int depth = 0;
  for (const COptionTreeItem* p = item->GetParent(); p; p = p->GetParent()) ++depth;
  return depth;
}

// Unlike CollectVisible, this also walks the branches under collapsed items.
template <class F>
void ForEach(const std::vector<std::unique_ptr<COptionTreeItem>>& items, F&& f) {
  for (const auto& item : items) {
    f(item.get());
    ForEach(item->GetChildren(), f);
  }
}

// The cast of a null pointer gives null, so callers may pass m_selected when nothing is selected.
bool IsColour(const COptionTreeItem* item) { return dynamic_cast<const COptionTreeItemColor*>(item) != nullptr; }

}  // namespace

BOOL COptionTreeItemColor::CreateColorItem(DWORD, COLORREF colour, COLORREF) {
  m_colour = colour;
  return TRUE;
}

std::string COptionTreeItemColor::ValueText() const {
  char text[16];
  // Two hex digits a channel: RGB(200, 30, 30) gives "#C81E1E", eight bytes with the terminator.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour));
  return text;
}

BOOL COptionTreeItemColor::OnSpace(CWnd& owner) {
  CHOOSECOLOR choose;
  choose.hwndOwner = owner.GetSafeHwnd();
  choose.rgbResult = m_colour;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Cancelling, or choosing the colour already set, returns FALSE, so the parent hears of no
  // change.
  if (!ChooseColor(&choose) || choose.rgbResult == m_colour) return FALSE;
  m_colour = choose.rgbResult;
  return TRUE;
}

void COptionTreeItemColor::DrawValue(CDC& dc, const RECT& r) const {
  // The swatch is 28 pixels wide and the text starts 6 past it: with r.left at 100, the swatch
  // covers 102 to 130 and the text begins at 136.
  const RECT swatch{r.left + 2, r.top + 3, r.left + 30, r.bottom - 3};
  dc.FillSolidRect(swatch, m_colour);
  dc.FrameRect(swatch, GetSysColor(COLOR_WINDOWTEXT));
  RECT text{swatch.right + 6, r.top, r.right, r.bottom};
  dc.DrawText(ValueText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

BOOL COptionTreeItemCheckBox::CreateCheckBoxItem(BOOL checked, DWORD) {
  m_checked = checked != FALSE;
  return TRUE;
}

BOOL COptionTreeItemCheckBox::OnSpace(CWnd&) {
  m_checked = !m_checked;
  return TRUE;
}

void COptionTreeItemCheckBox::DrawValue(CDC& dc, const RECT& r) const {
  // Centres an 11-pixel box in the row. In a row 20 high, (20 - 11) / 2 rounds down to 4, so the
  // box runs from 4 to 15.
  const int top = r.top + (r.bottom - r.top - 11) / 2;
  const RECT box{r.left + 2, top, r.left + 13, top + 11};
  dc.FillSolidRect(box, GetSysColor(COLOR_WINDOW));
  dc.FrameRect(box, GetSysColor(COLOR_WINDOWTEXT));
  if (!m_checked) return;
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  dc.MoveTo(box.left + 2, box.top + 5);
  dc.LineTo(box.left + 4, box.top + 8, ink);
  dc.LineTo(box.left + 9, box.top + 2, ink);
}

BOOL COptionTreeItemEdit::CreateEditItem(DWORD options, DWORD) {
  m_digitsOnly = (options & OT_EDIT_NUMERICAL) != 0;
  return TRUE;
}

BOOL COptionTreeItemEdit::OnChar(UINT ch) {
  if (ch == '\b') {
    if (!m_text.empty()) m_text.pop_back();
    return TRUE;
  }
  // Only printable ASCII is taken, so each stored character is one byte and the backspace above
  // removes a whole one.
  if (ch < ' ' || ch > '~') return FALSE;
  // Digits only means just that: a minus sign or a decimal point is refused too.
  if (m_digitsOnly && (ch < '0' || ch > '9')) return FALSE;
  m_text.push_back(static_cast<char>(ch));
  return TRUE;
}

void COptionTreeItemEdit::DrawValue(CDC& dc, const RECT& r) const {
  const RECT box{r.left + 1, r.top + 1, r.right - 2, r.bottom - 1};
  dc.FillSolidRect(box, GetSysColor(COLOR_WINDOW));
  dc.FrameRect(box, GetSysColor(COLOR_3DSHADOW));
  RECT text{box.left + 3, box.top, box.right, box.bottom};
  dc.DrawText(m_text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

BOOL COptionTreeItemRadio::CreateRadioItem() { return TRUE; }

void COptionTreeItemRadio::InsertNewRadio(const std::string& text, BOOL checked) {
  // Adding a checked choice clears the others, so at most one is ever checked. With none added as
  // checked, GetCheckedRadio returns -1.
  if (checked)
    for (auto& choice : m_choices) choice.second = false;
  m_choices.emplace_back(text, checked != FALSE);
}

int COptionTreeItemRadio::GetCheckedRadio() const {
  for (size_t i = 0; i < m_choices.size(); ++i)
    if (m_choices[i].second) return static_cast<int>(i);
  return -1;
}

void COptionTreeItemRadio::SetCheckedRadio(int index) {
  // An index that matches no choice, such as -1, leaves them all unchecked.
  for (size_t i = 0; i < m_choices.size(); ++i) m_choices[i].second = static_cast<int>(i) == index;
}

std::string COptionTreeItemRadio::ValueText() const {
  const int checked = GetCheckedRadio();
  return checked < 0 ? std::string() : m_choices[static_cast<size_t>(checked)].first;
}

BOOL COptionTreeItemRadio::OnSpace(CWnd&) {
  if (m_choices.empty()) return FALSE;
  // Steps to the next choice and wraps: of three, 2 goes to 3 % 3 = 0. With none checked, -1 + 1
  // picks the first. The empty test above prevents a division by zero.
  SetCheckedRadio((GetCheckedRadio() + 1) % static_cast<int>(m_choices.size()));
  return TRUE;
}

void COptionTreeItemRadio::DrawValue(CDC& dc, const RECT& r) const {
  // Each choice with its mark: "(o) Left  ( ) Right".
  std::string text;
  for (const auto& [label, checked] : m_choices) text += std::string(checked ? "(o) " : "( ) ") + label + "  ";
  RECT box = r;
  box.left += 2;
  dc.DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

BOOL COptionTree::Create(DWORD style, const RECT& rect, CWnd* parent, DWORD treeOptions, UINT id) {
  m_options = treeOptions;
  return CreateEx(WS_EX_CLIENTEDGE, TreeClass(), "", style | WS_CHILD | WS_TABSTOP | WS_VSCROLL, rect, parent, id);
}

// Takes ownership of the item and returns a plain pointer that stays valid while the tree keeps
// the item. A null parent makes it a root, and the first item inserted becomes the selection.
COptionTreeItem* COptionTree::Insert(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent) {
  if (!item) return nullptr;
  item->m_id = m_nextId++;
  item->m_parent = parent;
  // Taken before the move below, which leaves item empty.
  COptionTreeItem* raw = item.get();
  (parent ? parent->m_children : m_roots).push_back(std::move(item));
  if (!m_selected) m_selected = raw;
  Refresh();
  return raw;
}

void COptionTree::ExpandAllItems() {
  ForEach(m_roots, [](COptionTreeItem* item) { item->Expand(TRUE); });
  Refresh();
}

void COptionTree::CollapseAllItems() {
  ForEach(m_roots, [](COptionTreeItem* item) { item->Expand(FALSE); });
  Refresh();
}

COptionTreeItem* COptionTree::FindItem(UINT id) const {
  COptionTreeItem* found = nullptr;
  // Searches collapsed branches too, and gives null for an id that no item has.
  ForEach(m_roots, [&](COptionTreeItem* item) {
    if (item->GetCtrlID() == id) found = item;
  });
  return found;
}

std::vector<COptionTreeItem*> COptionTree::VisibleItems() const {
  std::vector<COptionTreeItem*> out;
  CollectVisible(m_roots, out);
  return out;
}

void COptionTree::SetSelected(COptionTreeItem* item) {
  m_selected = item;
  EnsureVisible(item);
  // EnsureVisible repaints only if it scrolls, so the moved highlight needs its own repaint.
  Invalidate();
}

int COptionTree::PageRows() const {
  RECT client{};
  if (m_hWnd) GetClientRect(&client);
  // Counts whole rows only. The minimum of 1 keeps paging and the scroll range sensible for a very
  // short window or before there is one.
  return std::max<int>(1, (client.bottom - client.top) / kRowHeight);
}

void COptionTree::Refresh() {
  if (!m_hWnd) return;
  const int rows = static_cast<int>(VisibleItems().size()), page = PageRows();
  // Rows may have vanished or the window grown. With 30 rows, a page of 10 and m_top at 20,
  // collapsing to 12 rows pulls m_top back to 2.
  m_top = std::clamp(m_top, 0, std::max(0, rows - page));
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range ends at the last row's index. A scroll bar's highest position is nMax - nPage + 1,
  // so 12 rows with a page of 10 give 11 - 10 + 1 = 2, the same limit as the clamp on m_top.
  info.nMax = std::max(0, rows - 1);
  info.nPage = static_cast<UINT>(page);
  info.nPos = m_top;
  SetScrollInfo(SB_VERT, &info, TRUE);
  Invalidate();
}

void COptionTree::ScrollTo(int top) {
  const int rows = static_cast<int>(VisibleItems().size());
  // Callers may pass a row outside the range, such as m_top - 1 at the top or the row count for
  // SB_BOTTOM, and rely on this clamp.
  top = std::clamp(top, 0, std::max(0, rows - PageRows()));
  if (top == m_top) return;
  m_top = top;
  if (m_hWnd) {
    SetScrollPos(SB_VERT, m_top, TRUE);
    Invalidate();
  }
}

void COptionTree::EnsureVisible(COptionTreeItem* item) {
  const std::vector<COptionTreeItem*> rows = VisibleItems();
  const auto at = std::find(rows.begin(), rows.end(), item);
  // An item under a collapsed parent has no row, so nothing scrolls.
  if (at == rows.end()) return;
  const int index = static_cast<int>(at - rows.begin()), page = PageRows();
  // Scrolls no further than needed: an item above becomes the first row, one below the last whole
  // row. With a page of 10 and m_top at 0, row 12 gives a top of 3.
  if (index < m_top) ScrollTo(index);
  else if (index >= m_top + page) ScrollTo(index - page + 1);
}

void COptionTree::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The height sets the page size, so the scroll range must be worked out again.
  Refresh();
}

void COptionTree::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  const int page = PageRows();
  switch (code) {
    case SB_LINEUP: ScrollTo(m_top - 1); break;
    case SB_LINEDOWN: ScrollTo(m_top + 1); break;
    case SB_PAGEUP: ScrollTo(m_top - page); break;
    case SB_PAGEDOWN: ScrollTo(m_top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(pos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(static_cast<int>(VisibleItems().size())); break;
    default: break;
  }
}

BOOL COptionTree::OnMouseWheel(UINT, short delta, CPoint) {
  // Three rows a notch, away from the user up; a part of a notch waits for the rest.
  m_wheel += delta;
  // Division rounds toward zero, so the remainder keeps its sign. Two deltas of 60 scroll nothing
  // and then three rows up, and -180 scrolls three rows down and keeps -60.
  const int notches = m_wheel / WHEEL_DELTA;
  m_wheel -= notches * WHEEL_DELTA;
  ScrollTo(m_top - 3 * notches);
  return TRUE;
}

void COptionTree::OnPaint() {
  CPaintDC paint(this);
  CDC& dc = *paint;
  RECT client;
  GetClientRect(&client);
  dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
  if (CFont* font = GetParent() ? GetParent()->GetFont() : nullptr) dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  const bool focused = ::GetFocus() == m_hWnd;
  const std::vector<COptionTreeItem*> rows = VisibleItems();
  int y = 0;
  for (size_t i = static_cast<size_t>(m_top); i < rows.size(); ++i) {
    COptionTreeItem* item = rows[i];
    // Tested against the row's top edge, so a row cut off by the window's bottom is still drawn.
    if (y >= client.bottom) break;
    const RECT row{0, y, client.right, y + kRowHeight};
    const bool root = item->GetParent() == nullptr;
    if (root && (m_options & OT_OPTIONS_SHADEROOTITEMS)) dc.FillSolidRect(row, GetSysColor(COLOR_BTNFACE));
    if ((m_options & OT_OPTIONS_SHADEEXPANDCOLUMN) && !root)
      dc.FillSolidRect(RECT{0, y, 14, y + kRowHeight}, GetSysColor(COLOR_BTNFACE));
    const bool selected = item == m_selected;
    // Each level indents by 14 pixels, with the expand sign in the 14 before the label: at depth 2
    // the sign covers 28 to 42 and the label starts at 42. A category has no value, so its label
    // runs the full width.
    const RECT label{14 * Depth(item) + 14, y, item->IsCategory() ? client.right : m_column, y + kRowHeight};
    // Without focus the selection stays visible in the button colour, which is why WindowProc
    // repaints on focus changes.
    if (selected) dc.FillSolidRect(label, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    dc.SetTextColor(GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (item->IsCategory() && !item->GetChildren().empty()) {
      RECT sign{14 * Depth(item), y, 14 * Depth(item) + 14, y + kRowHeight};
      dc.DrawText(item->IsExpanded() ? "-" : "+", &sign, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    RECT text{label.left + 2, label.top, label.right, label.bottom};
    dc.DrawText(item->GetLabelText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Put the normal colour back, or the selected item's value would be drawn in the highlight
    // text colour.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    if (!item->IsCategory()) {
      dc.MoveTo(m_column, y);
      dc.LineTo(m_column, y + kRowHeight, GetSysColor(COLOR_3DSHADOW));
      item->DrawValue(dc, RECT{m_column + 2, y, client.right, y + kRowHeight});
    }
    dc.MoveTo(0, y + kRowHeight - 1);
    dc.LineTo(client.right, y + kRowHeight - 1, GetSysColor(COLOR_3DLIGHT));
    y += kRowHeight;
  }
}

void COptionTree::OnKeyDown(UINT key, UINT, UINT) {
  const std::vector<COptionTreeItem*> rows = VisibleItems();
  const auto at = std::find(rows.begin(), rows.end(), m_selected);
  // The cases below use front() and back(), which need at least one row.
  if (rows.empty()) return;
  switch (key) {
    case VK_DOWN:
      // The selection can lie hidden in a collapsed branch. Down then starts again at the first
      // row, while Up does nothing.
      if (at == rows.end()) SetSelected(rows.front());
      else if (at + 1 != rows.end()) SetSelected(*(at + 1));
      break;
    case VK_UP:
      if (at != rows.end() && at != rows.begin()) SetSelected(*(at - 1));
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      // A page up or down from the selected row, stopping at the ends.
      const int from = at == rows.end() ? 0 : static_cast<int>(at - rows.begin());
      // Moves one row less than a page, so one row carries over. With a page of 10, Page Down from
      // row 4 goes to 13, and Page Up to -5, which is clamped to 0.
      const int to = from + (key == VK_NEXT ? PageRows() - 1 : 1 - PageRows());
      SetSelected(rows[static_cast<size_t>(std::clamp(to, 0, static_cast<int>(rows.size()) - 1))]);
      break;
    }
    case VK_RETURN:
      // Only a colour's: the dialog has Enter otherwise (WM_GETDLGCODE).
      if (IsColour(m_selected)) Activate(m_selected);
      break;
    case VK_HOME: SetSelected(rows.front()); break;
    case VK_END: SetSelected(rows.back()); break;
    case VK_RIGHT:
      if (m_selected && m_selected->IsCategory()) m_selected->Expand(TRUE), Refresh();
      break;
    case VK_LEFT:
      // The first Left collapses an open category, and the next one moves to its parent.
      if (m_selected && m_selected->IsCategory() && m_selected->IsExpanded()) {
        m_selected->Expand(FALSE);
        Refresh();
      } else if (m_selected && m_selected->GetParent()) {
        SetSelected(m_selected->GetParent());
      }
      break;
    default: break;
  }
}

void COptionTree::Activate(COptionTreeItem* item) {
  // The item must not be null. Its OnSpace reports whether the value changed, and only then is the
  // parent told.
  if (item->OnSpace(*this)) Changed(item);
}

void COptionTree::Changed(COptionTreeItem* item) {
  Invalidate();
  // Lives on the stack, which is enough because SendMessage returns only after the parent has
  // handled it. The parent must not keep the pointer. The item already holds its new value at this
  // point.
  NMOPTIONTREE notify{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), OT_NOTIFY_ITEMCHANGED}, item};
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notify));
}

void COptionTree::OnChar(UINT ch, UINT, UINT) {
  if (!m_selected) return;
  // Space opens or closes a category and activates any other item. Other characters go to the item
  // itself.
  if (ch == ' ' && m_selected->IsCategory()) {
    m_selected->Expand(!m_selected->IsExpanded());
    Refresh();
    return;
  }
  if (ch == ' ') Activate(m_selected);
  else if (m_selected->OnChar(ch)) Changed(m_selected);
}

void COptionTree::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const std::vector<COptionTreeItem*> rows = VisibleItems();
  // A negative y is raised to 0 before the conversion to an unsigned index. With m_top at 5, a
  // click in the third row shown gives 7.
  const size_t index = static_cast<size_t>(m_top + std::max<LONG>(0, point.y) / kRowHeight);
  if (index >= rows.size()) return;
  COptionTreeItem* item = rows[index];
  SetSelected(item);
  // A click on a category toggles it. On other items only a click right of m_column activates the
  // value, and one on the label just selects.
  if (item->IsCategory()) item->Expand(!item->IsExpanded());
  else if (point.x > m_column) Activate(item);
  // Toggling changes the number of rows, so the scroll range has to follow.
  Refresh();
}

// For WM_GETDLGCODE, wParam holds the key being asked about. Claiming Enter here is what lets it
// reach the VK_RETURN case in OnKeyDown.
LRESULT COptionTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The dialog leaves arrows and characters to the tree; Tab, Enter and
  // Escape stay the dialog's.
  // Enter on a colour item opens its colour dialog.
  if (message == WM_GETDLGCODE)
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (wParam == VK_RETURN && IsColour(m_selected) ? DLGC_WANTALLKEYS : 0);
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) Invalidate();
  return CWnd::WindowProc(message, wParam, lParam);
}
