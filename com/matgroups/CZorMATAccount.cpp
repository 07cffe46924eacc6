/*
 * Serves one account's name, group name and percent as copies taken under the account's lock. A
 * change of name or group is silent, while a change of percent leaves an event in a list that the
 * caller, or the one-argument SetPercent itself, fires afterwards.
 */
#include "CZorMATAccount.h"

#include "MatGroupText.h"

HRESULT CZorMATAccount::FinalConstruct() {
  // A marshaler of its own: one borrowed from the session manager would
  // count on the manager, which the account may outlive in a host's hands.
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorMATAccount::FinalRelease() {
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

HRESULT CZorMATAccount::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = MatBstr(Name());
  return S_OK;
}

HRESULT CZorMATAccount::get_Group(BSTR* group) {
  if (!group) return E_POINTER;
  CItemsLock::Hold hold(m_lock);
  *group = MatBstr(m_group);
  return S_OK;
}

HRESULT CZorMATAccount::get_Percent(double* percent) {
  if (!percent) return E_POINTER;
  *percent = Percent();
  return S_OK;
}

void CZorMATAccount::SetName(const std::wstring& name) {
  CItemsLock::Hold hold(m_lock);
  m_name = name;
}

void CZorMATAccount::SetGroup(const std::wstring& group) {
  CItemsLock::Hold hold(m_lock);
  m_group = group;
}

void CZorMATAccount::SetPercent(double value) {
  MatGroupEvents events;
  SetPercent(value, events);
  // The overload left the lock when it returned, so Fire runs without it; with no session the
  // event is dropped.
  if (m_session) m_session->Fire(events);
}

void CZorMATAccount::SetPercent(double value, MatGroupEvents& events) {
  CItemsLock::Hold hold(m_lock);
  // Starting from 1.0, setting 0.5 records one event carrying 0.5, and setting 0.5 again records
  // none.
  const double old = m_percent;
  m_percent = value;
  if (old != value) events.PercentSet(m_group, m_name, value);
}

std::wstring CZorMATAccount::Name() {
  CItemsLock::Hold hold(m_lock);
  return m_name;
}

double CZorMATAccount::Percent() {
  CItemsLock::Hold hold(m_lock);
  return m_percent;
}
