// CZorAlerts (coclass ZorAlerts): the session's alert log, oldest first,
// without a size limit. The session manager makes it at its start and keeps
// it; it and the other modules add alerts (Add, IZorAlertsPriv::AddAlert)
// from any thread, and each addition and each clear that removed something
// is announced through the session manager's events (OnAlertAdded,
// OnAlertsRefresh) on the adding thread after the object lock is left.
// Free-threaded. The object lock (recursive, m_lock) guards the array; a
// host holds it over a loop with LockItems / UnlockItems.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CItemsLock.h"
#include "com/atlcom.h"
#include "idl/zorcom.h"

class CZorAlert;
class CZorComMgr;

class CZorAlerts : public IDispatchImpl<IZorAlerts>,
                   public IZorAlertsPriv,
                   public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorAlerts, &CLSID_ZorAlerts> {
 public:
  CZorAlerts();
  ~CZorAlerts();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  DECLARE_REGISTRY(CZorAlerts, "Ravelin.ZorAlerts.1", "Ravelin.ZorAlerts", "ZorAlerts Class", THREADFLAGS_BOTH)

  BEGIN_COM_MAP(CZorAlerts)
  COM_INTERFACE_ENTRY(IZorAlerts)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorAlertsPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The session manager whose events announce the log's changes: named
  // after it made this object, detached (null) as its final release begins.
  void SetSession(CZorComMgr* session);
  // Appends an alert (text in UTF-8; no time: now, the server's time) and
  // announces it; nothing when no alert object can be made.
  void Add(LONG event, LONG severity, const std::string& text, std::optional<DATE> when = std::nullopt);
  // Removes every alert whose event is not the internal one (30014), the
  // others kept in their order; announces a refresh when it removed any.
  void ClearAllNonInternal();

  // IZorAlerts (vtable order).
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorAlert** alert) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;

  // IZorAlertsPriv: a time of exactly 0 means now. Always S_OK.
  HRESULT AddAlert(BSTR text, LONG event, LONG severity, DATE when) override;

 private:
  // The session manager, entered as a client call so that it stays while
  // an event is fired after the lock is left; null without one. The object
  // lock is held.
  CZorComMgr* EnterSession();

  IUnknown* m_pFTM = nullptr;           // FinalConstruct to FinalRelease
  CItemsLock m_lock;                    // the object lock
  CZorComMgr* m_pSession = nullptr;     // m_lock
  std::vector<CZorAlert*> m_alerts;     // one reference each; m_lock
};
