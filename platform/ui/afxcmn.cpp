// CProgressCtrl, CHeaderCtrl, CListCtrl and CToolTipCtrl: the common
// controls' messages sent to the attached window.
#include "ui/afxcmn.h"

namespace {

// Widens with the sign kept, so -1 arrives as all ones across the full WPARAM.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }

// A window as a tool (id 0): TTF_IDISHWND with the window's parent as the
// holder; otherwise the tool `toolId` of the window, with its rectangle.
TOOLINFO Tool(CWnd* tool, UINT_PTR toolId, const RECT* rect, const std::string* text) {
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  HWND window = tool ? tool->GetSafeHwnd() : nullptr;
  if (toolId == 0) {
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(window);
    ti.hwnd = window ? ::GetParent(window) : nullptr;
  } else {
    ti.hwnd = window;
    ti.uId = toolId;
  }
  if (rect) ti.rect = *rect;
  // Points into the caller's string, which must therefore live until the message has been sent.
  // The cast is only there because the structure's field is not const.
  ti.lpszText = text ? const_cast<char*>(text->c_str()) : nullptr;
  return ti;
}

}  // namespace

void CProgressCtrl::SetRange(short lower, short upper) {
  // Lower limit in the low word, upper in the high word. The WORD casts stop a negative limit from
  // spreading its sign bits: -1 and 100 pack to 0x0064FFFF.
  SendMessage(PBM_SETRANGE, 0, static_cast<LPARAM>(static_cast<WORD>(lower) | (static_cast<DWORD>(static_cast<WORD>(upper)) << 16)));
}
void CProgressCtrl::SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, Index(lower), upper); }
void CProgressCtrl::GetRange(int& lower, int& upper) const {
  PBRANGE range{0, 0};
  // The limits are read from the structure, not the return value; both stay 0 if the control does
  // not fill it in.
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}
// The control answers with the position it had before.
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, Index(pos))); }
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
  // A negative width leaves LVCF_WIDTH out of the mask, so the control ignores the width field and
  // the column is sized after the insertion.
  LVCOLUMN c{LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0u), format, width, const_cast<char*>(heading.c_str()),
             0, column};
  const int at = static_cast<int>(SendMessage(LVM_INSERTCOLUMN, Index(column), reinterpret_cast<LPARAM>(&c)));
  // Without a width the heading decides, as the heading's own width.
  if (at >= 0 && width < 0) SetColumnWidth(at, GetStringWidth(heading) + 12);
  return at;
}
int CListCtrl::GetColumnCount() const {
  // The list has no count message for columns, so its header control is asked; a list without a
  // header counts as 0.
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  return header ? static_cast<int>(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}
std::string CListCtrl::GetColumnHeading(int column) const {
  char text[256] = {};
  // The size includes the terminator, so a heading is cut at 255 characters.
  LVCOLUMN c{LVCF_TEXT, 0, 0, text, sizeof text, 0};
  if (!SendMessage(LVM_GETCOLUMN, Index(column), reinterpret_cast<LPARAM>(&c))) return {};
  return text;
}
int CListCtrl::InsertItem(int index, const std::string& text) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  // The answer is the row the item really got, which in a sorting list can differ from the index
  // asked for, or -1 on failure. Use it for later calls on the row.
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}
// The row travels in WPARAM and the column in iSubItem, so the message needs no mask or iItem.
BOOL CListCtrl::SetItemText(int index, int subItem, const std::string& text) {
  LVITEM item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text.c_str());
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, Index(index), reinterpret_cast<LPARAM>(&item)));
}
std::string CListCtrl::GetItemText(int index, int subItem) const {
  std::string text(1024, '\0');
  LVITEM item{};
  item.iSubItem = subItem;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  const LRESULT n = SendMessage(LVM_GETITEMTEXT, Index(index), reinterpret_cast<LPARAM>(&item));
  // The control returns the length copied. Without this cut the string would keep its padding of
  // zeros up to 1024; text beyond 1023 characters is lost.
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, Index(column), width));
}
int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, Index(column)));
}
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
CListCtrl::~CListCtrl() {
  // The body runs before the members are destroyed, so their destructors find no window to act on.
  m_header.m_hWnd = nullptr;  // the wrappers never owned the header and the editor
  m_edit.m_hWnd = nullptr;
}

int CListCtrl::InsertItem(const LVITEM* item) {
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::GetItem(LVITEM* item) const {
  // The row and column come from iItem and iSubItem, and mask says which fields to fill; the
  // caller sets them all beforehand.
  return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
// Writes to the caller's buffer, with size counting the terminator, and returns the number of
// characters copied.
int CListCtrl::GetItemText(int index, int subItem, char* buffer, int size) const {
  LVITEM item{};
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = size;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A failed lookup also gives 0, so it cannot be told from an item whose stored value is 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEM item{};
  // Only the parameter is marked valid, so the item's text, image and state stay as they are.
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEM item{};
  item.state = state;
  // Only the bits in the mask change; the others keep their value. An index of -1 applies the
  // change to every item.
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
int CListCtrl::GetNextItem(int start, int flags) const {
  // The search starts after the given item, so -1 covers the whole list. Passing each result back
  // in walks the matches until -1 comes back.
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int index) {
  return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(index)));
}
BOOL CListCtrl::EnsureVisible(int index, BOOL) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index)));
}
int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
  return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find)));
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  // The comparison function receives the two items' stored parameters, not their rows, with data
  // as its third argument. Items need distinct, meaningful values from SetItemData before sorting.
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
BOOL CListCtrl::GetCheck(int index) const {
  // The check box is a state image: 1 is unchecked, 2 is checked, and 0 means no box. The index
  // sits in bits 12 to 15, so checked reads as 0x2000.
  return (GetItemState(index, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}
BOOL CListCtrl::SetCheck(int index, BOOL check) {
  return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
CEdit* CListCtrl::EditLabel(int index) {
  SendMessage(LVM_EDITLABEL, static_cast<WPARAM>(index));
  // Null when no label editor is open after the request.
  return GetEditControl();
}
CEdit* CListCtrl::GetEditControl() {
  const HWND edit = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL));
  // The same member is pointed anew on each call, so a pointer handed out earlier follows the
  // current editor.
  if (m_edit.m_hWnd != edit) m_edit.m_hWnd = edit;  // a wrapper only: the list owns its editor
  return edit ? &m_edit : nullptr;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  // A header object the program attached itself comes first, so its overrides stay in use. A null
  // or another class fails the cast and falls through to the shared wrapper.
  if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) return own;
  m_header.m_hWnd = header;
  return &m_header;
}
int CListCtrl::GetStringWidth(const std::string& text) const {
  // Measures the text alone, without column padding, which is why InsertColumn adds 12.
  return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, "", WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* tool, const std::string& text, const RECT* rect, UINT_PTR toolId) {
  TOOLINFO ti = Tool(tool, toolId, rect, &text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}
BOOL CToolTipCtrl::AddTool(CWnd* tool, const char* text, const RECT* rect, UINT_PTR toolId) {
  // The callback value is a marker, not a readable string, so it must be compared before a
  // std::string is built from the pointer. Null text becomes an empty string.
  if (text != LPSTR_TEXTCALLBACK) return AddTool(tool, std::string(text ? text : ""), rect, toolId);
  TOOLINFO ti = Tool(tool, toolId, rect, nullptr);
  ti.lpszText = LPSTR_TEXTCALLBACK;
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}
void CToolTipCtrl::SetDelayTime(UINT which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, milliseconds); }
int CToolTipCtrl::SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
void CToolTipCtrl::UpdateTipText(const std::string& text, CWnd* tool, UINT_PTR toolId) {
  // The control finds a tool by its window and id, so the pair must be the one given to AddTool;
  // Tool() then builds the same key.
  TOOLINFO ti = Tool(tool, toolId, nullptr, &text);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::DelTool(CWnd* tool, UINT_PTR toolId) {
  TOOLINFO ti = Tool(tool, toolId, nullptr, nullptr);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}
std::string CToolTipCtrl::GetToolText(CWnd* tool, UINT_PTR toolId) const {
  std::string text(1024, '\0');
  TOOLINFO ti = Tool(tool, toolId, nullptr, nullptr);
  ti.lpszText = text.data();
  SendMessage(TTM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&ti));
  // The length is taken from the first zero, so a tool that is not found leaves the buffer
  // untouched and gives an empty string.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}
void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate != FALSE); }
// Tool() does not set TTF_SUBCLASS, so the control learns of mouse messages over its tools through
// this call.
void CToolTipCtrl::RelayEvent(const MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
