/*
 * Fills a record's values from an order message and hands them out through COM getters.
 * ReadMessage writes into a Values that its caller goes on completing, Init moves the finished
 * values in beside the account, and the getters copy them out through the two Put overloads, which
 * turn a null out pointer into E_POINTER. No getter takes a lock, so Init has to finish before
 * another thread can reach the record.
 */
#include "CZorOrderHistory.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "CZorOpenOrder.h"
#include "MessageFields.h"
#include "com/bstr.h"
#include "zorcommon/CZorDateTime.h"

using namespace orderfields;

namespace {
constexpr int32_t kCapacity = 1006, kVolumeType = 1008;

// Takes the text by value because it lowercases its own copy: "Pending" and "PENDING 7" both
// match. The unsigned char parameter matters, since tolower is undefined for negative char values
// such as UTF-8 bytes.
bool MentionsPending(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("pending") != std::string::npos;
}

// T is deduced from both arguments, so a field whose type differs from the getter's out parameter
// does not compile instead of being converted silently.
template <class T>
HRESULT Put(T* out, T value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// Strings are held as UTF-8 and converted on each call. A null result of the conversion is
// reported as a failed allocation.
HRESULT Put(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(std::string_view(text));
  return *out ? S_OK : E_OUTOFMEMORY;
}
}  // namespace

void CZorOrderHistory::ReadMessage(const ZORMessage& msg, Values& v) {
  v.symbol = Text(msg, kSymbol);
  v.route = Text(msg, kRoute);
  v.event = Text(msg, kEventText);
  const char type = msg.GetMessageType();
  // Resumed and suspended orders carry only what the collection fills.
  if (type == 'U' || type == 'S') return;
  // Without the field both ids keep what the caller put in, while the plain assignments around
  // this line overwrite.
  if (Has(msg, kTraderId)) v.traderId = v.origTraderId = Text(msg, kTraderId);
  v.prefMMID = Text(msg, kPrefMMID);
  v.remoteId = Text(msg, kSecondaryOrderNo);
  // A remote id that merely says the order is pending is no id, so the record shows it empty.
  if (MentionsPending(v.remoteId)) v.remoteId.clear();
  v.orderType = Int(msg, kOrderType);
  // The stop and discretion prices are read only for the order types that use them; for the others
  // they keep their starting 0.
  if (IsStopPriceApplicable(v.orderType)) v.stopPrice = Double(msg, kStopPrice);
  if (v.orderType == 10043 || v.orderType == 10044) v.discPrice = Double(msg, kDiscretionPrice);
  v.side = Int(msg, kSide);
  v.sharesFilled = Int(msg, kCumQty);
  v.timeInForce = Int(msg, kTimeInForce);
  v.capacity = Int(msg, kCapacity);
  v.displayQuantity = Int(msg, kDisplayQty);
  v.volumeType = Int(msg, kVolumeType);
  v.contractsAhead = Int(msg, kContractsAhead);
  v.execId = Int(msg, kExecId);
}

HRESULT CZorOrderHistory::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

// The null check covers a record whose marshaler was never created.
void CZorOrderHistory::FinalRelease() {
  m_spAccount.Release();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

void CZorOrderHistory::Init(Values values, IZorAccount* account) {
  m_values = std::move(values);
  m_spAccount = account;
}

HRESULT CZorOrderHistory::get_Token(BSTR* out) { return Put(out, m_values.token); }
HRESULT CZorOrderHistory::get_Symbol(BSTR* out) { return Put(out, m_values.symbol); }
// Copying the raw pointer adds no reference, so the caller's is added by hand. A record without an
// account returns null and S_OK.
HRESULT CZorOrderHistory::get_Account(IZorAccount** out) {
  if (!out) return E_POINTER;
  *out = m_spAccount;
  if (*out) (*out)->AddRef();
  return S_OK;
}
// Time, date and UTCDateTime all come from the one stored eventTime, so they cannot disagree.
HRESULT CZorOrderHistory::get_Time(BSTR* out) { return Put(out, CZorDateTime(m_values.eventTime).FormatDisplayTime(0)); }
HRESULT CZorOrderHistory::get_Date(BSTR* out) { return Put(out, CZorDateTime(m_values.eventTime).FormatDisplayDate()); }
HRESULT CZorOrderHistory::get_OrderNumber(BSTR* out) { return Put(out, m_values.orderNumber); }
HRESULT CZorOrderHistory::get_BuySell(LONG* out) { return Put(out, m_values.side); }
HRESULT CZorOrderHistory::get_Quantity(LONG* out) { return Put(out, m_values.quantity); }
HRESULT CZorOrderHistory::get_Price(double* out) { return Put(out, m_values.price); }
HRESULT CZorOrderHistory::get_OrderType(LONG* out) { return Put(out, m_values.orderType); }
HRESULT CZorOrderHistory::get_Route(BSTR* out) { return Put(out, m_values.route); }
HRESULT CZorOrderHistory::get_SharesFilled(LONG* out) { return Put(out, m_values.sharesFilled); }
HRESULT CZorOrderHistory::get_TimeInForce(LONG* out) { return Put(out, m_values.timeInForce); }
HRESULT CZorOrderHistory::get_Capacity(LONG* out) { return Put(out, m_values.capacity); }
HRESULT CZorOrderHistory::get_PrefMMID(BSTR* out) { return Put(out, m_values.prefMMID); }
HRESULT CZorOrderHistory::get_DiscPrice(double* out) { return Put(out, m_values.discPrice); }
HRESULT CZorOrderHistory::get_StopLimit(double* out) { return Put(out, m_values.stopPrice); }
HRESULT CZorOrderHistory::get_DisplayQuantity(LONG* out) { return Put(out, m_values.displayQuantity); }
HRESULT CZorOrderHistory::get_VolumeType(LONG* out) { return Put(out, m_values.volumeType); }
HRESULT CZorOrderHistory::get_Event(BSTR* out) { return Put(out, m_values.event); }
HRESULT CZorOrderHistory::get_Message(BSTR* out) { return Put(out, m_values.message); }
HRESULT CZorOrderHistory::get_TraderID(BSTR* out) { return Put(out, m_values.traderId); }
HRESULT CZorOrderHistory::get_RemoteID(BSTR* out) { return Put(out, m_values.remoteId); }
HRESULT CZorOrderHistory::get_OrigTraderID(BSTR* out) { return Put(out, m_values.origTraderId); }
HRESULT CZorOrderHistory::get_UTCDateTime(DATE* out) { return Put(out, m_values.eventTime); }
HRESULT CZorOrderHistory::get_ContractsAhead(LONG* out) { return Put(out, m_values.contractsAhead); }
HRESULT CZorOrderHistory::get_ExecId(LONG* out) { return Put(out, m_values.execId); }
