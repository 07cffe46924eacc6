/*
 * Keeps the list of groups, finds them by name or by account, builds the group of all accounts and
 * owns the manager window. Changes to the list are made under the collection's lock, with their
 * events fired after it is left. Searches call into the groups while that lock is held, so it is
 * taken before a group's lock, never after. ShowGroupManagerDlg only sets an event on the
 * application object; the window itself is made and destroyed by the two Thread methods, which use
 * m_pDlg without the lock.
 */
#include "CZorMATGroups.h"

#include <algorithm>
#include <climits>

#include "CMATGroupMgrDlg.h"
#include "CZorComApp.h"
#include "SnapshotEnum.h"
#include "MatGroupText.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

CZorMATGroups::CZorMATGroups() {
  zd_sev_msg(ZD_TRACE, "CZorMATGroups(%p)", static_cast<void*>(this));
  CZorRegistry reg;
  // A stored 0xFFFFFFFF becomes 2147483647; cast without the clamp it would be -1, and
  // CreateAllAccountsGroup would refuse even a count of 0.
  DWORD max = 0;
  // A value beyond a group's count type holds as many as it can count.
  if (reg.Open() && reg.GetDWORD("MaxGroupAccts", max))
    m_maxAccounts = static_cast<int32_t>(std::min<DWORD>(max, INT32_MAX));
}

CZorMATGroups::~CZorMATGroups() { zd_sev_msg(ZD_TRACE, "~CZorMATGroups(%p)", static_cast<void*>(this)); }

HRESULT CZorMATGroups::FinalConstruct() {
  m_pDlg = nullptr;
  // A marshaler of its own: one borrowed from the session manager would
  // count on the manager, which the collection may outlive in a host's hands.
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorMATGroups::FinalRelease() {
  Empty();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

HRESULT CZorMATGroups::get_Item(LONG index, IZorMATGroup** group) {
  if (!group) return E_POINTER;
  *group = nullptr;
  CItemsLock::Hold hold(m_lock);
  if (index < 0 || static_cast<size_t>(index) >= m_groups.size()) return E_INVALIDARG;
  *group = static_cast<CZorMATGroup*>(m_groups[static_cast<size_t>(index)]);
  (*group)->AddRef();
  return S_OK;
}

HRESULT CZorMATGroups::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  CItemsLock::Hold hold(m_lock);
  *count = static_cast<LONG>(m_groups.size());
  return S_OK;
}

HRESULT CZorMATGroups::ShowGroupManagerDlg() {
  theApp.SetEventShowMATGroupMgrDlg();
  return S_OK;
}

HRESULT CZorMATGroups::FindByGroupName(BSTR name, IZorMATGroup** group) {
  if (!group) return E_POINTER;
  // The lock is already left here, so this reference keeps the group alive until AddRef. No match
  // gives null with S_OK, and callers must test the pointer.
  TZorPtr<CZorMATGroup> found = Find(MatText(name));
  *group = static_cast<CZorMATGroup*>(found);
  if (*group) (*group)->AddRef();
  return S_OK;
}

HRESULT CZorMATGroups::FindByAccount(BSTR semiDelimited, IZorMATGroup** group) {
  if (!group) return E_POINTER;
  *group = nullptr;
  const std::wstring account = MatText(semiDelimited);
  CItemsLock::Hold hold(m_lock);
  // When several groups hold the account, the first in list order is returned.
  for (const TZorPtr<CZorMATGroup>& g : m_groups) {
    if (!g->HoldsAccount(account)) continue;
    *group = static_cast<CZorMATGroup*>(g);
    (*group)->AddRef();
    break;
  }
  return S_OK;
}

HRESULT CZorMATGroups::get__NewEnum(IUnknown** enumerator) {
  return NewSnapshotEnum<IZorMATGroup>(Groups(), enumerator);
}

HRESULT CZorMATGroups::LockItems() {
  m_lock.Lock();
  return S_OK;
}

HRESULT CZorMATGroups::UnlockItems() { return m_lock.Unlock() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_OWNER); }

TZorPtr<CZorMATGroup> CZorMATGroups::Add(const std::wstring& name) {
  MatGroupEvents events;
  TZorPtr<CZorMATGroup> group = Add(name, events);
  m_session->Fire(events);
  return group;
}

// Under the collection's lock, so two threads cannot add one name twice.
TZorPtr<CZorMATGroup> CZorMATGroups::Add(const std::wstring& name, MatGroupEvents& events) {
  CItemsLock::Hold hold(m_lock);
  if (FindLocked(name)) return {};
  CComObject<CZorMATGroup>* made = nullptr;
  if (FAILED(CComObject<CZorMATGroup>::CreateInstance(&made))) return {};
  TZorPtr<CZorMATGroup> group(made);
  // Set before the group joins the list, where other threads can reach it.
  group->SetSession(m_session);
  group->SetName(name, events);  // its first name: no rename
  m_groups.push_back(group);
  events.GroupAdded(name);
  return group;
}

BOOL CZorMATGroups::Remove(IZorMATGroup* group) {
  if (!group) return FALSE;
  CComBSTR bstrName;
  if (FAILED(group->get_Name(&bstrName))) return FALSE;
  const std::wstring name = MatText(bstrName);
  TZorPtr<CZorMATGroup> removed;  // let go after the lock
  {
    CItemsLock::Hold hold(m_lock);
    auto at = std::find_if(m_groups.begin(), m_groups.end(),
                           [&](const TZorPtr<CZorMATGroup>& g) { return g->Name() == name; });
    if (at == m_groups.end()) return FALSE;
    removed = std::move(*at);
    m_groups.erase(at);
  }
  // The lock is free when Fire runs, and the removed group stays alive until this method returns.
  MatGroupEvents events;
  events.GroupRemoved(name);
  m_session->Fire(events);
  return TRUE;
}

void CZorMATGroups::Empty() {
  std::vector<TZorPtr<CZorMATGroup>> gone;
  CItemsLock::Hold hold(m_lock);
  gone.swap(m_groups);
}

TZorPtr<CZorMATGroup> CZorMATGroups::CreateAllAccountsGroup() {
  CComPtr<IZorAccounts> accounts = m_session->Accounts();
  if (!accounts) return {};
  // The keys are read first: the accounts' lock is not held while this
  // collection's is.
  std::vector<std::wstring> keys;
  // Held over the count and the reads, so the indexes still match the list.
  accounts->LockItems();
  LONG count = 0;
  accounts->get_Count(&count);
  // With a limit of 100, 100 accounts are all read; 101 skip the loop, so the lock is still
  // released before the method gives up without making a group. An account that yields no key is
  // left out.
  for (LONG i = 0; i < count && count <= m_maxAccounts; ++i) {
    CComPtr<IZorAccount> account;
    CComBSTR key;
    if (SUCCEEDED(accounts->get_Item(i, &account)) && account && SUCCEEDED(account->get_SemiDelimited(&key)))
      keys.push_back(MatText(key));
  }
  accounts->UnlockItems();
  if (count > m_maxAccounts) return {};
  // Add gives nothing when a group of this name exists, so an earlier one is left as it was and
  // not refilled.
  TZorPtr<CZorMATGroup> group = Add(GetAllAccountsName());
  if (!group) return {};
  // The group is already in the list and announced, so others can see it while it fills; each
  // account added fires its own event.
  for (const std::wstring& key : keys) group->AddAccount(key, 1.0);
  return group;
}

// Both marks are needed, the star in first place: *A:B passes, while A:B and *A do not.
BOOL CZorMATGroups::IsImportedGroupName(const std::wstring& name) {
  return !name.empty() && name[0] == L'*' && name.find(L':') != std::wstring::npos;
}

std::vector<TZorPtr<CZorMATGroup>> CZorMATGroups::Groups() {
  CItemsLock::Hold hold(m_lock);
  return m_groups;
}

TZorPtr<CZorMATGroup> CZorMATGroups::Find(const std::wstring& name) {
  CItemsLock::Hold hold(m_lock);
  return FindLocked(name);
}

// The caller must hold m_lock. Add relies on this to search and insert under one hold.
TZorPtr<CZorMATGroup> CZorMATGroups::FindLocked(const std::wstring& name) {
  for (const TZorPtr<CZorMATGroup>& g : m_groups)
    if (g->Name() == name) return g;
  return {};
}

void CZorMATGroups::ThreadShowDlg() {
  if (m_pDlg) {
    m_pDlg->SetForegroundWindow();
    m_pDlg->ShowWindow(SW_SHOW);
    return;
  }
  auto* dlg = new CMATGroupMgrDlg(this);
  if (!dlg->Create(nullptr)) {
    zd_msg(ZD_WARNING, "CZorMATGroups::ThreadShowDlg: unable to create the group manager window");
    delete dlg;
    return;
  }
  // Stored only after Create succeeds, so a failed attempt leaves null and the next call tries
  // again.
  m_pDlg = dlg;
  ::SetWindowPos(dlg->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  dlg->SetForegroundWindow();
}

void CZorMATGroups::ThreadDestroyDlg() {
  // The window's last call deletes the object and clears the pointer.
  if (m_pDlg) m_pDlg->DestroyWindow();
  m_pDlg = nullptr;
}

// Runs inside the dialog's own PostNcDestroy, which must not touch the object after this call.
// Clearing the pointer lets the next ThreadShowDlg make a new window.
void CZorMATGroups::OnGroupMgrDlgPostNcDestroy() {
  delete m_pDlg;
  m_pDlg = nullptr;
}
