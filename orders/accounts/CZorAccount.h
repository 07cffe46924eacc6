// CZorAccount: one trading account of the logged-in user - its key, balances
// and margin figures, trading permissions, per-route counters of the day and
// load state. Created only by the account collection (CZorAccounts), which
// holds it until it is emptied; free-threaded (a marshaler of its own), so
// hosts call it on any thread. Every update runs on the order module's queue
// thread. The object's lock (Lock/Unlock) guards the texts, the balances and
// the route counters; the state, the day's totals, the account type and the
// permission word are atomics read without it. Lock order: route collection,
// then account (GetRouteStat); a position's lock before the account's. No
// event is fired under the account's lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "AccountJournal.h"
#include "TextSet.h"
#include "TradingState.h"
#include "ZORMessage.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderClient;

// The module's own way from an IZorAccount back to its object: answered only
// by CZorAccount, so a foreign IZorAccount is never taken for one.
struct IZorAccountLocal : IUnknown {
  virtual CZorAccount* Self() = 0;
};
ZOR_DEFINE_IID(IZorAccountLocal, "94FCDFD1-BF50-4EC7-9A80-0C464CEDEBBA");

class CZorAccount : public CComObjectRootEx<CComMultiThreadModel>,
                    public IDispatchImpl<IZorAccount>,
                    public IZorAccountPriv,
                    public IZorAccountLocal,
                    public ITradingAccount {
 public:
  // Permission-word bits (field 5025).
  enum : LONG {
    kPermEquities = 1,
    kPermOptions = 2,
    kPermFutures = 4,
    kPermOmnibus = 8,
    kPermForex = 16,
    kPermCADEquities = 32,
  };
  // Which counter GetRouteStat reads.
  enum class RouteStat { Shares, Cancels, Trades };
  // What buying power reads of the account, taken together under its lock.
  struct BuyingPowerInputs {
    double currentExcess = 0.0;
    double mmrMultiplier = 1.0;
    std::string currency;  // "USD" unless the server named another
  };

  CZorAccount();
  ~CZorAccount();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorAccount)
  COM_INTERFACE_ENTRY(IZorAccount)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  COM_INTERFACE_ENTRY(IZorAccountPriv)
  COM_INTERFACE_ENTRY(IZorAccountLocal)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The object behind an IZorAccount of this module; null for any other.
  static CZorAccount* FromInterface(IZorAccount* account);

  // The order client it works for (queue-thread calls, routes, sends); the
  // collection detaches it (null) when it lets the account go.
  void SetClient(CZorOrderClient* client) { m_pClient = client; }
  CZorOrderClient* GetClient() const { return m_pClient.load(); }

  // Splits the key at ';' into bank, branch, customer and account.
  void Init(const std::string& key);
  const std::string& Key() const { return m_strKey; }  // fixed after Init
  std::string GetCustomer();
  std::string GetAccountNumber();
  std::string GetRoutingId();
  BuyingPowerInputs GetBuyingPowerInputs();

  // Balance message 'B' (queue thread).
  void UpdateStaticFields(const ZORMessage& msg);
  void BalanceUpdate(const ZORMessage& msg);
  // The caller holds the account's lock. Adds the deltas, stores the
  // excesses given, recomputes CurrentEquity and, when asked and the local
  // API is on, sends the balances to it as 'U'.
  void UpdateBalInfo(const double* currentExcess, const double* overnightExcess, const double& marginDelta,
                     const double& realizedDelta, const double& commissionDelta, BOOL sendToApi);

  // Counters of the day, per route name (queue thread).
  void IncrementTrades(const std::string& route);
  void IncrementCancels(const std::string& route);
  void IncrementShares(const std::string& route, LONG shares);
  // The counter of route number index of the route collection; 0 when the
  // index is outside it or the route has no counters.
  LONG GetRouteStat(LONG index, RouteStat which);

  enumAcctState GetState() const { return m_state.load(); }
  bool IsLoaded() const { return GetState() == asLoaded; }
  bool IsReloading() const { return GetState() == asReloading; }
  // Balance, order and position events reach hosts only for loaded accounts.
  bool ShouldSendEvents() const { return IsLoaded(); }
  bool IsOmnibusAccount() const { return (m_lPermissions.load() & kPermOmnibus) != 0; }
  LONG GetAcctType() const { return m_lAcctType.load(); }
  // The "WarnExecId" setting: the journal shows its warnings in a box.
  bool WarnsOnExecId() const { return m_bWarnExecId; }

  void SetLoaded();
  // Loaded or unavailable: asks for the activity again.
  void Reload();

  // ITradingAccount (queue thread)
  IZorAccount* GetZorAccount() override { return this; }
  std::string GetSemiDelimited() override { return m_strKey; }
  bool IsStaleMessage(const ZORMessage& msg) override;
  bool FirstApplication(const std::string& execId) override;
  void JournalMessage(const ZORMessage& msg, const std::string& execId) override;
  bool IsJournalLoading() override;
  bool IsLoading() override { return GetState() == asLoading; }
  void LoadJournal() override;
  void RequestNewActivity() override;
  void OnAccountUnavailable() override;
  void OnBeginNewActivity(const ZORMessage& msg) override;
  void OnEndNewActivity() override;
  // 23:50 and the collection's emptying (queue thread, or any thread
  // destroying the connection).
  void CloseJournal();

  // IZorAccountLocal
  CZorAccount* Self() override { return this; }

  // IZorAccount
  HRESULT get_Bank(BSTR* bank) override;
  HRESULT get_Branch(BSTR* branch) override;
  HRESULT get_Customer(BSTR* customer) override;
  HRESULT get_Account(BSTR* account) override;
  HRESULT get_SemiDelimited(BSTR* key) override;
  HRESULT get_MorningCash(double* value) override;
  HRESULT get_MorningExcess(double* value) override;
  HRESULT get_CurrentExcess(double* value) override;
  HRESULT get_DailyRealizedPL(double* value) override;
  HRESULT get_TradesToday(LONG lIndex, LONG* count) override;
  HRESULT get_CancelsToday(LONG lIndex, LONG* count) override;
  HRESULT get_SharesToday(LONG lIndex, LONG* count) override;
  HRESULT get_MorningEquity(double* value) override;
  HRESULT get_CurrentEquity(double* value) override;
  HRESULT get_MorningBP(double* value) override { return Zero(value); }
  HRESULT get_CurrentBP(double* value) override { return Zero(value); }
  HRESULT get_AcctType(LONG* type) override;
  HRESULT get_MornOvernightBP(double* value) override { return Zero(value); }
  HRESULT get_Credit(double* value) override;
  HRESULT get_MMRMultiplier(double* value) override;
  HRESULT get_PermedForOptions(VARIANT_BOOL* permed) override { return Perm(permed, kPermOptions); }
  HRESULT get_PermedForFutures(VARIANT_BOOL* permed) override { return Perm(permed, kPermFutures); }
  HRESULT get_CurrentOvernightBP(double* value) override { return Zero(value); }
  HRESULT get_IsOmnibusAccount(VARIANT_BOOL* omnibus) override { return Perm(omnibus, kPermOmnibus); }
  HRESULT Load() override;
  HRESULT get_State(enumAcctState* state) override;
  HRESULT get_PermedForForex(VARIANT_BOOL* permed) override { return Perm(permed, kPermForex); }
  HRESULT get_PermedForEquities(VARIANT_BOOL* permed) override { return Perm(permed, kPermEquities); }
  HRESULT get_BaseCurrency(BSTR* currency) override;
  HRESULT get_MMRUsed(double* value) override;
  HRESULT get_RoutingID(BSTR* routingId) override;
  HRESULT get_OvernightExcess(double* value) override;
  HRESULT get_PermedForCADEquities(VARIANT_BOOL* permed) override { return Perm(permed, kPermCADEquities); }

  // IZorAccountPriv (the buying-power pair lives with the buying-power code)
  HRESULT get_CommissionPlan(double* plan) override;
  HRESULT GetSymbolBuyingPower(BSTR symbol, double* bp) override;
  HRESULT GetSymbolBuyingPowerQuantity(BSTR symbol, double price, LONG* qty) override;

  IUnknown* m_pFTM = nullptr;

 private:
  static HRESULT Zero(double* value);
  HRESULT Perm(VARIANT_BOOL* permed, LONG bit) const;
  HRESULT Field(double* value, const double& field);
  HRESULT Str(BSTR* out, const std::string& field);
  HRESULT Counter(LONG index, LONG* count, const std::atomic<LONG>& total, RouteStat which);
  void Increment(const std::string& route, RouteStat which, LONG n);
  void SetMultiplierForType(LONG acctType);
  void RecomputeEquity();

  std::atomic<CZorOrderClient*> m_pClient{nullptr};

  // Fixed after Init (on the queue thread, before the account is listed).
  std::string m_strKey;

  // The object's lock.
  std::string m_strBank, m_strBranch, m_strCustomer, m_strAccount;
  std::string m_strCurrency = "USD";
  std::string m_strBaseCurrency;  // empty until the server names one
  std::string m_strRoutingId;
  std::string m_strSubscribeId;
  double m_dMorningCash = 0.0;
  double m_dMorningExcess = 0.0;
  double m_dCurrentExcess = 0.0;
  double m_dOvernightExcess = 0.0;
  double m_dDailyRealizedPL = 0.0;
  double m_dCommission = 0.0;
  double m_dMorningEquity = 0.0;
  double m_dCurrentEquity = 0.0;
  double m_dCredit = 0.0;
  double m_dMMRMultiplier = 1.0;
  double m_dCommissionPlan = 0.0;
  double m_dMMRUsed = 0.0;
  // Route name -> counters: keyed by name, so re-sorting the route list
  // never moves a count to another route.
  std::unordered_map<std::string, ROUTESTATS> m_mapRouteStats;

  std::atomic<LONG> m_lTradesToday{0}, m_lCancelsToday{0}, m_lSharesToday{0};
  std::atomic<LONG> m_lAcctType{0};
  std::atomic<LONG> m_lPermissions{0};
  std::atomic<enumAcctState> m_state{asUnloaded};
  bool m_bWarnExecId = false;  // set at construction

  std::unique_ptr<IAccountJournal> m_journal;  // made at FinalConstruct
  // Queue thread only: the execution ids of every message applied to the
  // trading state of this account's life.
  TextSet m_appliedExecIds;
};
