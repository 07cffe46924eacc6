#include "CZorAlerts.h"

#include "CZorAlert.h"
#include "CZorComMgr.h"
#include "com/atlenum.h"
#include "zddll.h"
#include "zorcommon/CZorDateTime.h"

CZorAlerts::CZorAlerts() { zd_msg(ZD_TRACE, "CZorAlerts::CZorAlerts"); }

CZorAlerts::~CZorAlerts() { zd_msg(ZD_TRACE, "CZorAlerts::~CZorAlerts"); }

// A marshaler of its own, as the alerts' own: the log may outlive the
// session manager in a host's hands.
HRESULT CZorAlerts::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

void CZorAlerts::FinalRelease() {
  std::vector<CZorAlert*> alerts;
  {
    CItemsLock::Hold hold(m_lock);
    alerts.swap(m_alerts);
    m_pSession = nullptr;
  }
  for (CZorAlert* alert : alerts) alert->Release();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorAlerts::SetSession(CZorComMgr* session) {
  CItemsLock::Hold hold(m_lock);
  m_pSession = session;
}

// Entered under the lock: the session manager's final release detaches it
// under this lock first, then waits for the calls that entered.
CZorComMgr* CZorAlerts::EnterSession() { return m_pSession && m_pSession->EnterClientCall() ? m_pSession : nullptr; }

void CZorAlerts::Add(LONG event, LONG severity, const std::string& text, std::optional<DATE> when) {
  CComObject<CZorAlert>* alert = nullptr;
  if (FAILED(CComObject<CZorAlert>::CreateInstance(&alert)) || !alert) return;
  alert->AddRef();  // the array's
  alert->Set(event, severity, text, when ? *when : CZorDateTime::GetTickCount());
  CZorComMgr* session = nullptr;
  {
    CItemsLock::Hold hold(m_lock);
    m_alerts.push_back(alert);
    session = EnterSession();
  }
  if (!session) return;
  session->Fire_OnAlertAdded(alert);
  session->LeaveClientCall();
}

void CZorAlerts::ClearAllNonInternal() {
  std::vector<CZorAlert*> removed;
  CZorComMgr* session = nullptr;
  {
    CItemsLock::Hold hold(m_lock);
    for (size_t i = m_alerts.size(); i-- > 0;) {
      if (m_alerts[i]->Event() == CZorAlert::kInternalEvent) continue;
      removed.push_back(m_alerts[i]);
      m_alerts.erase(m_alerts.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!removed.empty()) session = EnterSession();
  }
  // Released outside the lock: a host's last reference may be among them.
  for (CZorAlert* alert : removed) alert->Release();
  if (!session) return;
  session->Fire_OnAlertsRefresh();
  session->LeaveClientCall();
}

HRESULT CZorAlerts::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  CItemsLock::Hold hold(m_lock);
  *count = static_cast<LONG>(m_alerts.size());
  return S_OK;
}

HRESULT CZorAlerts::get_Item(LONG index, IZorAlert** alert) {
  if (!alert) return E_POINTER;
  *alert = nullptr;
  CItemsLock::Hold hold(m_lock);
  if (index < 0 || static_cast<size_t>(index) >= m_alerts.size()) return E_INVALIDARG;
  *alert = m_alerts[static_cast<size_t>(index)];
  (*alert)->AddRef();
  return S_OK;
}

HRESULT CZorAlerts::get__NewEnum(IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  CComObject<CComEnumVariant>* snapshot = nullptr;
  HRESULT hr = CComObject<CComEnumVariant>::CreateInstance(&snapshot);
  if (FAILED(hr)) return hr;
  CComPtr<IUnknown> holder(snapshot->GetUnknown());
  std::vector<VARIANT> items;
  {
    CItemsLock::Hold hold(m_lock);
    items.resize(m_alerts.size());
    for (size_t i = 0; i < m_alerts.size(); ++i) {
      VariantInit(&items[i]);
      items[i].vt = VT_DISPATCH;
      items[i].pdispVal = static_cast<IZorAlert*>(m_alerts[i]);
      m_alerts[i]->AddRef();
    }
  }
  hr = snapshot->Init(items.data(), items.data() + items.size(), nullptr, AtlFlagTakeOwnership);
  if (FAILED(hr)) {
    for (VARIANT& v : items) VariantClear(&v);
    return hr;
  }
  *enumerator = holder.Detach();
  return S_OK;
}

HRESULT CZorAlerts::LockItems() {
  m_lock.Lock();
  return S_OK;
}

// Only the thread that holds the lock through LockItems may let it go;
// another thread's unlock would release a lock it does not own.
HRESULT CZorAlerts::UnlockItems() { return m_lock.Unlock() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_OWNER); }

HRESULT CZorAlerts::AddAlert(BSTR text, LONG event, LONG severity, DATE when) {
  if (when == 0.0) Add(event, severity, ZorUtf8FromBstr(text));
  else Add(event, severity, ZorUtf8FromBstr(text), when);
  return S_OK;
}
