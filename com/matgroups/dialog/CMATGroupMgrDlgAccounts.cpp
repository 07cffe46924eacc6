// The group manager's account lists: adding and removing accounts, the
// percent modifier, finding an account, copy, paste and select all, the
// pop-up menus, and the import and deletion of other users' groups.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CImportUserGroupsDlg.h"
#include "CMATGroupMgrDlg.h"
#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "MatDlgText.h"
#include "MatGroupText.h"
#include "MatGroupDlgResources.h"
#include "prefs/CZorPrefs.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CXMLArchive.h"

using namespace matdlg;

namespace {

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (;;) {
    const size_t end = text.find(at, from);
    pieces.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) return pieces;
    from = end + 1;
  }
}

// The user part of an imported group's name "*<user>:<group>".
std::string UserOf(const std::string& name) {
  const size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(1, colon - 1);
}

}  // namespace

size_t CMATGroupMgrDlg::Room() const {
  // The group's rows count against the limit, so no group grows beyond what the preferences keep.
  const int max = m_pOwner->GetMaxNumGroupAccounts();
  const int rows = m_lstSelectedAccounts.GetItemCount();
  return max > rows ? static_cast<size_t>(max - rows) : 0;
}

bool CMATGroupMgrDlg::WarnLimit(size_t wanted) {
  if (wanted <= Room()) return false;
  char text[96];
  std::snprintf(text, sizeof text, "Warning: Maximum number of accounts will be limited to %d",
                static_cast<int>(m_pOwner->GetMaxNumGroupAccounts()));
  ZorComMessageBox(text, MB_OK);
  return true;
}

void CMATGroupMgrDlg::AddAccounts(BOOL all) {
  const int count = all ? m_lbAvailableAccounts.GetCount() : m_lbAvailableAccounts.GetSelCount();
  if (count == 0 || count == LB_ERR) return;
  std::vector<int> items(static_cast<size_t>(count));
  if (all) {
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = i;
  } else {
    items.resize(static_cast<size_t>(std::max(0, m_lbAvailableAccounts.GetSelItems(count, items.data()))));
  }
  if (WarnLimit(items.size())) items.resize(Room());
  std::vector<CAcctPct> taken;
  for (int index : items) {
    std::string account;
    m_lbAvailableAccounts.GetText(index, account);
    if (m_lstSelectedAccounts.FindStringExact(account) < 0) taken.emplace_back(account, 1.0);
  }
  AddAccounts(taken);
}

void CMATGroupMgrDlg::AddAccounts(const std::vector<CAcctPct>& wanted) {
  std::vector<CAcctPct> accounts = wanted;
  if (WarnLimit(accounts.size())) accounts.resize(Room(), CAcctPct("", 1.0));
  {
    CWindowRedraw still(&m_lstSelectedAccounts), stillBox(&m_lbAvailableAccounts);
    for (const CAcctPct& a : accounts) {
      m_lstSelectedAccounts.AddRow(a.m_account, PctCell(a.m_percent));
      const int at = m_lbAvailableAccounts.FindStringExact(-1, a.m_account);
      if (at != LB_ERR) m_lbAvailableAccounts.DeleteString(at);
    }
    m_lstSelectedAccounts.Resort();
  }
  m_lstSelectedAccounts.Invalidate();
  m_lbAvailableAccounts.Invalidate();
}

void CMATGroupMgrDlg::AddAccounts(const std::vector<std::string>& wanted) {
  std::vector<std::string> lines = wanted;
  if (WarnLimit(lines.size())) lines.resize(Room());
  {
    CWindowRedraw still(&m_lstSelectedAccounts), stillBox(&m_lbAvailableAccounts);
    for (const std::string& line : lines) {
      const std::vector<std::string> pieces = Split(line, '|');
      std::string percent = pieces.size() == 2 ? pieces[1] : std::string();
      FormatToValidPct(percent);
      m_lstSelectedAccounts.AddRow(pieces[0], percent);
      const int at = m_lbAvailableAccounts.FindStringExact(-1, pieces[0]);
      if (at != LB_ERR) m_lbAvailableAccounts.DeleteString(at);
    }
    m_lstSelectedAccounts.Resort();
  }
  m_lstSelectedAccounts.Invalidate();
  m_lbAvailableAccounts.Invalidate();
}

void CMATGroupMgrDlg::RemoveAccounts(BOOL all) {
  if (IsCurGroupAllAccountsGroup()) return;
  std::vector<std::string> accounts;
  if (all) {
    for (int i = 0; i < m_lstSelectedAccounts.GetItemCount(); ++i) accounts.push_back(m_lstSelectedAccounts.GetAccount(i));
  } else {
    for (int i : m_lstSelectedAccounts.GetSelectedItems(m_lstSelectedAccounts.GetItemCount()))
      accounts.push_back(m_lstSelectedAccounts.GetAccount(i));
  }
  for (const std::string& account : accounts) {
    const int row = m_lstSelectedAccounts.FindStringExact(account);
    if (row >= 0) m_lstSelectedAccounts.DeleteItem(row);
    AddAcctToAvailableLB(account);
  }
}

void CMATGroupMgrDlg::OnAdd() {
  UpdateData(TRUE);
  if (m_lbAvailableAccounts.GetCount() > 0) {
    m_lbAvailableAccounts.SetFocus();
    if (m_lbAvailableAccounts.GetCaretIndex() < 0) m_lbAvailableAccounts.SetCaretIndex(0);
    m_lbAvailableAccounts.SetSel(0, TRUE);
  } else if (m_lstSelectedAccounts.GetItemCount() > 0) {
    m_lstSelectedAccounts.SetFocus();
    if (m_lstSelectedAccounts.GetSelectionMark() < 0) m_lstSelectedAccounts.SetSelectionMark(0);
  }
}

void CMATGroupMgrDlg::OnRemove() {
  UpdateData(TRUE);
  if (m_lstSelectedAccounts.GetItemCount() > 0) {
    m_lstSelectedAccounts.SetFocus();
    if (m_lstSelectedAccounts.GetSelectionMark() < 0) m_lstSelectedAccounts.SetSelectionMark(0);
  }
}

// The percent modifier.

LRESULT CMATGroupMgrDlg::OnSelectedBeginLabelEdit() { return IsCurGroupAllAccountsGroup() ? 1 : 0; }

void CMATGroupMgrDlg::FinishStateEditPct(const NMLVDISPINFO* info) {
  if (!info || !info->item.pszText || info->item.iItem < 0) return;
  CEdit* editor = m_lstSelectedAccounts.GetEditControl();
  if (IsCurGroupAllAccountsGroup()) {
    if (editor) editor->SetWindowText("");
    return;
  }
  std::string text = editor ? editor->GetWindowText() : std::string(info->item.pszText);
  const double value = FormatToValidPct(text);
  const int row = m_lstSelectedAccounts.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // The list keeps the label it had (the answer 0): the cell shows the formatted text.
  m_lstSelectedAccounts.SetPercent(row, text);
  if (!m_pCurGroup) return;  // a new group: the percent waits in its row for the save
  MatGroupEvents events;
  AddRemoveAccountsFromCurGroup(events);
  m_pOwner->FireEvents(events);
  const std::wstring account = MatWide(m_lstSelectedAccounts.GetAccount(row));
  for (const TZorPtr<CZorMATAccount>& a : m_pCurGroup->Accounts())
    if (a->Name() == account) a->SetPercent(value);
}

void CMATGroupMgrDlg::OnModifyPct() {
  if (m_lstSelectedAccounts.GetSelectedCount() != 1) return;
  m_lstSelectedAccounts.SetFocus();
  m_lstSelectedAccounts.EditLabel(m_lstSelectedAccounts.GetNextItem(-1, LVNI_SELECTED));
}

// Finding an account.

void CMATGroupMgrDlg::OnFindAccountChange() {
  const std::string text = m_edtFindAccount.GetWindowText();
  int row = -1, item = LB_ERR;
  // A customer or account number the accounts know.
  if (CComPtr<IZorAccounts> accounts = m_session->Accounts()) {
    CComPtr<IZorAccountsPriv> priv;
    CComPtr<IZorAccount> found;
    CComBSTR key;
    CComBSTR number(text.c_str());
    if (SUCCEEDED(accounts->QueryInterface(IID_IZorAccountsPriv, reinterpret_cast<void**>(&priv))) && priv &&
        SUCCEEDED(priv->FindByCustOrAccount(number, &found)) && found && SUCCEEDED(found->get_SemiDelimited(&key))) {
      const std::string name = MatUtf8(MatText(key));
      row = m_lstSelectedAccounts.FindStringExact(name);
      item = m_lbAvailableAccounts.FindString(-1, name);
    }
  }
  if (row < 0) row = m_lstSelectedAccounts.FindStringExact(text);
  if (item == LB_ERR) item = m_lbAvailableAccounts.FindString(-1, text);
  // The first that holds the text wins over what was found so far.
  for (int i = 0; i < m_lstSelectedAccounts.GetItemCount(); ++i)
    if (m_lstSelectedAccounts.GetAccount(i).find(text) != std::string::npos) {
      row = i;
      break;
    }
  for (int i = 0; i < m_lbAvailableAccounts.GetCount(); ++i) {
    std::string entry;
    m_lbAvailableAccounts.GetText(i, entry);
    if (entry.find(text) != std::string::npos) {
      item = i;
      break;
    }
  }
  if (row >= 0) {
    m_lstSelectedAccounts.EnsureVisible(row, FALSE);
    m_lstSelectedAccounts.SetSelectionMark(row);
  }
  if (item != LB_ERR) {
    m_lbAvailableAccounts.SetSel(-1, FALSE);
    m_lbAvailableAccounts.SetSel(item, TRUE);
  }
}

// Copy, paste and select all.

void CMATGroupMgrDlg::OnCopy() {
  const HWND focus = ::GetFocus();
  std::string text;
  if (focus == m_lbAvailableAccounts.m_hWnd) {
    const int count = m_lbAvailableAccounts.GetSelCount();
    std::vector<int> items(static_cast<size_t>(std::max(0, count)));
    items.resize(static_cast<size_t>(std::max(0, m_lbAvailableAccounts.GetSelItems(count, items.data()))));
    for (int i : items) {
      std::string entry;
      m_lbAvailableAccounts.GetText(i, entry);
      text += entry + "\n";
    }
  } else if (focus == m_lstSelectedAccounts.m_hWnd) {
    for (int i : m_lstSelectedAccounts.GetSelectedItems(m_lstSelectedAccounts.GetItemCount()))
      text += m_lstSelectedAccounts.GetAccount(i) + "|" + m_lstSelectedAccounts.GetPercent(i) + "\n";
  }
  if (text.empty()) return;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  COleDataSource source;
  source.CacheGlobalData(CF_TEXT, block);
  source.SetClipboard();
}

std::vector<std::string> CMATGroupMgrDlg::PastableLines() {
  std::string text;
  ZorGetClipboardText(&text);
  std::vector<std::string> lines;
  for (std::string line : Split(text, '\n')) {
    // Lines of other programs end in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string account = Split(line, '|')[0];
    if (m_lbAvailableAccounts.FindStringExact(-1, account) == LB_ERR) continue;
    if (m_lstSelectedAccounts.FindStringExact(account) >= 0) continue;
    lines.push_back(line);
  }
  return lines;
}

void CMATGroupMgrDlg::OnPaste() {
  if (IsCurGroupAllAccountsGroup()) return;
  const std::vector<std::string> lines = PastableLines();
  if (!lines.empty()) AddAccounts(lines);
}

void CMATGroupMgrDlg::OnSelectAll() {
  const HWND focus = ::GetFocus();
  if (focus == m_lbAvailableAccounts.m_hWnd)
    m_lbAvailableAccounts.SetSel(-1, TRUE);
  else if (focus == m_lstSelectedAccounts.m_hWnd)
    m_lstSelectedAccounts.SelectAll();
}

// The pop-up menus.

void CMATGroupMgrDlg::OnContextMenu(HWND window, POINT screen) {
  CMenu bar;
  CMenu* popup = nullptr;
  const bool allAccounts = IsCurGroupAllAccountsGroup();
  if (window == m_lbAvailableAccounts.m_hWnd) {
    m_lbAvailableAccounts.SetFocus();
    bar.LoadMenu(AccountListsMenu());
    popup = bar.GetSubMenu(0);
    popup->DeleteMenu(ID_MODIFY_PCT, MF_BYCOMMAND);
    if (m_lbAvailableAccounts.GetSelCount() <= 0) popup->EnableMenuItem(ID_EDIT_COPY, MF_BYCOMMAND | MF_GRAYED);
    if (allAccounts || PastableLines().empty()) popup->EnableMenuItem(ID_EDIT_PASTE, MF_BYCOMMAND | MF_GRAYED);
  } else if (window == m_lstSelectedAccounts.m_hWnd) {
    if (!m_pCurGroup) return;
    m_lstSelectedAccounts.SetFocus();
    bar.LoadMenu(AccountListsMenu());
    popup = bar.GetSubMenu(0);
    const UINT selected = m_lstSelectedAccounts.GetSelectedCount();
    if (selected == 0) popup->EnableMenuItem(ID_EDIT_COPY, MF_BYCOMMAND | MF_GRAYED);
    if (allAccounts) popup->EnableMenuItem(ID_MODIFY_PCT, MF_BYCOMMAND | MF_GRAYED);
    if (selected != 1) popup->DeleteMenu(ID_MODIFY_PCT, MF_BYCOMMAND);
    if (allAccounts || PastableLines().empty()) popup->EnableMenuItem(ID_EDIT_PASTE, MF_BYCOMMAND | MF_GRAYED);
  } else {
    bool admin = false;
    m_session->Call([&](CZorComMgr& manager) { admin = manager.IsAdminUser(); });
    if (!admin) return;
    bar.LoadMenu(AdminMenu());
    popup = bar.GetSubMenu(0);
    const std::vector<std::string> users = GetImportedUsers();
    if (!users.empty()) {
      popup->DeleteMenu(ID_DELETE_USER_GROUPS_0, MF_BYCOMMAND);
      CMenu* users_menu = popup->GetSubMenu(1);
      for (size_t i = 0; i < users.size() && i < static_cast<size_t>(kMaxDeleteUsers); ++i)
        users_menu->AppendMenu(MF_STRING, ID_DELETE_USER_GROUPS_0 + i, users[i].c_str());
    } else {
      popup->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    }
  }
  if (!popup) return;
  RemoveFunkyMenuSeparators(*popup);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Imported groups.

std::vector<std::string> CMATGroupMgrDlg::GetImportedUserGroups() const {
  std::vector<std::string> names;
  for (int i = 0; i < m_lstGroups.GetItemCount(); ++i) {
    std::string name;
    m_lstGroups.GetGroupName(i, name);
    if (CZorMATGroups::IsImportedGroupName(MatWide(name))) names.push_back(name);
  }
  return names;
}

std::vector<std::string> CMATGroupMgrDlg::GetImportedUsers() const {
  std::vector<std::string> users;
  for (const std::string& name : GetImportedUserGroups()) {
    const std::string user = UserOf(name);
    if (std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
  }
  return users;
}

void CMATGroupMgrDlg::OnImportUserGroups() {
  std::string current;
  m_session->Call([&](CZorComMgr& manager) { current = manager.GetUserName(); });
  CImportUserGroupsDlg dialog(nullptr, current);
  if (dialog.DoModal() != IDOK) return;
  const std::string user = dialog.GetUser();
  const HWND window = m_hWnd;
  m_session->Call([&](CZorComMgr& manager) { manager.ImportUserGroups(user.c_str(), window); });
}

void CMATGroupMgrDlg::OnDeleteUserGroups(UINT command) {
  const std::vector<std::string> users = GetImportedUsers();
  const size_t i = command - ID_DELETE_USER_GROUPS_0;
  if (i >= users.size()) return;
  std::vector<std::string> names;
  // Exactly that user's: another whose name begins with it keeps its groups.
  for (const std::string& name : GetImportedUserGroups())
    if (UserOf(name) == users[i]) names.push_back(name);
  DeleteUserGroups(names);
}

void CMATGroupMgrDlg::DeleteUserGroups(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (TZorPtr<CZorMATGroup> group = FindGroup(name)) m_pOwner->Remove(group);
  UpdateGroupsLB();
  m_lstGroups.UnSelectAllItems();
}

LRESULT CMATGroupMgrDlg::OnImportResponse(IMPORTUSERINFO* received) {
  if (!received) return 1;
  std::unique_ptr<IMPORTUSERINFO> info(received);  // the receiver owns it
  if (!info->prefsXml.empty()) {
    CExtensibleMarkupLanguageDocument doc;
    if (CZorComMgr::ReadXMLDocFromString(info->prefsXml.c_str(), doc)) {
      // Of the other user's whole document only the groups are taken.
      CExtensibleMarkupLanguageElement root = doc.GetRootElement();
      CExtensibleMarkupLanguageElement prefs = root.FindChild("CZorPrefs");
      CXMLArchive ar;
      ar.ReadFrom(prefs ? prefs : root);
      m_session->Call([&](CZorComMgr& manager) {
        if (CZorPrefs* p = manager.GetPrefsPtr()) p->SerializeMatGroups(ar, "MatGroups", info->user.c_str());
      });
      UpdateGroupsLB();
    } else {
      info->error = "Clientside - unable to read XML";
    }
  }
  if (!info->error.empty()) {
    const std::string text = "Unable to import groups for user " + info->user + "\n\n[" + info->error + "]";
    ZorComMessageBox(text.c_str(), MB_OK);
  }
  return 1;
}
