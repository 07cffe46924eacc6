/*
 * Keeps a group's name and its ordered accounts, and pairs changes to them with the events that
 * report them. The overloads that take a list do the work under the group's lock and only record
 * events; the shorter ones call them and fire the list once the lock is free. Account methods are
 * called while the group's lock is held, so the order is group lock first, account lock second.
 */
#include "CZorMATGroup.h"

#include "SnapshotEnum.h"
#include "MatGroupText.h"
#include "zddll.h"

CZorMATGroup::CZorMATGroup() { zd_sev_msg(ZD_TRACE, "CZorMATGroup(%p)", static_cast<void*>(this)); }

CZorMATGroup::~CZorMATGroup() { zd_sev_msg(ZD_TRACE, "~CZorMATGroup(%p)", static_cast<void*>(this)); }

HRESULT CZorMATGroup::FinalConstruct() {
  // A marshaler of its own: one borrowed from the session manager would
  // count on the manager, which the group may outlive in a host's hands.
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorMATGroup::FinalRelease() {
  Empty();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

HRESULT CZorMATGroup::get_Item(LONG index, IZorMATAccount** account) {
  if (!account) return E_POINTER;
  *account = nullptr;
  // Held until after AddRef, so a removal on another thread cannot release the account between the
  // lookup and the caller's reference.
  CItemsLock::Hold hold(m_lock);
  // Indexes start at 0: with three accounts, 0 to 2 are valid, while -1 and 3 fail and leave the
  // caller a null account.
  if (index < 0 || static_cast<size_t>(index) >= m_accounts.size()) return E_INVALIDARG;
  *account = static_cast<CZorMATAccount*>(m_accounts[static_cast<size_t>(index)]);
  (*account)->AddRef();
  return S_OK;
}

HRESULT CZorMATGroup::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  CItemsLock::Hold hold(m_lock);
  *count = static_cast<LONG>(m_accounts.size());
  return S_OK;
}

HRESULT CZorMATGroup::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = MatBstr(Name());
  return S_OK;
}

HRESULT CZorMATGroup::IsAccountPresent(BSTR semiDelimited, VARIANT_BOOL* present) {
  if (!present) return E_POINTER;
  *present = HoldsAccount(MatText(semiDelimited)) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CZorMATGroup::get__NewEnum(IUnknown** enumerator) {
  // Works from a copy of the list, so accounts added or removed later do not disturb a walk in
  // progress.
  return NewSnapshotEnum<IZorMATAccount>(Accounts(), enumerator);
}

HRESULT CZorMATGroup::LockItems() {
  m_lock.Lock();
  return S_OK;
}

HRESULT CZorMATGroup::UnlockItems() { return m_lock.Unlock() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_OWNER); }

BOOL CZorMATGroup::SetName(const std::wstring& name) {
  MatGroupEvents events;
  const BOOL changed = SetName(name, events);
  if (m_session) m_session->Fire(events);
  return changed;
}

// From an empty name to A this returns TRUE and records nothing; from A to B it records the
// rename, which must be done before m_name is overwritten.
BOOL CZorMATGroup::SetName(const std::wstring& name, MatGroupEvents& events) {
  CItemsLock::Hold hold(m_lock);
  if (name == m_name) return FALSE;
  // The accounts keep the group name they were added under.
  if (!m_name.empty()) events.GroupRenamed(m_name, name);
  m_name = name;
  return TRUE;
}

BOOL CZorMATGroup::AddAccount(const std::wstring& name, double percent) {
  MatGroupEvents events;
  const BOOL added = AddAccount(name, percent, events);
  if (m_session) m_session->Fire(events);
  return added;
}

BOOL CZorMATGroup::AddAccount(const std::wstring& name, double percent, MatGroupEvents& events) {
  CItemsLock::Hold hold(m_lock);
  if (Holds(name)) return FALSE;
  CComObject<CZorMATAccount>* made = nullptr;
  if (FAILED(CComObject<CZorMATAccount>::CreateInstance(&made))) return FALSE;
  TZorPtr<CZorMATAccount> account(made);
  account->SetSession(m_session);
  // Name and group go in before the percent, because SetPercent puts both into the event it
  // records.
  account->SetName(name);
  account->SetGroup(m_name);
  // A new account holds 1.0: any other percent is announced as set.
  account->SetPercent(percent, events);
  m_accounts.push_back(account);
  events.AccountAdded(m_name, name, percent);
  return TRUE;
}

BOOL CZorMATGroup::RemoveAccount(const std::wstring& name) {
  MatGroupEvents events;
  const BOOL removed = RemoveAccount(name, events);
  if (removed && m_session) m_session->Fire(events);
  return removed;
}

BOOL CZorMATGroup::RemoveAccount(const std::wstring& name, MatGroupEvents& events) {
  TZorPtr<CZorMATAccount> removed;  // let go after the lock
  CItemsLock::Hold hold(m_lock);
  for (auto at = m_accounts.begin(); at != m_accounts.end(); ++at) {
    if ((*at)->Name() != name) continue;
    removed = std::move(*at);
    m_accounts.erase(at);
    events.AccountRemoved(m_name, name);
    // The erase has invalidated the iterator, so the loop must end here.
    return TRUE;
  }
  return FALSE;
}

void CZorMATGroup::Empty() {
  // Locals are destroyed in reverse order: the lock is left first, and only then are the accounts
  // in this vector released.
  std::vector<TZorPtr<CZorMATAccount>> gone;
  CItemsLock::Hold hold(m_lock);
  gone.swap(m_accounts);
}

std::wstring CZorMATGroup::Name() {
  CItemsLock::Hold hold(m_lock);
  return m_name;
}

bool CZorMATGroup::HoldsAccount(const std::wstring& name) {
  CItemsLock::Hold hold(m_lock);
  return Holds(name);
}

bool CZorMATGroup::Holds(const std::wstring& name) {
  if (name.empty()) return false;
  for (const TZorPtr<CZorMATAccount>& account : m_accounts)
    if (account->Name() == name) return true;
  return false;
}

std::vector<TZorPtr<CZorMATAccount>> CZorMATGroup::Accounts() {
  CItemsLock::Hold hold(m_lock);
  return m_accounts;
}
