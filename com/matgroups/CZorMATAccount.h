// CZorMATAccount (coclass ZorMATAccount, not creatable by clients): one
// account of one multi-account group, made by the group that holds it.
// Free-threaded: any thread calls it. Its lock guards the three fields; its
// event is fired after the lock is left.
#pragma once
#include <memory>
#include <string>

#include "CItemsLock.h"
#include "MatGroupEvents.h"
#include "com/atlcom.h"
#include "idl/zorcom_settings.h"

class CZorMATAccount : public IDispatchImpl<IZorMATAccount>, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorMATAccount)
  COM_INTERFACE_ENTRY(IZorMATAccount)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // Its group's calls, before it hands the account out.
  void SetSession(std::shared_ptr<MatGroupsSession> session) { m_session = std::move(session); }

  // IZorMATAccount
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Group(BSTR* group) override;
  HRESULT get_Percent(double* percent) override;

  // The module's calls (any thread).
  void SetName(const std::wstring& name);
  void SetGroup(const std::wstring& group);
  // Fires OnMATAccountPercentSet (group, name, value) when the value changes.
  void SetPercent(double value);
  // As SetPercent, the event added to `events` for the caller to fire.
  void SetPercent(double value, MatGroupEvents& events);
  std::wstring Name();
  double Percent();
  void LockItems() { m_lock.Lock(); }
  // False, changing nothing, on a thread that holds no lock.
  bool UnlockItems() { return m_lock.Unlock(); }

 private:
  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  std::shared_ptr<MatGroupsSession> m_session;  // set before the account is shared
  CItemsLock m_lock;
  std::wstring m_name;   // m_lock
  std::wstring m_group;  // m_lock
  double m_percent = 1.0;  // m_lock
};
