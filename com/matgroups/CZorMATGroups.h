// CZorMATGroups (coclass ZorMATGroups, not creatable by clients): the
// session's one collection of multi-account trading groups, in the order
// they were added, each name once (exact, case-sensitive). The session
// manager makes it, attaches itself as the session its events go through,
// and hands it out (IZorComMgr::MATGroups); the preferences document fills
// it and writes it back. Free-threaded: any thread calls it. Its lock (the
// one LockItems hands out) guards the groups; events are fired after every
// lock is left. The group manager window lives on the session module's
// queue thread, and only that thread touches it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CItemsLock.h"
#include "CZorMATGroup.h"
#include "MatGroupEvents.h"
#include "TZorPtr.h"
#include "com/atlcom.h"
#include "idl/zorcom_settings.h"

class CMATGroupMgrDlg;
class CZorComMgr;

class CZorMATGroups : public IDispatchImpl<IZorMATGroups>, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  // Accounts per group without a "MaxGroupAccts" setting.
  static constexpr int32_t kDefaultMaxAccounts = 100;

  // Reads "MaxGroupAccts" of the program's settings.
  CZorMATGroups();
  ~CZorMATGroups();

  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorMATGroups)
  COM_INTERFACE_ENTRY(IZorMATGroups)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  // Lets the groups go, without events.
  void FinalRelease();

  // The session manager's calls: it attaches itself after making the
  // collection and detaches (null) as its final release begins.
  void SetSession(CZorComMgr* session) { m_session->Attach(session); }

  // IZorMATGroups
  HRESULT get_Item(LONG index, IZorMATGroup** group) override;
  HRESULT get_Count(LONG* count) override;
  HRESULT ShowGroupManagerDlg() override;
  HRESULT FindByGroupName(BSTR name, IZorMATGroup** group) override;
  HRESULT FindByAccount(BSTR semiDelimited, IZorMATGroup** group) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  // ERROR_NOT_OWNER, changing nothing, on a thread that holds no lock.
  HRESULT UnlockItems() override;

  // The module's calls (any thread). Each that takes `events` adds its
  // events there for the caller to fire; the others fire their own.
  // A new group of that name, or null when the name is in use (or the
  // group cannot be made); fires OnMATGroupsGroupAdded.
  TZorPtr<CZorMATGroup> Add(const std::wstring& name);
  TZorPtr<CZorMATGroup> Add(const std::wstring& name, MatGroupEvents& events);
  // The first group named as `group` is; fires OnMATGroupsGroupRemoved.
  BOOL Remove(IZorMATGroup* group);
  // Lets every group go, without events.
  void Empty();
  // "AllAccounts" of every account of the order client at 1.0, added
  // last; null, and nothing added, when there are more accounts than a
  // group may hold, no accounts collection, or such a group already.
  TZorPtr<CZorMATGroup> CreateAllAccountsGroup();
  static std::wstring GetAllAccountsName() { return L"AllAccounts"; }
  int32_t GetMaxNumGroupAccounts() const { return m_maxAccounts; }
  // "*<user>:<group>": a star first and a colon anywhere.
  static BOOL IsImportedGroupName(const std::wstring& name);
  std::vector<TZorPtr<CZorMATGroup>> Groups();
  TZorPtr<CZorMATGroup> Find(const std::wstring& name);
  // The session the collection reaches the manager through.
  std::shared_ptr<MatGroupsSession> Session() const { return m_session; }
  // Fires events gathered by the calls that took them.
  void FireEvents(const MatGroupEvents& events) { m_session->Fire(events); }

  // The group manager window, on the queue thread: made and shown, or
  // brought to the front when it is there; destroyed as the thread ends;
  // the window's own last call once it is gone.
  void ThreadShowDlg();
  void ThreadDestroyDlg();
  void OnGroupMgrDlgPostNcDestroy();

 private:
  TZorPtr<CZorMATGroup> FindLocked(const std::wstring& name);  // under m_lock

  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  const std::shared_ptr<MatGroupsSession> m_session = std::make_shared<MatGroupsSession>();
  int32_t m_maxAccounts = kDefaultMaxAccounts;  // set by the constructor
  CItemsLock m_lock;
  std::vector<TZorPtr<CZorMATGroup>> m_groups;  // m_lock
  CMATGroupMgrDlg* m_pDlg = nullptr;            // the queue thread's
};
