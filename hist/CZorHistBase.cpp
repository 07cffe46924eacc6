/*
 * Holds the state of one history request behind the object's lock and queues the object with its
 * manager. SetParent has to come before InternalSendRequest, which fills the request record and
 * hands the object over. The manager is held from SetParent until BaseFinalRelease.
 */
#include "CZorHistBase.h"

#include "CLock.h"
#include "CZorHistMgr.h"
#include "zddll.h"

#include <cstdio>
#include <utility>

HRESULT CZorHistBase::OnTSData(TSRECORD*) { return S_OK; }

void CZorHistBase::SetParent(CZorHistMgr* parent) {
  CLock lock(m_csObject, TRUE);
  // The first parent stays; a later one or a null is ignored, so the single Hold matches the
  // single Unhold at release.
  if (m_pParent || !parent) return;
  parent->Hold();
  m_pParent = parent;
}

IZorHistNotify* CZorHistBase::GetNotify() {
  CLock lock(m_csObject, TRUE);
  IZorHistNotify* notify = m_pNotify;
  // Referenced under the lock, so a concurrent release of the member cannot free it first. The
  // caller must release a non-null result.
  if (notify) notify->AddRef();
  return notify;
}

LONG CZorHistBase::GetRequestId() {
  CLock lock(m_csObject, TRUE);
  return m_lRequestId;
}

HWND CZorHistBase::GetTargetWindow() {
  CLock lock(m_csObject, TRUE);
  return m_hwndTarget;
}

void CZorHistBase::SetReadyForUpdates() {
  CLock lock(m_csObject, TRUE);
  m_bReadyForUpdates = true;
}

KqREMOTE CZorHistBase::GetRemote() {
  CLock lock(m_csObject, TRUE);
  return m_remote;
}

void CZorHistBase::SetRemote(const KqREMOTE& remote) {
  CLock lock(m_csObject, TRUE);
  m_remote = remote;
}

void CZorHistBase::SetRequestId(LONG id) {
  CLock lock(m_csObject, TRUE);
  m_lRequestId = id;
}

void CZorHistBase::SetLastErrorCode(LONG code) {
  CLock lock(m_csObject, TRUE);
  m_lLastErrorCode = code;
}

HRESULT CZorHistBase::BaseFinalConstruct() {
  zd_sev_msg(ZD_TRACE, "CZorHistBase::FinalConstruct 0x%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  return S_OK;
}

void CZorHistBase::BaseFinalRelease() {
  zd_sev_msg(ZD_TRACE, "CZorHistBase::FinalRelease 0x%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  CZorHistMgr* parent = nullptr;
  {
    CLock lock(m_csObject, TRUE);
    m_pNotify.Release();
    // Taken out under the lock but called after it is let go, so the manager never runs these
    // calls with this lock held. Unhold comes last because it may drop what keeps the manager
    // alive.
    parent = std::exchange(m_pParent, nullptr);
  }
  if (parent) {
    parent->UnadviseTimeAndSales(this);
    parent->Unhold();
  }
}

// A first form of the request: stores what the protocol reads and queues
// the object.
HRESULT CZorHistBase::InternalSendRequest(BSTR symbol, LONG requestId, LONG periodOrFilter, DATE, DATE,
                                          LONG maxRecords, VARIANT_BOOL) {
  CLock lock(m_csObject, TRUE);
  // Fails before any field changes, so an earlier request's values stay intact.
  if (!m_pParent) return E_UNEXPECTED;
  m_strSymbol = ZorUtf8FromBstr(symbol);
  m_lRequestId = requestId;
  // Cleared first, so nothing from an earlier request survives in fields not set below.
  m_remote = KqREMOTE{};
  m_remote.marker = kRemoteValidMarker;
  // A leading "+" shifts the kind by hkPlusOffset; an empty symbol keeps the base kind.
  m_remote.kind = BaseKind() + (!m_strSymbol.empty() && m_strSymbol[0] == '+' ? hkPlusOffset : 0);
  m_remote.periodOrFilter = periodOrFilter;
  m_remote.maxRecords = maxRecords;
  // Cuts a long symbol to fit, always NUL-ended, while m_strSymbol keeps the whole text.
  std::snprintf(m_remote.symbol, sizeof m_remote.symbol, "%s", m_strSymbol.c_str());
  m_hwndTarget = m_pParent->GetCompWnd();
  m_bReadyForUpdates = false;
  // Queued last, once every field the request needs is in place.
  m_pParent->AddRequest(this);
  return S_OK;
}
