// CZorMATGroup (coclass ZorMATGroup, not creatable by clients): one named
// multi-account group and its accounts in the order they were added, each
// key once (exact, case-sensitive). Made by the group collection. Free-
// threaded: any thread calls it. Its lock (the one LockItems hands out)
// guards the name and the accounts; events are fired after it is left.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CItemsLock.h"
#include "CZorMATAccount.h"
#include "MatGroupEvents.h"
#include "TZorPtr.h"
#include "com/atlcom.h"
#include "idl/zorcom_settings.h"

class CZorMATGroup : public IDispatchImpl<IZorMATGroup>, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  CZorMATGroup();
  ~CZorMATGroup();

  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorMATGroup)
  COM_INTERFACE_ENTRY(IZorMATGroup)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  // Lets the accounts go, without events.
  void FinalRelease();

  // The collection's call, before it hands the group out.
  void SetSession(std::shared_ptr<MatGroupsSession> session) { m_session = std::move(session); }

  // IZorMATGroup
  HRESULT get_Item(LONG index, IZorMATAccount** account) override;
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Name(BSTR* name) override;
  HRESULT IsAccountPresent(BSTR semiDelimited, VARIANT_BOOL* present) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  // ERROR_NOT_OWNER, changing nothing, on a thread that holds no lock.
  HRESULT UnlockItems() override;

  // The module's calls (any thread). Each that takes `events` adds its
  // events there for the caller to fire; the others fire their own.
  // FALSE for the current name; a rename of a group that had a name fires
  // OnMATGroupsGroupRenamed (old, new).
  BOOL SetName(const std::wstring& name);
  BOOL SetName(const std::wstring& name, MatGroupEvents& events);
  // FALSE when the account is present or cannot be made. A percent other
  // than 1.0 fires OnMATAccountPercentSet, then OnMATGroupAccountAdded.
  BOOL AddAccount(const std::wstring& name, double percent);
  BOOL AddAccount(const std::wstring& name, double percent, MatGroupEvents& events);
  // The first account of that key; fires OnMATGroupAccountRemoved.
  BOOL RemoveAccount(const std::wstring& name);
  BOOL RemoveAccount(const std::wstring& name, MatGroupEvents& events);
  // Lets every account go, without events.
  void Empty();
  std::wstring Name();
  bool HoldsAccount(const std::wstring& name);
  // The accounts now, in their order.
  std::vector<TZorPtr<CZorMATAccount>> Accounts();

 private:
  bool Holds(const std::wstring& name);  // under m_lock

  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  std::shared_ptr<MatGroupsSession> m_session;  // set before the group is shared
  CItemsLock m_lock;
  std::wstring m_name;                              // m_lock
  std::vector<TZorPtr<CZorMATAccount>> m_accounts;  // m_lock
};
