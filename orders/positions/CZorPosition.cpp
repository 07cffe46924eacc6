/*
 * Keeps one holding's figures current from server messages and answers reads of them. Update works
 * under the position's lock and takes one of two paths. For an omnibus account, quantities and
 * price are computed fill by fill; for other accounts the figures in the message are stored as
 * sent, and the resulting changes in margin, realized P&L and commission go on to the account as
 * deltas. Getters copy a field under the lock or read one atomic, and the derived ones start from
 * NetQuantity, which adds overnight and intraday in 64 bits.
 */
#include "CZorPosition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "CZorAccount.h"
#include "SaturatingSum.h"
#include "com/bstr.h"
#include "zddll.h"

namespace {

// The index is the strategy code, and StrategyName casts the same number to
// enumOptionStrategyCode. New names therefore go at the end; one inserted earlier would shift the
// later codes onto the wrong text.
constexpr const char* kStrategyNames[] = {
    "???NONE???",           "Covered Call",       "Covered Put",        "Protective Call",
    "Protective Put",       "Long Straddle",      "Collar",             "CSEP",
    "Debit Call Spread",    "Debit Put Spread",   "Credit Call Spread", "Credit Put Spread",
    "Long Call Butterfly",  "Long Put Butterfly", "Long Call Condor",   "Long Put Condor",
    "Long Iron Buterfly",   "Long Iron Condor",   "Short Iron Butterfly", "Short Iron Condor",
    "Long Box Spread",      "Short Box Spread",   "Short Straddle",
};
constexpr int32_t kStrategyCount = static_cast<int32_t>(std::size(kStrategyNames));

// The value is copied into the argument before the null check, so a getter that locks first reads
// its field while it still holds the lock.
template <class T>
HRESULT Put(T* out, T value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT PutText(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(std::string_view(text));
  return S_OK;
}

// A field that is present replaces the value; an absent one leaves it.
template <class T>
void Take(const ZORMessage& msg, int32_t fid, T& value) {
  // Reading into a temporary keeps a failed read from disturbing the stored value.
  T read{};
  if (msg.GetMessageField(fid, read)) value = read;
}
// The overload for atomics makes a single store, so a reader without the lock sees the old value
// or the new one and nothing in between.
template <class T>
void Take(const ZORMessage& msg, int32_t fid, std::atomic<T>& value) {
  T read{};
  if (msg.GetMessageField(fid, read)) value = read;
}

}  // namespace

// Searches from the right, so only the last '(' counts: "XYZ (B)" is cut to "XYZ ", loses the
// trailing blank and yields 'B'. A symbol that ends in '(' is cut too but yields 0, so a result of
// 0 does not prove the text is unchanged.
char SymbolRemoveDVPSuffix(std::string& symbol) {
  const size_t open = symbol.rfind('(');
  if (open == std::string::npos) return 0;
  const char letter = open + 1 < symbol.size() ? symbol[open + 1] : 0;
  symbol.erase(open);
  while (!symbol.empty() && (symbol.back() == ' ' || symbol.back() == '\t' || symbol.back() == '\r' ||
                             symbol.back() == '\n'))
    symbol.pop_back();
  return letter;
}

CZorPosition::CZorPosition() { zd_sev_msg(ZD_TRACE, "CZorPosition::CZorPosition"); }
CZorPosition::~CZorPosition() { zd_sev_msg(ZD_TRACE, "CZorPosition::~CZorPosition"); }

// The marshaler is aggregated: this object is its outer unknown, and m_pFTM holds the inner one
// that the COM map forwards IMarshal queries to. FinalRelease gives that reference back.
HRESULT CZorPosition::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

void CZorPosition::FinalRelease() {
  m_spAccount.Release();
  m_pAccount = nullptr;
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// Both account members name the same object: the counted m_spAccount keeps it alive, so the plain
// m_pAccount can be used without a reference of its own.
void CZorPosition::Init(const std::string& symbol, CZorAccount* account) {
  ObjectLock lock(*this);
  m_strSymbol = symbol;
  m_pAccount = account;
  m_spAccount = account ? static_cast<IZorAccount*>(account) : nullptr;
}

bool CZorPosition::ShouldSendEvents() const { return m_pAccount && m_pAccount->IsLoaded(); }

// Accounts are compared by interface pointer and before locking, as Init has fixed them; a search
// through the collection thus locks only positions of the wanted account. The side suffix is part
// of the symbol: "XYZ" does not match "XYZ (B)".
bool CZorPosition::Matches(IZorAccount* account, std::string_view symbol) {
  if (symbol.empty() || account != m_spAccount.p) return false;
  ObjectLock lock(*this);
  return !m_strSymbol.empty() && m_strSymbol == symbol;
}

std::string CZorPosition::GetSymbol() {
  ObjectLock lock(*this);
  return m_strSymbol;
}

const char* CZorPosition::StrategyName(int32_t code, enumOptionStrategyCode* stored) {
  // Code 22 is the last known one ("Short Straddle"); -1 and 23 both fall outside.
  const bool known = code >= 0 && code < kStrategyCount;
  if (stored) *stored = known ? static_cast<enumOptionStrategyCode>(code) : oscNone;
  return known ? kStrategyNames[code] : "???UNKNOWN???";
}

void CZorPosition::Update(const ZORMessage& msg) {
  ObjectLock lock(*this);
  if (m_pAccount && m_pAccount->IsOmnibusAccount()) {
    // Omnibus side positions take their quantities and price from
    // executions, only the pending quantity and commission from the server.
    switch (msg.GetMessageType()) {
      case 'F': UpdateOmnibusPosition(msg); break;
      case 'E': UpdateOmnibusExecution(msg); break;
      default: break;
    }
    // Returns before the ordinary path, which would overwrite the computed quantities and price
    // with the message's fields.
    return;
  }
  UpdateFromPositionMessage(msg);
}

void CZorPosition::UpdateOmnibusPosition(const ZORMessage& msg) {
  // Works on a copy, because m_strSymbol must keep its suffix for Matches to find the position
  // again.
  std::string symbol = m_strSymbol;
  if (SymbolRemoveDVPSuffix(symbol) == 'B')
    Take(msg, 5012, m_lPendingBuyShares);
  else
    Take(msg, 5013, m_lPendingSellShares);
  Take(msg, 5031, m_dCommission);
}

// Keeps a weighted average price over the quantity not allocated away. With 100 held at 10.0, 40
// of them allocated, a buy of 40 at 12.0 gives openBefore 60, costBefore 600, fillCost 480, after
// 140 and openAfter 100, so the new price is 10.8.
void CZorPosition::UpdateOmnibusExecution(const ZORMessage& msg) {
  int32_t quantity = 0, side = 0;
  double price = 0.0;
  std::string event;
  msg.GetMessageField(1002, quantity);
  msg.GetMessageField(1004, price);
  msg.GetMessageField(1001, side);
  msg.GetMessageField(1025, event);
  // An allocation changes only the allocated amount; the intraday quantity still includes those
  // shares, which is why the price calculation below subtracts them.
  if (event == "ALLOC-OUT") {
    m_lAllocPosition = SaturatingAdd(m_lAllocPosition.load(), quantity);
    return;
  }
  // The open quantity leaves out what was allocated away; the sign is the
  // side the position held before this fill.
  const LONG before = m_lIntradayPosition.load();
  // The allocated amount carries no sign of its own, so it takes the side's: -100 held with 40
  // allocated is |-100 + 40| = 60 open. A flat position counts as long.
  const double sign = before < 0 ? -1.0 : 1.0;
  const double alloc = static_cast<double>(m_lAllocPosition.load());
  const double openBefore = std::abs(static_cast<double>(before) - sign * alloc);
  const double costBefore = openBefore * m_dIntradayPrice;
  const double fillCost = static_cast<double>(quantity) * price;
  const LONG after = side == 10000 ? SaturatingAdd(before, quantity) : SaturatingSub(before, quantity);
  m_lIntradayPosition = after;
  // Flat: the last price stays in place. With nothing allocated it has no weight in the next fill,
  // since openBefore is then 0.
  if (after == 0) return;
  const double openAfter = std::abs(static_cast<double>(after) - sign * alloc);
  // The open quantity can be 0 while the position is not, for example 40 held and 40 allocated;
  // the test avoids dividing by it.
  m_dIntradayPrice = openAfter != 0.0 ? (costBefore + fillCost) / openAfter : 0.0;
}

void CZorPosition::UpdateFromPositionMessage(const ZORMessage& msg) {
  // Taken before any field is overwritten, as the account is told differences, not totals. Margin
  // going from 500 to 650 is passed on as 150; a field missing from the message gives 0.
  const double oldMMRUsed = m_dMMRUsed, oldRealized = m_dRealizedPNL, oldCommission = m_dCommission.load();
  Take(msg, 5007, m_dOvernightPrice);
  Take(msg, 5009, m_dIntradayPrice);
  Take(msg, 1057, m_dAveragePrice2);
  Take(msg, 5010, m_dMMRUsed);
  // An integer field, or a number with a fraction truncated toward zero.
  Take(msg, 5006, m_lOvernightPosition);
  Take(msg, 5008, m_lIntradayPosition);
  Take(msg, 5012, m_lPendingBuyShares);
  Take(msg, 5013, m_lPendingSellShares);
  Take(msg, 5016, m_dRealizedPNL);
  Take(msg, 5031, m_dCommission);

  const int32_t legs = msg.GetNumGroups(1089);
  m_lNumLegs = legs;
  // A message without legs leaves the earlier strategy code, underlier and description as they
  // were; only the leg count drops.
  if (legs > 0) {
    int32_t code = 0;
    msg.GetMessageField(5033, code);
    enumOptionStrategyCode stored = oscNone;
    const char* name = StrategyName(code, &stored);
    m_optionStrategyCode = stored;
    Take(msg, 2034, m_strUnderlier);
    m_strDescription = m_strUnderlier + " " + name;
  }

  if (!m_pAccount) return;
  double currentExcess = 0.0, overnightExcess = 0.0;
  // Presence is kept apart from the value, so the account receives a null pointer for a missing
  // excess and can tell it from a real 0.
  const bool hasCurrent = msg.GetMessageField(5027, currentExcess);
  const bool hasOvernight = msg.GetMessageField(5032, overnightExcess);
  const double marginDelta = m_dMMRUsed - oldMMRUsed;
  const double realizedDelta = m_dRealizedPNL - oldRealized;
  const double commissionDelta = m_dCommission.load() - oldCommission;
  CZorAccount::ObjectLock accountLock(*m_pAccount);
  m_pAccount->UpdateBalInfo(hasCurrent ? &currentExcess : nullptr, hasOvernight ? &overnightExcess : nullptr,
                            marginDelta, realizedDelta, commissionDelta, TRUE);
}

// IZorPosition

HRESULT CZorPosition::get_Account(IZorAccount** account) {
  if (!account) return E_POINTER;
  *account = m_spAccount;
  if (*account) (*account)->AddRef();
  return S_OK;
}

HRESULT CZorPosition::get_Symbol(BSTR* symbol) {
  ObjectLock lock(*this);
  return PutText(symbol, m_strSymbol);
}

HRESULT CZorPosition::get_OvernightPrice(double* price) {
  ObjectLock lock(*this);
  return Put(price, m_dOvernightPrice);
}

HRESULT CZorPosition::get_IntradayPrice(double* price) {
  ObjectLock lock(*this);
  return Put(price, m_dIntradayPrice);
}

HRESULT CZorPosition::get_MMRUsed(double* used) {
  ObjectLock lock(*this);
  return Put(used, m_dMMRUsed);
}

HRESULT CZorPosition::get_MMRPct(double* pct) {
  ObjectLock lock(*this);
  return Put(pct, m_dMMRPct);
}

HRESULT CZorPosition::get_OvernightPosition(LONG* quantity) { return Put(quantity, m_lOvernightPosition.load()); }
HRESULT CZorPosition::get_IntradayPosition(LONG* quantity) { return Put(quantity, m_lIntradayPosition.load()); }
HRESULT CZorPosition::get_PendingBuyShares(LONG* quantity) { return Put(quantity, m_lPendingBuyShares.load()); }
HRESULT CZorPosition::get_PendingSellShares(LONG* quantity) { return Put(quantity, m_lPendingSellShares.load()); }

HRESULT CZorPosition::get_RealizedPNL(double* pnl) {
  ObjectLock lock(*this);
  return Put(pnl, m_dRealizedPNL);
}

// Subtracts what pending orders on the closing side already cover, keeping the sign of the
// position: net 300 with 100 pending to sell gives 200, net -300 with 100 pending to buy gives
// -200. If pending orders exceed the holding the result is 0, never a change of side.
HRESULT CZorPosition::get_CloseableShares(LONG* quantity) {
  if (!quantity) return E_POINTER;
  ObjectLock lock(*this);
  const int64_t net = NetQuantity();
  int64_t closeable = 0;
  if (net > 0) {
    const int64_t c = net - m_lPendingSellShares.load();
    closeable = c > 0 ? c : 0;
  } else if (net < 0) {
    const int64_t c = -net - m_lPendingBuyShares.load();
    closeable = c > 0 ? -c : 0;
  }
  // Its size fits a LONG either way: callers take its absolute value.
  *quantity = static_cast<LONG>(std::clamp<int64_t>(closeable, -INT32_MAX, INT32_MAX));
  return S_OK;
}

HRESULT CZorPosition::get_AggregatePosition(LONG* quantity) {
  ObjectLock lock(*this);
  return Put(quantity, Saturated<LONG>(NetQuantity()));
}

HRESULT CZorPosition::get_Commission(double* commission) { return Put(commission, m_dCommission.load()); }

// IZorPositionPriv

HRESULT CZorPosition::get_AllocPosition(LONG* quantity) { return Put(quantity, m_lAllocPosition.load()); }

HRESULT CZorPosition::get_Type(enumPositionType* type) {
  ObjectLock lock(*this);
  const int64_t net = NetQuantity();
  return Put(type, net > 0 ? ptLong : net < 0 ? ptShort : ptFlat);
}

HRESULT CZorPosition::get_AveragePrice2(double* price) {
  ObjectLock lock(*this);
  return Put(price, m_dAveragePrice2);
}

HRESULT CZorPosition::get_NumLegs(LONG* legs) { return Put(legs, m_lNumLegs.load()); }

HRESULT CZorPosition::get_Description(BSTR* description) {
  ObjectLock lock(*this);
  return PutText(description, m_strDescription);
}

HRESULT CZorPosition::get_OptionStrategyCode(enumOptionStrategyCode* code) {
  return Put(code, m_optionStrategyCode.load());
}

HRESULT CZorPosition::get_Underlier(BSTR* underlier) {
  ObjectLock lock(*this);
  return PutText(underlier, m_strUnderlier);
}
