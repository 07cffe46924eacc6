// CZorAccounts: every account of the logged-in user in order of arrival,
// with the look-ups by key and by number, the recently used list (at most
// 10, most recent first), its saved text form and the default account. The
// order client creates it at final construction, installs Trading() in its
// trading-state slot and hands it out as Accounts; free-threaded (a marshaler
// of its own). The queue thread adds accounts and applies balances; hosts
// call the interfaces on any thread. One re-entrant lock (the object's,
// LockItems) guards the list, the maps, the recently used list, the saved
// list and the default; it is taken before an account's lock. Every event
// (OnDefaultAccountChanged, OnBalanceUpdate and the accounts' own) fires
// with this lock released, and the accounts' reloads, requests and loading
// windows run outside it on a referenced snapshot.
#pragma once
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "CZorAccount.h"
#include "TradingState.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderClient;

class CZorAccounts : public CComObjectRootEx<CComMultiThreadModel>,
                     public IDispatchImpl<IZorAccounts>,
                     public IZorAccountsMRU,
                     public IZorAccountsPriv {
 public:
  static constexpr size_t kMaxMRU = 10;

  CZorAccounts();
  ~CZorAccounts();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorAccounts)
  COM_INTERFACE_ENTRY(IZorAccounts)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorAccountsMRU)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  COM_INTERFACE_ENTRY(IZorAccountsPriv)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The order client the accounts work for (before any account exists);
  // sizes the maps from its previous session's account count.
  void SetClient(CZorOrderClient* client);
  // The dispatcher's face of the collection (lives as long as the object).
  ITradingAccounts& Trading() { return m_trading; }

  // Internal look-ups (any thread): the account with a reference, or null.
  TZorPtr<CZorAccount> FindBySemiDelimited(const std::string& key);
  TZorPtr<CZorAccount> FindBySemiDelimited(const ZORMessage& msg);
  // The one account whose customer or account number this is. A number
  // that several accounts share, or that is one account's customer number
  // and another's account number, names no account: false and key empty.
  bool FindByCustOrAccount(const std::string& number, std::string& key);
  // The short account entry (CAcctShortDlg), modal on the caller's thread:
  // TRUE with the account whose customer or account number was typed, TRUE
  // and no account for "*" or "*;*;*;*" (all accounts), FALSE otherwise.
  HRESULT ShowAcctShortDlg(IZorAccount** account, VARIANT_BOOL* ok);

  // Queue thread.
  void Add(const ZORMessage& msg);
  void BalanceUpdate(const ZORMessage& msg);
  void ReloadAllLoaded(const char* routingId);
  void MarkAccountsUnavailable(const char* routingId);
  void UpdateRoutingStatus(const std::string& routingId, bool available);
  void EndAllJournaling();
  // The connection is being destroyed, or the collection released.
  void EmptyMap();

  // IZorAccounts
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorAccount** account) override;
  HRESULT get_DefaultAccount(IZorAccount** account) override;
  HRESULT put_DefaultAccount(IZorAccount* account) override;
  HRESULT Find(BSTR bank, BSTR branch, BSTR customer, BSTR account, IZorAccount** found) override;
  HRESULT FindBySemiDelimited(BSTR key, IZorAccount** found) override;
  HRESULT ShowSelectAcctDlg(IZorAccount* initial, VARIANT_BOOL bInsertAllItem, IZorAccount** selected,
                            VARIANT_BOOL* ok) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;
  HRESULT LoadAll() override;

  // IZorAccountsMRU
  HRESULT get__MRUNewEnum(IUnknown** enumerator) override;
  HRESULT MRULockItems() override;
  HRESULT MRUUnlockItems() override;
  HRESULT get_MRUCount(LONG* count) override;
  HRESULT get_MRUItem(LONG index, IZorAccount** account) override;
  HRESULT VerifySavedList() override;
  HRESULT get_SavedList(BSTR* list) override;
  HRESULT put_SavedList(BSTR list) override;
  HRESULT MRUInsertHead(IZorAccount* account) override;
  HRESULT MRUInsertAt(IZorAccount* account, LONG pos) override;

  // IZorAccountsPriv
  HRESULT FindByCustOrAccount(BSTR number, IZorAccount** account) override;

  IUnknown* m_pFTM = nullptr;

 private:
  using AccountList = std::vector<TZorPtr<CZorAccount>>;

  // ITradingAccounts over this collection.
  class TradingSeam final : public ITradingAccounts {
   public:
    explicit TradingSeam(CZorAccounts& owner) : m_owner(owner) {}
    TradingAccountPtr FindBySemiDelimited(const std::string& key) override;
    TradingAccountPtr Find(const std::string& bank, const std::string& branch, const std::string& customer,
                           const std::string& account) override;
    TradingAccountPtr DefaultAccount() override;
    void Add(const ZORMessage& msg) override { m_owner.Add(msg); }
    void BalanceUpdate(const ZORMessage& msg) override { m_owner.BalanceUpdate(msg); }
    void EndAllJournaling() override { m_owner.EndAllJournaling(); }
    void ReloadAllLoaded(const char* route) override { m_owner.ReloadAllLoaded(route); }
    void VerifySavedList() override { m_owner.VerifySavedList(); }
    int32_t GetCount() override { return m_owner.m_count.load(); }
    void UpdateRoutingStatus(const std::string& id, bool available) override {
      m_owner.UpdateRoutingStatus(id, available);
    }
    void EmptyMap() override { m_owner.EmptyMap(); }

   private:
    CZorAccounts& m_owner;
  };

  // Under the lock.
  TZorPtr<CZorAccount> Lookup(const std::string& key);
  // The saved-list text of the recently used list (empty when it is).
  std::string MRUText();
  void EmptyMRU(bool saveFirst);
  // Sets the default (under the lock) and fires OnDefaultAccountChanged
  // after the lock is left; the caller must not hold it.
  void SetDefaultAndFire(IZorAccount* account);
  void FireDefaultAccountChanged(IZorAccount* account);
  // A referenced copy of the list, taken under the lock.
  AccountList Snapshot();
  HRESULT Enumerate(const AccountList& items, IUnknown** enumerator);

  std::atomic<CZorOrderClient*> m_pClient{nullptr};
  TradingSeam m_trading{*this};

  // The object's lock.
  AccountList m_accounts;
  std::unordered_map<std::string, CZorAccount*> m_mapKeys;  // into m_accounts
  // Customer or account number -> the keys of every account it names.
  std::unordered_map<std::string, std::vector<std::string>> m_mapNumbers;
  AccountList m_mru;
  std::string m_strSavedList;
  TZorPtr<IZorAccount> m_pDefault;
  std::atomic<LONG> m_count{0};      // m_accounts.size(), read without the lock
  std::atomic<LONG> m_mruCount{0};   // m_mru.size(), read without the lock
};
