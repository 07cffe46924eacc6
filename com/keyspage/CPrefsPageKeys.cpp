/*
 * Lists the hot keys and lets the user add, edit, remove, enable or disable them on a private
 * copy, m_keys. The constructor takes the copy from the session's table, and AfterPrefsChanged
 * hands it back to the manager; until then nothing outside the page changes. Each list row has its
 * key code at the same index in m_rowCodes, so code that inserts or deletes a row must update
 * both. Rows are placed by SortsBefore and found again through RowCode, and the buttons are
 * recomputed from the selection and m_keys after each change. Column widths are stored in the
 * registry when the page is destroyed and read again when it opens.
 */
#include "CPrefsPageKeys.h"

#include <algorithm>

#include "CKeyEditorDlg.h"
#include "CZorComMgr.h"
#include "CZorHotKeys.h"
#include "PrefsPageTemplates.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/NumberText.h"

namespace {

enum : int { IDC_LIST = 268, IDC_ADD = 266, IDC_EDIT = 264, IDC_REMOVE = 265, IDC_ENABLEALL = 283,
             IDC_DISABLEALL = 284 };
constexpr char kColumnsValue[] = "HotkeyCols";
// The headings, the stored widths and the check in OnDestroy all depend on this count.
constexpr int kColumns = 3;

ZorDialogTemplate KeysTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(155, "Hotkeys");
  ZorControlTemplate list =
      ZorControlAt(ZorControlKind::ListView, IDC_LIST, "", 7, 7, 286, 182, LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP);
  list.group = true;
  t.controls = {list,
                Button(IDC_ADD, "&Add...", 7, 196, 52),
                Button(IDC_EDIT, "&Edit...", 63, 196, 52),
                Button(IDC_REMOVE, "&Remove...", 119, 196, 52),
                Button(IDC_ENABLEALL, "E&nable All", 185, 196, 52),
                Button(IDC_DISABLEALL, "&Disable All", 241, 196, 52)};
  return t;
}

// GetKeyNameText expects the layout of a key message's lParam: scan code from bit 16, extended
// flag in bit 24. Without that flag an arrow key would get the name of its numeric keypad twin. If
// the call fails, the zeroed buffer gives an empty name.
std::string KeyName(UINT vk, bool extended) {
  char name[64] = {};
  const LONG param = static_cast<LONG>((MapVirtualKey(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 1u << 24 : 0u));
  GetKeyNameText(param, name, sizeof name);
  return name;
}

// The cast to unsigned keeps a negative code from being shifted with its sign. For 0x40041 the
// modifiers are 4 (Alt) and the key is 0x41 (A).
WORD Modifiers(LONG code) { return static_cast<WORD>((static_cast<ULONG>(code) >> 16) & 0xFFFF); }
WORD VirtualKey(LONG code) { return static_cast<WORD>(code & 0xFFFF); }

std::string ModifierText(WORD modifiers) {
  std::string text;
  const struct {
    WORD bit;
    UINT vk;
  } parts[] = {{HOTKEYF_SHIFT, VK_SHIFT}, {HOTKEYF_CONTROL, VK_CONTROL}, {HOTKEYF_ALT, VK_MENU}};
  for (const auto& p : parts) {
    if (!(modifiers & p.bit)) continue;
    if (!text.empty()) text += " + ";
    text += KeyName(p.vk, false);
  }
  return text;
}

}  // namespace

std::string CPrefsPageKeys::KeystrokeText(LONG code) {
  std::string text = ModifierText(Modifiers(code));
  if (!text.empty()) text += " + ";
  return text + KeyName(VirtualKey(code), (Modifiers(code) & HOTKEYF_EXT) != 0);
}

// Compares the modifier text first and then the virtual key number, so keys without a modifier,
// whose text is empty, come before the rest. Codes that differ only in the extended bit count as
// equal here.
bool CPrefsPageKeys::SortsBefore(LONG a, LONG b) {
  const std::string ma = ModifierText(Modifiers(a)), mb = ModifierText(Modifiers(b));
  if (ma != mb) return ma < mb;
  return VirtualKey(a) < VirtualKey(b);
}

std::vector<int> CPrefsPageKeys::ParseColumnWidths(const std::string& text) {
  std::vector<int> widths;
  size_t at = 0;
  while (at <= text.size()) {
    // Without a further comma, find returns npos, which min turns into the end of the text. For
    // "120,200,80" the fields end at 3, 7 and 10; the position then becomes 11, past the size of
    // 10, and the loop stops.
    const size_t comma = std::min(text.find(',', at), text.size());
    widths.push_back(ZorTextToLong(std::string_view(text).substr(at, comma - at)));
    at = comma + 1;
  }
  // A list of any other length is dropped whole, and the caller falls back to automatic widths.
  // Empty text counts as one field and a trailing comma adds one, so both are dropped too.
  if (widths.size() != kColumns) widths.clear();
  return widths;
}

CPrefsPageKeys::CPrefsPageKeys(CPropertySheet* sheet) : CPrefsPageBase(KeysTemplate(), sheet) {
  m_strTitle = "Hotkeys";
  m_nFontIndex = -1;
  m_ePage = prefsHotKeys;
  m_nIconId = 2011;
  // Without a manager or a hot key table the page starts with an empty list.
  if (CZorComMgr* mgr = g_pComMgr.load())
    if (CZorHotKeys* keys = mgr->GetHotKeysPtr()) m_keys = keys->CopyMap();
}

void CPrefsPageKeys::AfterPrefsChanged() {
  if (CZorComMgr* mgr = g_pComMgr.load()) mgr->UpdateHotKeys(m_keys);
}

BOOL CPrefsPageKeys::OnInitDialog() {
  CPrefsPageBase::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // The header is subclassed only once, and before UpdateTheme, which can set its look only if it
  // has a window.
  if (CHeaderCtrl* header = m_list.GetHeaderCtrl(); header && !m_header.m_hWnd) m_header.SubclassWindow(header->m_hWnd);
  UpdateTheme();
  const char* headings[kColumns] = {"Keystroke", "Description", "Status"};
  for (int c = 0; c < kColumns; ++c) m_list.InsertColumn(c, headings[c]);
  std::string stored;
  CZorRegistry reg;
  std::vector<int> widths;
  if (reg.Open() && reg.GetString(kColumnsValue, stored)) widths = ParseColumnWidths(stored);
  for (int c = 0; c < kColumns; ++c)
    m_list.SetColumnWidth(c, widths.empty() ? LVSCW_AUTOSIZE_USEHEADER : widths[static_cast<size_t>(c)]);
  FillList();
  m_list.SetFocus();
  // On an empty list this does nothing, as SelectRow ignores rows that do not exist.
  SelectRow(0);
  UpdateButtons();
  return FALSE;  // the focus is set
}

void CPrefsPageKeys::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LIST, m_list);
  DDX_Control(dx, IDC_ADD, m_btnAdd);
  DDX_Control(dx, IDC_EDIT, m_btnEdit);
  DDX_Control(dx, IDC_REMOVE, m_btnRemove);
  DDX_Control(dx, IDC_ENABLEALL, m_btnEnableAll);
  DDX_Control(dx, IDC_DISABLEALL, m_btnDisableAll);
  UpdateButtons();
}

// The codes are cleared together with the rows, since AddRow works out positions from m_rowCodes.
void CPrefsPageKeys::FillList() {
  m_list.DeleteAllItems();
  m_rowCodes.clear();
  for (const auto& [code, key] : m_keys) AddRow(key);
}

int CPrefsPageKeys::AddRow(const CHotKey& key) {
  // Rows stay in the keystroke order as each one comes in.
  int at = 0;
  // Stops at the first row that does not sort before the new key, so a key that compares equal
  // goes above the existing one.
  while (at < static_cast<int>(m_rowCodes.size()) && SortsBefore(m_rowCodes[static_cast<size_t>(at)], key.m_lKeyCode))
    ++at;
  const int row = m_list.InsertItem(at, KeystrokeText(key.m_lKeyCode));
  // If the insertion fails, m_rowCodes stays as it was and still matches the list. SelectRow
  // ignores the -1.
  if (row < 0) return -1;
  m_rowCodes.insert(m_rowCodes.begin() + row, key.m_lKeyCode);
  m_list.SetItemText(row, 1, key.GetDescription());
  m_list.SetItemText(row, 2, key.m_bEnabled ? "Enabled" : "Disabled");
  return row;
}

// Starting from -1 searches from the first row. The list allows a single selection, so the first
// hit is the only one; -1 means none, or that the list has no window yet.
int CPrefsPageKeys::SelectedRow() const {
  return m_list.m_hWnd ? static_cast<int>(m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
                       : -1;
}

// Answers 0 for a row out of range, a code the editor does not let the user confirm.
LONG CPrefsPageKeys::RowCode(int row) const {
  return row >= 0 && row < static_cast<int>(m_rowCodes.size()) ? m_rowCodes[static_cast<size_t>(row)] : 0;
}

void CPrefsPageKeys::SelectRow(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return;
  LVITEM item{};
  item.mask = LVIF_STATE;
  item.state = LVIS_SELECTED;
  item.stateMask = LVIS_SELECTED;
  m_list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  m_list.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void CPrefsPageKeys::UpdateButtons() {
  // Calls can come before the controls are bound, when there is nothing to enable.
  if (!m_btnEdit.m_hWnd) return;
  const bool selected = SelectedRow() >= 0;
  bool anyEnabled = false, anyDisabled = false;
  // Each key sets one of the two flags. A mixed table therefore enables both buttons, and an empty
  // one neither.
  for (const auto& [code, key] : m_keys) (key.m_bEnabled ? anyEnabled : anyDisabled) = true;
  m_btnEdit.EnableWindow(selected);
  m_btnRemove.EnableWindow(selected);
  m_btnEnableAll.EnableWindow(anyDisabled);
  m_btnDisableAll.EnableWindow(anyEnabled);
}

void CPrefsPageKeys::OnAdd() {
  CKeyEditorDlg editor(this, m_keys, nullptr);
  if (editor.DoModal() != IDOK) return;
  const CHotKey& key = editor.GetHotKey();
  // The editor has already refused keystrokes bound in m_keys, so this adds an entry and does not
  // replace another key's.
  m_keys.SetAt(key.m_lKeyCode, key);
  SelectRow(AddRow(key));
  UpdateButtons();
}

void CPrefsPageKeys::OnEdit() {
  const int row = SelectedRow();
  // The editor keeps a pointer to this copy, which lives until the function returns and is not
  // affected by the changes to m_keys.
  CHotKey old;
  if (row < 0 || !m_keys.Lookup(RowCode(row), old)) return;
  CKeyEditorDlg editor(this, m_keys, &old);
  if (editor.DoModal() != IDOK) return;
  const CHotKey& key = editor.GetHotKey();
  // Removing the old code first matters when the keystroke changed: going from 0x40041 to 0x40042
  // would otherwise leave both in the table. If it did not change, SetAt puts the record back
  // under the same code.
  m_keys.RemoveKey(old.m_lKeyCode);
  m_keys.SetAt(key.m_lKeyCode, key);
  // The old row and its code go before AddRow, because a new keystroke may belong at another
  // position and the search must not meet the old entry.
  m_list.SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row));
  m_rowCodes.erase(m_rowCodes.begin() + row);
  SelectRow(AddRow(key));
  UpdateButtons();
}

void CPrefsPageKeys::OnRemove() {
  const int row = SelectedRow();
  if (row < 0) return;
  // The code has to be read before the row's entry is erased from m_rowCodes. With three rows and
  // the last one removed, min(2, 1) then selects row 1; when no row is left the result is -1,
  // which SelectRow ignores.
  m_keys.RemoveKey(RowCode(row));
  m_list.SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row));
  m_rowCodes.erase(m_rowCodes.begin() + row);
  // The row now at the same place, or the last one.
  SelectRow(std::min(row, m_list.GetItemCount() - 1));
  UpdateButtons();
}

void CPrefsPageKeys::OnEnableAll(BOOL enable) {
  CKeyMap changed;
  // The loop works on copies of the records, so the changed ones are collected in a new table that
  // then replaces m_keys.
  for (auto [code, key] : m_keys) {
    key.m_bEnabled = enable;
    changed.SetAt(code, key);
  }
  m_keys = changed;
  // Read before FillList, which empties the list and loses the selection with it.
  const int row = SelectedRow();
  FillList();
  SelectRow(row);
  UpdateButtons();
}

BOOL CPrefsPageKeys::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (static_cast<WORD>(wParam >> 16) == BN_CLICKED) {
    switch (static_cast<int>(wParam & 0xFFFF)) {
      case IDC_ADD: OnAdd(); return TRUE;
      case IDC_EDIT: OnEdit(); return TRUE;
      case IDC_REMOVE: OnRemove(); return TRUE;
      case IDC_ENABLEALL: OnEnableAll(TRUE); return TRUE;
      case IDC_DISABLEALL: OnEnableAll(FALSE); return TRUE;
      default: break;
    }
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}

BOOL CPrefsPageKeys::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  // Tried first because this notification comes from the list's header, not from the list, and so
  // would not match the id test below.
  if (nm && SizeColumnOnDivider(m_list, *nm)) {
    *result = 0;
    return TRUE;
  }
  if (nm && static_cast<int>(nm->idFrom) == IDC_LIST) {
    if (nm->code == NM_DBLCLK) {
      // A double-click on the empty part of the list may leave no row selected, and there is then
      // nothing to edit.
      if (SelectedRow() >= 0) OnEdit();
      *result = 0;
      return TRUE;
    }
    // LVN_ITEMCHANGED also covers selection changes made with the keyboard.
    if (nm->code == NM_CLICK || nm->code == LVN_ITEMCHANGED) {
      UpdateButtons();
      *result = 0;
      return TRUE;
    }
  }
  return CPrefsPageBase::OnNotify(wParam, lParam, result);
}

void CPrefsPageKeys::OnDestroy() {
  // A list whose columns were not all created does not overwrite the stored widths. They are read
  // while the list window still exists, and joined in the form ParseColumnWidths takes apart, such
  // as "120,200,80".
  if (m_list.m_hWnd && m_list.GetColumnCount() == kColumns) {
    std::string widths;
    for (int c = 0; c < kColumns; ++c) {
      if (c) widths += ",";
      widths += std::to_string(m_list.GetColumnWidth(c));
    }
    CZorRegistry::VerifyCreateSettingsGlobal();
    CZorRegistry reg;
    if (reg.Open()) reg.SetString(kColumnsValue, widths.c_str());
  }
  CPrefsPageBase::OnDestroy();
}

LRESULT CPrefsPageKeys::OnThemeChanged() {
  UpdateTheme();
  return CPrefsPageBase::OnThemeChanged();
}

void CPrefsPageKeys::UpdateTheme() { ApplyListTheme(m_list, m_header); }

void CPrefsPageKeys::ApplyListTheme(CListCtrl& list, CListHeaderCtrl& header) {
  const bool themed = CTheme::IsAppThemed();
  if (!list.m_hWnd) return;
  // The first style is removed and the second added, so exactly one of the two edges remains after
  // a theme change. SWP_FRAMECHANGED makes Windows recalculate the border, which a style change
  // alone does not do.
  list.ModifyStyleEx(themed ? WS_EX_STATICEDGE : WS_EX_CLIENTEDGE, themed ? WS_EX_CLIENTEDGE : WS_EX_STATICEDGE,
                     SWP_FRAMECHANGED);
  if (header.m_hWnd) header.SetFlat(!themed);
}

bool CPrefsPageKeys::SizeColumnOnDivider(CListCtrl& list, const NMHDR& nm) {
  // The code is checked before the cast to NMHEADER below, since only header notifications carry
  // that larger structure. Comparing the sender with this list's own header leaves notifications
  // from other headers to the caller.
  if (nm.code != HDN_DIVIDERDBLCLICK || !list.m_hWnd) return false;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  if (!header || nm.hwndFrom != header->m_hWnd) return false;
  list.SetColumnWidth(reinterpret_cast<const NMHEADER&>(nm).iItem, LVSCW_AUTOSIZE_USEHEADER);
  return true;
}
