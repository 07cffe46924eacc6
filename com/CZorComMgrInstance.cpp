// The session manager's per-user instance guard: one logged-in session of a
// user per machine.
#include <cctype>

#include "CZorComMgr.h"
#include "zddll.h"

std::string CZorComMgr::MakeSingleInstanceMutexName(const char* user) {
  std::string name = user ? user : "";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "ZorComMgrMutex:" + name;
}

BOOL CZorComMgr::CreateSingleInstanceMutex(bool* heldElsewhere) {
  if (heldElsewhere) *heldElsewhere = false;
  const std::string name = MakeSingleInstanceMutexName(GetUserName().c_str());
  std::lock_guard<std::mutex> guard(m_instanceMutexLock);
  // Kept, not let go and taken again, so that no other process can take it
  // in between.
  if (m_pInstanceMutex && m_strInstanceMutexName == name) return TRUE;
  m_pInstanceMutex.reset();
  m_strInstanceMutexName.clear();
  CInstanceLock::Outcome outcome;
  m_pInstanceMutex = CInstanceLock::Take(name, &outcome);
  if (m_pInstanceMutex) {
    m_strInstanceMutexName = name;
    return TRUE;
  }
  if (heldElsewhere) *heldElsewhere = outcome == CInstanceLock::Outcome::HeldElsewhere;
  if (outcome == CInstanceLock::Outcome::Unavailable)
    zd_sev_msg(ZD_WARNING, "CZorComMgr::CreateSingleInstanceMutex: the runtime folder cannot hold %s", name.c_str());
  return FALSE;
}

void CZorComMgr::DestroySingleInstanceMutex() {
  std::lock_guard<std::mutex> guard(m_instanceMutexLock);
  m_pInstanceMutex.reset();
  m_strInstanceMutexName.clear();
}

bool CZorComMgr::HoldsSingleInstanceMutex() {
  std::lock_guard<std::mutex> guard(m_instanceMutexLock);
  return m_pInstanceMutex != nullptr;
}

HRESULT CZorComMgr::IsPreviousInstanceDetected(BSTR bstrUserName, VARIANT_BOOL* detected) {
  if (!detected) return E_POINTER;
  if (HoldsSingleInstanceMutex()) {
    *detected = VARIANT_TRUE;
    return S_OK;
  }
  const std::string name = MakeSingleInstanceMutexName(ZorUtf8FromBstr(bstrUserName).c_str());
  *detected = CInstanceLock::IsHeld(name) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
