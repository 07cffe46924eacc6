/*
 * Keeps one account's balances, counters and load state in step with the server's messages, and
 * answers hosts from them. Load only queues a request. RequestNewActivity asks the server for what
 * follows the journal's last execution id under a fresh subscription id, and OnEndNewActivity then
 * marks the account loaded. Balance changes meet in UpdateBalInfo, which recomputes the equity and
 * can pass the figures to the local API. The getters copy locked fields through Field and Str,
 * while the atomics are read directly.
 */
#include "CZorAccount.h"

#include <vector>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "SaturatingSum.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CTokenEx.h"

using namespace orderfields;

namespace {

// Message field numbers, except the last, which is a value sent in the sub-code field.
enum : int32_t {
  kAcctType = 127,
  kCommissionPlan = 1056,
  kFirstExecId = 1051,
  kLastExecId = 1052,
  kMorningCash = 5004,
  kMorningExcess = 5005,
  kCredit = 5018,
  kDailyRealizedPL = 5023,
  kCurrentEquity = 5024,  // the morning equity of a balance message, the current one of 'U'
  kPermissions = 5025,
  kCurrentExcess = 5027,
  kMMRMultiplier = 5029,
  kCurrency = 5030,
  kOvernightExcess = 5032,
  kLoadAccountCode = 9964,
};

constexpr int32_t kUnavailableShowMs = 5000;
// Account type 20 (forex) keeps the multiplier the server sent in 5029.
constexpr LONG kForexAcctType = 20;

// VARIANT_TRUE is -1, so a C++ true stored as it is would be 1 and fail a comparison with
// VARIANT_TRUE.
VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

CZorAccount::CZorAccount() {
  zd_sev_msg(ZD_TRACE, "CZorAccount::CZorAccount");
  m_mapRouteStats.reserve(10);
  CZorRegistry reg;
  DWORD warn = 0;
  // Stays false when the registry cannot be opened or the value cannot be read.
  m_bWarnExecId = reg.Open() && reg.GetDWORD("WarnExecId", warn) && warn != 0;
}

CZorAccount::~CZorAccount() { zd_sev_msg(ZD_TRACE, "CZorAccount::~CZorAccount"); }

HRESULT CZorAccount::FinalConstruct() {
  // The marshaler is aggregated on this object's controlling unknown, and m_pFTM owns a reference
  // to it that FinalRelease gives back. When this fails no journal is made, which is one reason
  // the journal calls below test m_journal.
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;
  m_journal = AccountJournals().MakeJournal(*this);
  return S_OK;
}

void CZorAccount::FinalRelease() {
  CloseJournal();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// Gives a borrowed pointer: it carries no reference and is good only as long as the caller holds
// the account.
CZorAccount* CZorAccount::FromInterface(IZorAccount* account) {
  if (!account) return nullptr;
  IZorAccountLocal* local = nullptr;
  if (FAILED(account->QueryInterface(ZorIIDOf<IZorAccountLocal>(), reinterpret_cast<void**>(&local))) || !local)
    return nullptr;
  CZorAccount* self = local->Self();
  local->Release();  // the caller's reference on `account` keeps it alive
  return self;
}

// The key "A;B;C;D" gives bank A, branch B, customer C and account D. Parts after the fourth are
// dropped from the split, but m_strKey keeps the whole text.
void CZorAccount::Init(const std::string& key) {
  ObjectLock lock(*this);
  std::vector<std::string> parts;
  CTokenEx::Split(key, ";", parts);
  // A key of fewer parts leaves the missing ones empty.
  parts.resize(4);
  m_strBank = parts[0];
  m_strBranch = parts[1];
  m_strCustomer = parts[2];
  m_strAccount = parts[3];
  m_strKey = key;
}

// Returned by value, so the copy is made under the lock and the caller never reads a string that
// is being changed.
std::string CZorAccount::GetCustomer() {
  ObjectLock lock(*this);
  return m_strCustomer;
}

std::string CZorAccount::GetAccountNumber() {
  ObjectLock lock(*this);
  return m_strAccount;
}

std::string CZorAccount::GetRoutingId() {
  ObjectLock lock(*this);
  return m_strRoutingId;
}

CZorAccount::BuyingPowerInputs CZorAccount::GetBuyingPowerInputs() {
  ObjectLock lock(*this);
  return {m_dCurrentExcess, m_dMMRMultiplier, m_strCurrency};
}

// Balances

void CZorAccount::UpdateStaticFields(const ZORMessage& msg) {
  ObjectLock lock(*this);
  // A field the message lacks keeps its earlier value, so a partial message can't wipe what a
  // fuller one set.
  if (Has(msg, kAcctType)) m_lAcctType = Int(msg, kAcctType);
  if (Has(msg, kPermissions)) m_lPermissions = Int(msg, kPermissions);
  if (Has(msg, kCommissionPlan)) m_dCommissionPlan = Double(msg, kCommissionPlan);
  if (Has(msg, kMMRMultiplier)) {
    // Zero is stored as it came, as it can't be inverted. A value of 0.25 is stored as 4, and a
    // value of 4 stays 4.
    double multiplier = Double(msg, kMMRMultiplier);
    // A margin rate (0.02) stands for its leverage (50).
    if (multiplier != 0.0 && multiplier < 1.0) multiplier = 1.0 / multiplier;
    m_dMMRMultiplier = multiplier;
  }
  if (Has(msg, kCurrency)) {
    m_strCurrency = Text(msg, kCurrency);
    m_strBaseCurrency = m_strCurrency;
  }
  // Not guarded by Has like the fields above: each message replaces the routing id, and an empty
  // one falls back to the client's target. Without a client it stays empty.
  m_strRoutingId = Text(msg, kRoutingId);
  if (m_strRoutingId.empty())
    if (CZorOrderClient* client = GetClient()) m_strRoutingId = client->GetTarget();
}

// Runs after UpdateStaticFields, so the multiplier of the account type replaces the one from field
// 5029 for every type but forex. The caller holds the lock.
void CZorAccount::SetMultiplierForType(LONG acctType) {
  switch (acctType) {
    case 1:
    case 9: m_dMMRMultiplier = 1.0; break;
    case 2: m_dMMRMultiplier = 4.0; break;
    case 4:
    case 7: m_dMMRMultiplier = 2.0; break;
    case 8: m_dMMRMultiplier = 3.33333; break;
    case 10: m_dMMRMultiplier = 10.0; break;
    case 12: m_dMMRMultiplier = 12.0; break;
    case kForexAcctType: break;
    default:
      m_dMMRMultiplier = 1.0;
      zd_sev_msg(ZD_WARNING, "CZorAccounts::BalanceUpdate: set default multiplier 1/1 for unknown acct type %d",
                 static_cast<int>(acctType));
      break;
  }
}

void CZorAccount::BalanceUpdate(const ZORMessage& msg) {
  // Comes first so that m_lAcctType already holds this message's type when SetMultiplierForType
  // reads it below.
  UpdateStaticFields(msg);
  ObjectLock lock(*this);
  // Morning cash together with an account type marks a full balance message, which sets the
  // morning figures anew. A message with just the credit changes that one figure, and any other
  // has done its work in UpdateStaticFields.
  if (Has(msg, kMorningCash) && Has(msg, kAcctType)) {
    m_dMorningCash = Double(msg, kMorningCash);
    m_dCurrentExcess = Double(msg, kCurrentExcess);
    m_dMorningExcess = Double(msg, kMorningExcess);
    m_dCredit = Double(msg, kCredit);
    // Without a morning equity the morning cash stands in for it.
    m_dMorningEquity = Has(msg, kCurrentEquity) ? Double(msg, kCurrentEquity) : m_dMorningCash;
    SetMultiplierForType(m_lAcctType.load());
    m_dCurrentEquity = m_dMorningEquity + m_dCredit;
    // The null pointers leave both excesses alone and the zero deltas add nothing, so this call
    // only recomputes the equity and sends the balances. The day's realized P/L and commission are
    // kept.
    UpdateBalInfo(nullptr, nullptr, 0.0, 0.0, 0.0, TRUE);
  } else if (Has(msg, kCredit)) {
    m_dCredit = Double(msg, kCredit);
    UpdateBalInfo(nullptr, nullptr, 0.0, 0.0, 0.0, TRUE);
  }
}

// Commission is kept as a positive cost and subtracted. Morning equity 10000, realized P/L -200,
// credit 500 and commission 30 give 10270. The caller holds the lock.
void CZorAccount::RecomputeEquity() { m_dCurrentEquity = m_dMorningEquity + m_dDailyRealizedPL + m_dCredit - m_dCommission; }

void CZorAccount::UpdateBalInfo(const double* currentExcess, const double* overnightExcess, const double& marginDelta,
                                const double& realizedDelta, const double& commissionDelta, BOOL sendToApi) {
  ObjectLock lock(*this);  // re-entrant: the caller's lock already
  m_dMMRUsed += marginDelta;
  m_dDailyRealizedPL += realizedDelta;
  m_dCommission += commissionDelta;
  // Null means "no new value", which a plain 0.0 could not say, since zero is a valid excess.
  if (currentExcess) m_dCurrentExcess = *currentExcess;
  if (overnightExcess) m_dOvernightExcess = *overnightExcess;
  RecomputeEquity();
  CZorOrderClient* client = GetClient();
  // The figures above are updated in any case; only the message to the local API depends on the
  // flag and the client.
  if (!sendToApi || !client || !client->IsAPIEnabled()) return;
  // Built and sent under the lock, so the API gets the balances in the order the updates were
  // made. The commission has no field of its own here and shows only in the current equity.
  ZORMessage balances;
  balances.SetMessageType('U');
  balances.SetMessageField(kBank, m_strBank.c_str());
  balances.SetMessageField(kBranch, m_strBranch.c_str());
  balances.SetMessageField(kCustomer, m_strCustomer.c_str());
  balances.SetMessageField(kAccountNo, m_strAccount.c_str());
  balances.SetMessageField(kCredit, m_dCredit);
  balances.SetMessageField(kCurrentExcess, m_dCurrentExcess);
  balances.SetMessageField(kOvernightExcess, m_dOvernightExcess);
  balances.SetMessageField(kCurrentEquity, m_dCurrentEquity);
  balances.SetMessageField(kDailyRealizedPL, m_dDailyRealizedPL);
  client->Trading().api->CacheAndSendApiMessage(balances);
}

// Counters

// The day's counts stop at their ends: the shares come from the server.
void CZorAccount::Increment(const std::string& route, RouteStat which, LONG n) {
  ObjectLock lock(*this);
  // Leaves the counters of a known route as they are; a new route starts at zero.
  auto [at, inserted] = m_mapRouteStats.try_emplace(route, ROUTESTATS{0, 0, 0});
  ROUTESTATS& stats = at->second;
  // Adds to the day's total and the route's counter together, so the two move in step under one
  // lock.
  auto add = [n](std::atomic<LONG>& total, LONG& perRoute) {
    total = SaturatingAdd(total.load(), n);  // written only here, under the lock
    AddSaturating(perRoute, n);
  };
  switch (which) {
    case RouteStat::Shares: add(m_lSharesToday, stats.lShares); break;
    case RouteStat::Cancels: add(m_lCancelsToday, stats.lCancels); break;
    case RouteStat::Trades: add(m_lTradesToday, stats.lTrades); break;
  }
}

void CZorAccount::IncrementTrades(const std::string& route) { Increment(route, RouteStat::Trades, 1); }
void CZorAccount::IncrementCancels(const std::string& route) { Increment(route, RouteStat::Cancels, 1); }
void CZorAccount::IncrementShares(const std::string& route, LONG shares) { Increment(route, RouteStat::Shares, shares); }

// Turns a position in the route list into a route name, then looks the counter up by that name.
LONG CZorAccount::GetRouteStat(LONG index, RouteStat which) {
  CZorOrderClient* client = GetClient();
  if (!client) return 0;
  CComPtr<IZorRoutes> routes;
  if (FAILED(client->get_Routes(&routes)) || !routes) return 0;
  // The route collection's lock first, the account's inside it.
  routes->LockItems();
  LONG count = 0;
  CComPtr<IZorRoute> route;
  CComBSTR name;
  // Count and item are read under one hold of the collection's lock, so the list can't change
  // between the range test and the fetch.
  if (SUCCEEDED(routes->get_Count(&count)) && index >= 0 && index < count &&
      SUCCEEDED(routes->get_Item(index, &route)) && route)
    route->get_Name(&name);
  LONG value = 0;
  if (route) {
    // Ends with this block, so the account's lock is released before the collection's.
    ObjectLock lock(*this);
    // Uses find, not operator[], so that asking about an untraded route adds no entry.
    auto found = m_mapRouteStats.find(ZorUtf8FromBstr(name));
    if (found != m_mapRouteStats.end())
      value = which == RouteStat::Shares    ? found->second.lShares
              : which == RouteStat::Cancels ? found->second.lCancels
                                            : found->second.lTrades;
  }
  // LockItems has no guard object, so a return added between it and this line would leave the
  // collection locked.
  routes->UnlockItems();
  return value;
}

// Load state

HRESULT CZorAccount::Load() {
  enumAcctState expected = asUnloaded;
  // Only the first Load of an unloaded account queues one.
  if (!m_state.compare_exchange_strong(expected, asLoading)) return S_OK;
  zd_sev_msg(ZD_TRACE, "Load(%s)", m_strKey.c_str());
  // Hosts may call Load on any thread, so the work is handed to the queue and S_OK means no more
  // than that the request was accepted.
  ZORMessage load;
  load.SetMessageType('0');
  load.SetMessageField(kSubCode, kLoadAccountCode);
  load.SetMessageField(kAccount, m_strKey.c_str());
  AddMsgToQueue(load);
  return S_OK;
}

void CZorAccount::SetLoaded() {
  // Stored before the event, so a handler that asks for the state already sees asLoaded. No lock
  // is held while the event fires.
  m_state = asLoaded;
  if (CZorOrderClient* client = GetClient()) client->Fire_OnAccountLoaded(this);
}

void CZorAccount::Reload() {
  // A failed exchange writes the current state back into this variable, and the loop tests it
  // again. A spurious failure is thus retried, while an account that is unloaded, loading or
  // already reloading ends the loop with nothing sent.
  enumAcctState state = GetState();
  while (state == asLoaded || state == asUnavailable)
    if (m_state.compare_exchange_weak(state, asReloading)) {
      zd_sev_msg(ZD_TRACE, "Reload(%s)", m_strKey.c_str());
      RequestNewActivity();
      return;
    }
}

bool CZorAccount::IsStaleMessage(const ZORMessage& msg) {
  // A message without a subscription id belongs to no request and is never stale.
  if (!HasText(msg, kSubscriptionId)) return false;
  const std::string id = Text(msg, kSubscriptionId);
  ObjectLock lock(*this);
  // RequestNewActivity replaces the id, so answers still arriving for an earlier request differ
  // from it and count as stale.
  return id != m_strSubscribeId;
}

// Tests and records in one step: the first call for an id gives true and later ones false. A
// caller that gets true must apply the message, as it won't be offered as new again. Takes no
// lock, so it must stay on the queue thread.
bool CZorAccount::FirstApplication(const std::string& execId) { return m_appliedExecIds.Insert(execId); }

void CZorAccount::RequestNewActivity() {
  CZorOrderClient* client = GetClient();
  if (!client) return;
  // A last id of 41 asks from 42, and no journal or a last id of 0 asks from 1. The saturating sum
  // keeps the largest id from wrapping to a negative one.
  const int32_t from = SaturatingAdd(m_journal ? m_journal->LastExecId() : 0, 1);
  ObjectLock lock(*this);
  zd_sev_msg(ZD_TRACE, "CZorAccount::RequestNewActivity(%s): %d", m_strKey.c_str(), static_cast<int>(from));
  // Set before the request goes out, so that the first answer already finds the id it is compared
  // with.
  m_strSubscribeId = client->GetNextAcctSubscribeID();
  ZORMessage request;
  request.SetMessageType('B');
  request.SetMessageField(kExecId, from);
  request.SetMessageField(kAccount, m_strKey.c_str());
  request.SetMessageField(kSubscriptionId, m_strSubscribeId.c_str());
  client->SendMessage(request);
}

void CZorAccount::OnAccountUnavailable() {
  zd_sev_msg(ZD_TRACE, "CZorAccount::OnAccountUnavailable(%s)", m_strKey.c_str());
  // Changes even without a client. Load acts only on an unloaded account, so the way back from
  // here is Reload or the end of an activity download.
  m_state = asUnavailable;
  CZorOrderClient* client = GetClient();
  if (!client) return;
  const std::string text = "Trading temporarily unavailable for account " + m_strKey;
  client->Trading().loading->Show(text.c_str(), kUnavailableShowMs);
  client->Fire_OnAccountUnavailable(this);
}

void CZorAccount::OnBeginNewActivity(const ZORMessage& msg) {
  const std::string text = "Loading new activity: account " + m_strKey;
  const int32_t first = Int(msg, kFirstExecId), last = Int(msg, kLastExecId);
  zd_sev_msg(ZD_TRACE, "CZorAccount::OnBeginNewActivity(%s): %d, %d", m_strKey.c_str(), static_cast<int>(first),
             static_cast<int>(last));
  // Only the display changes here; the account keeps its state until OnEndNewActivity.
  if (CZorOrderClient* client = GetClient()) client->Trading().loading->ShowWithProgress(text.c_str(), first, last, 0, -1);
}

void CZorAccount::OnEndNewActivity() {
  zd_sev_msg(ZD_TRACE, "CZorAccount::OnEndNewActivity(%s)", m_strKey.c_str());
  // The progress display goes first, so it is already told to hide when hosts hear that the
  // account is loaded.
  if (CZorOrderClient* client = GetClient()) client->Trading().loading->Hide();
  SetLoaded();
}

// Journal

void CZorAccount::JournalMessage(const ZORMessage& msg, const std::string& execId) {
  if (m_journal) m_journal->JournalMessage(msg, execId);
}

bool CZorAccount::IsJournalLoading() { return m_journal && m_journal->IsJournalLoading(); }

void CZorAccount::LoadJournal() {
  if (m_journal) m_journal->LoadJournal();
}

void CZorAccount::CloseJournal() {
  // Closes the journal but keeps the object, so RequestNewActivity can still ask it for the last
  // execution id.
  if (m_journal) m_journal->CloseJournal();
}

// IZorAccount

HRESULT CZorAccount::Zero(double* value) {
  if (!value) return E_POINTER;
  *value = 0.0;
  return S_OK;
}

// Reads the atomic word once, without the lock. A word of 20 (16 + 4) grants forex and futures,
// while the options bit, 2, gives VARIANT_FALSE.
HRESULT CZorAccount::Perm(VARIANT_BOOL* permed, LONG bit) const {
  if (!permed) return E_POINTER;
  *permed = Bool((m_lPermissions.load() & bit) != 0);
  return S_OK;
}

// The field comes by reference so that it is read here, under the lock. Passed by value it would
// be copied in the getter, before the lock is taken, and could be half written.
HRESULT CZorAccount::Field(double* value, const double& field) {
  if (!value) return E_POINTER;
  ObjectLock lock(*this);
  *value = field;
  return S_OK;
}

// Takes the field by reference for the same reason as Field. Detach hands the new string to the
// caller, who must free it with SysFreeString.
HRESULT CZorAccount::Str(BSTR* out, const std::string& field) {
  if (!out) return E_POINTER;
  ObjectLock lock(*this);
  *out = CComBSTR(field.c_str()).Detach();
  return S_OK;
}

// Index -1 asks for the day's total over all routes, read from the atomic without a lock. Any
// other index goes to GetRouteStat, where one outside the list yields 0 and not an error.
HRESULT CZorAccount::Counter(LONG index, LONG* count, const std::atomic<LONG>& total, RouteStat which) {
  if (!count) return E_POINTER;
  *count = index == -1 ? total.load() : GetRouteStat(index, which);
  return S_OK;
}

HRESULT CZorAccount::get_Bank(BSTR* bank) { return Str(bank, m_strBank); }
HRESULT CZorAccount::get_Branch(BSTR* branch) { return Str(branch, m_strBranch); }
HRESULT CZorAccount::get_Customer(BSTR* customer) { return Str(customer, m_strCustomer); }
HRESULT CZorAccount::get_Account(BSTR* account) { return Str(account, m_strAccount); }
HRESULT CZorAccount::get_SemiDelimited(BSTR* key) { return Str(key, m_strKey); }
HRESULT CZorAccount::get_BaseCurrency(BSTR* currency) { return Str(currency, m_strBaseCurrency); }
HRESULT CZorAccount::get_RoutingID(BSTR* routingId) { return Str(routingId, m_strRoutingId); }
HRESULT CZorAccount::get_MorningCash(double* value) { return Field(value, m_dMorningCash); }
HRESULT CZorAccount::get_MorningExcess(double* value) { return Field(value, m_dMorningExcess); }
HRESULT CZorAccount::get_CurrentExcess(double* value) { return Field(value, m_dCurrentExcess); }
HRESULT CZorAccount::get_DailyRealizedPL(double* value) { return Field(value, m_dDailyRealizedPL); }
HRESULT CZorAccount::get_MorningEquity(double* value) { return Field(value, m_dMorningEquity); }
HRESULT CZorAccount::get_CurrentEquity(double* value) { return Field(value, m_dCurrentEquity); }
HRESULT CZorAccount::get_Credit(double* value) { return Field(value, m_dCredit); }
HRESULT CZorAccount::get_MMRMultiplier(double* value) { return Field(value, m_dMMRMultiplier); }
HRESULT CZorAccount::get_MMRUsed(double* value) { return Field(value, m_dMMRUsed); }
HRESULT CZorAccount::get_OvernightExcess(double* value) { return Field(value, m_dOvernightExcess); }
HRESULT CZorAccount::get_CommissionPlan(double* plan) { return Field(plan, m_dCommissionPlan); }

HRESULT CZorAccount::get_TradesToday(LONG lIndex, LONG* count) {
  return Counter(lIndex, count, m_lTradesToday, RouteStat::Trades);
}
HRESULT CZorAccount::get_CancelsToday(LONG lIndex, LONG* count) {
  return Counter(lIndex, count, m_lCancelsToday, RouteStat::Cancels);
}
HRESULT CZorAccount::get_SharesToday(LONG lIndex, LONG* count) {
  return Counter(lIndex, count, m_lSharesToday, RouteStat::Shares);
}

HRESULT CZorAccount::get_AcctType(LONG* type) {
  if (!type) return E_POINTER;
  *type = m_lAcctType.load();
  return S_OK;
}

// A snapshot: the queue thread may move the account to another state before the host acts on it.
HRESULT CZorAccount::get_State(enumAcctState* state) {
  if (!state) return E_POINTER;
  *state = GetState();
  return S_OK;
}
