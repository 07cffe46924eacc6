/*
 * Holds the state of one working order and hands it to COM callers through getters that copy under
 * the order's lock or read an atomic. Init fills the fields from the creating message, and
 * Acknowledge completes them and takes the final token and order number. The small setters then
 * record fills, event texts and stop changes as the collection's handlers call them. A message
 * field that is absent mostly leaves the earlier value standing, so a sparse later message does
 * not wipe what is known. get_Replaceable combines order type, acknowledgement and the route's own
 * permission.
 */
#include "CZorOpenOrder.h"

#include "CCxlReplaceDlg.h"
#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "MessageFields.h"
#include "SaturatingSum.h"
#include "com/atlbstr.h"
#include "zddll.h"

using namespace orderfields;

namespace {

// Acknowledge stores this as the group when a message has no text in field 1098.
constexpr const char* kOtherOrders = "Other Orders";

enum : int32_t {
  kLimit = 10030,
  kStop = 10032,
  kStopLimit = 10033,
  kTrailing = 10034,
  kThresholdTrigger = 10037,
  kReserve = 10040,
  kDiscretion = 10043,
  kReserveDiscretion = 10044,
};

// SetText, SetDouble and SetInt write only when the message has the field; Init and Acknowledge
// count on this to keep defaults and earlier values.
void SetText(std::string& to, const ZORMessage& msg, int32_t fid) {
  if (Has(msg, fid)) AssignText(to, msg, fid);
}
void SetDouble(double& to, const ZORMessage& msg, int32_t fid) {
  if (Has(msg, fid)) to = Double(msg, fid);
}
void SetInt(std::atomic<int32_t>& to, const ZORMessage& msg, int32_t fid) {
  if (Has(msg, fid)) to = Int(msg, fid);
}

}  // namespace

// Type 10034 is not in this list while 10037 is: Init reads only an offset for the first, but both
// a stop price and an offset for the second.
bool IsStopPriceApplicable(int32_t orderType) {
  switch (orderType) {
    case 10032:
    case 10033:
    case 10035:
    case 10036:
    case 10037:
    case 10053:
    case 10065:
    case 10067:
    case 10068:
    case 10072: return true;
    default: return false;
  }
}

// The marshaler is aggregated on this object's controlling unknown, so it shares the order's
// identity; FinalRelease drops the reference held in m_pFTM.
HRESULT CZorOpenOrder::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

// The raw account pointer was obtained from the interface held in m_spAccount, so both are dropped
// together.
void CZorOpenOrder::FinalRelease() {
  m_spAccount.Release();
  m_pAccount = nullptr;
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// Must run before the order is shared: the account members are written ahead of the lock, and
// other methods later read them without it.
void CZorOpenOrder::Init(IZorAccount* account, const ZORMessage& msg) {
  m_spAccount = account;
  m_pAccount = CZorAccount::FromInterface(account);
  ObjectLock lock(*this);
  // An order with no number yet gets "0", the one number that the collection's index refuses to
  // hold.
  m_strOrderNumber = Has(msg, kOrderNumber) ? Text(msg, kOrderNumber) : std::string("0");
  SetText(m_strToken, msg, kToken);
  SetInt(m_lQuantity, msg, kQuantity);
  SetDouble(m_dPrice, msg, kPrice);
  SetText(m_strRoute, msg, kRoute);
  SetText(m_strSymbol, msg, kSymbol);
  SetInt(m_lBuySell, msg, kSide);
  SetInt(m_lOrderType, msg, kOrderType);
  SetText(m_strCurrentEvent, msg, kEventText);
  SetText(m_strTraderID, msg, kTraderId);
  // Read back only after the message's type has been stored, because the type decides which of the
  // optional prices below are taken. A type 10043 order, for example, takes a discretion price but
  // neither a stop price nor an offset.
  const int32_t type = m_lOrderType.load();
  if (IsStopPriceApplicable(type)) SetDouble(m_dStopLimit, msg, kStopPrice);
  if (type == kTrailing || type == kThresholdTrigger) SetDouble(m_dTrailingOffset, msg, kPegDifference);
  if (type == kDiscretion || type == kReserveDiscretion) SetDouble(m_dDiscPrice, msg, kDiscretionPrice);
  if (Has(msg, kEventTime)) m_time.ParseFIXUtcTimestamp(Text(msg, kEventTime).c_str());
  SetInt(m_lTimeInForce, msg, kTimeInForce);
}

// Token and order number are overwritten without a check, so the caller must pass the values to
// keep. It must also read the old ones beforehand if it needs them to clean up its indexes.
void CZorOpenOrder::Acknowledge(const ZORMessage& msg, const std::string& token, const std::string& orderNumber) {
  ObjectLock lock(*this);
  // Unlike the fields below, the group is replaced on every call: a later message without 1098
  // moves the order to the common group.
  m_strGroupEventID = Text(msg, 1098);
  if (m_strGroupEventID.empty()) m_strGroupEventID = kOtherOrders;
  m_strToken = token;
  m_strOrderNumber = orderNumber;
  // Symbol, quantity, route and side are filled in only while unset. An order entered for 100
  // stays at 100 even if the acknowledgement carries another quantity, while type and price follow
  // the message.
  if (m_strSymbol.empty()) SetText(m_strSymbol, msg, kSymbol);
  if (m_lQuantity.load() == 0) SetInt(m_lQuantity, msg, kQuantity);
  if (m_strRoute.empty()) SetText(m_strRoute, msg, kRoute);
  if (m_lBuySell.load() == 0) SetInt(m_lBuySell, msg, kSide);
  SetInt(m_lOrderType, msg, kOrderType);
  SetDouble(m_dPrice, msg, kPrice);
  SetText(m_strRemoteID, msg, kSecondaryOrderNo);
  SetInt(m_lContractsAhead, msg, kContractsAhead);
  SetText(m_strCurrentEvent, msg, kEventText);
  // HasText rather than Has: a time field that is present but empty must not reach the parser and
  // disturb the time already held.
  if (HasText(msg, kEventTime)) m_time.ParseFIXUtcTimestamp(Text(msg, kEventTime).c_str());
  // Loaded after the message's type was stored, so a type changed by this very message decides
  // whether the display quantity is read.
  const int32_t type = m_lOrderType.load();
  if (type == kReserve || type == kReserveDiscretion) SetInt(m_lDisplayQuantity, msg, kDisplayQty);
  // Only the exact text "Live" sets the flag; other acknowledging events leave it as it was, and
  // nothing in this class sets it back.
  if (m_strCurrentEvent == "Live") m_bAcknowledged = true;
}

bool CZorOpenOrder::SetFromFIXUtcTimestamp(const std::string& text) {
  ObjectLock lock(*this);
  return m_time.ParseFIXUtcTimestamp(text.c_str());
}

// An order without an account stays silent, since the null test comes before the account is asked.
bool CZorOpenOrder::ShouldSendEvents() const { return m_pAccount && m_pAccount->ShouldSendEvents(); }

std::string CZorOpenOrder::GetToken() {
  ObjectLock lock(*this);
  return m_strToken;
}
std::string CZorOpenOrder::GetOrderNumber() {
  ObjectLock lock(*this);
  return m_strOrderNumber;
}
std::string CZorOpenOrder::GetSymbol() {
  ObjectLock lock(*this);
  return m_strSymbol;
}
std::string CZorOpenOrder::GetRoute() {
  ObjectLock lock(*this);
  return m_strRoute;
}
double CZorOpenOrder::GetPriceValue() {
  ObjectLock lock(*this);
  return m_dPrice;
}

// Writes without the presence test that SetText makes, so a message without event text clears the
// old one instead of leaving a stale event.
void CZorOpenOrder::SetCurrentEvent(const ZORMessage& msg) {
  ObjectLock lock(*this);
  AssignText(m_strCurrentEvent, msg, kEventText);
}

void CZorOpenOrder::SetSharesFilled(int32_t filled) {
  ObjectLock lock(*this);
  m_lSharesFilled = filled;
}

// The lock turns the read and the write into one step. With 2147483600 filled, adding 100 gives
// 2147483647 rather than a negative count.
void CZorOpenOrder::AddShares(int32_t quantity) {
  ObjectLock lock(*this);
  m_lSharesFilled = SaturatingAdd(m_lSharesFilled.load(), quantity);
}

// The flag stays set from here on and makes get_Replaceable refuse a threshold-trigger order even
// before it is acknowledged.
void CZorOpenOrder::SetStopFromPriceUpdate(double price) {
  ObjectLock lock(*this);
  m_dStopLimit = price;
  m_bStopPriceUpdated = true;
}

HRESULT CZorOpenOrder::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IZorOpenOrder ? S_OK : S_FALSE;
}

// The dialog sends the change itself; what it did is not this call's result.
HRESULT CZorOpenOrder::ShowChangeOrderDlg() {
  CCxlReplaceDlg dialog(this, nullptr);
  dialog.DoModal();
  return S_OK;
}

// The field comes by reference so that it is first read under the lock; passed by value it would
// be copied by the getter before the lock is taken. Detach gives the string to the caller, who
// must free it.
HRESULT CZorOpenOrder::PutText(BSTR* out, const std::string& field) {
  if (!out) return E_POINTER;
  ObjectLock lock(*this);
  *out = CComBSTR(field).Detach();
  return S_OK;
}

HRESULT CZorOpenOrder::PutNumber(double* out, const double& field) {
  if (!out) return E_POINTER;
  ObjectLock lock(*this);
  *out = field;
  return S_OK;
}

// Takes no lock because the field is atomic, which also lets it be static.
HRESULT CZorOpenOrder::PutLong(LONG* out, const std::atomic<int32_t>& field) {
  if (!out) return E_POINTER;
  *out = field.load();
  return S_OK;
}

HRESULT CZorOpenOrder::get_Token(BSTR* token) { return PutText(token, m_strToken); }
HRESULT CZorOpenOrder::get_Symbol(BSTR* symbol) { return PutText(symbol, m_strSymbol); }
HRESULT CZorOpenOrder::get_OrderNumber(BSTR* number) { return PutText(number, m_strOrderNumber); }
HRESULT CZorOpenOrder::get_Route(BSTR* route) { return PutText(route, m_strRoute); }
HRESULT CZorOpenOrder::get_PrefMMID(BSTR* mmid) { return PutText(mmid, m_strPrefMMID); }
HRESULT CZorOpenOrder::get_CurrentEvent(BSTR* event) { return PutText(event, m_strCurrentEvent); }
HRESULT CZorOpenOrder::get_TraderID(BSTR* trader) { return PutText(trader, m_strTraderID); }
HRESULT CZorOpenOrder::get_RemoteID(BSTR* remote) { return PutText(remote, m_strRemoteID); }
HRESULT CZorOpenOrder::get_GroupEventID(BSTR* group) { return PutText(group, m_strGroupEventID); }
HRESULT CZorOpenOrder::get_Price(double* price) { return PutNumber(price, m_dPrice); }
HRESULT CZorOpenOrder::get_DiscPrice(double* price) { return PutNumber(price, m_dDiscPrice); }
HRESULT CZorOpenOrder::get_StopLimit(double* price) { return PutNumber(price, m_dStopLimit); }
HRESULT CZorOpenOrder::get_TrailingOffset(double* offset) { return PutNumber(offset, m_dTrailingOffset); }
HRESULT CZorOpenOrder::get_BuySell(LONG* side) { return PutLong(side, m_lBuySell); }
HRESULT CZorOpenOrder::get_Quantity(LONG* quantity) { return PutLong(quantity, m_lQuantity); }
HRESULT CZorOpenOrder::get_OrderType(LONG* type) { return PutLong(type, m_lOrderType); }
HRESULT CZorOpenOrder::get_SharesFilled(LONG* filled) { return PutLong(filled, m_lSharesFilled); }
HRESULT CZorOpenOrder::get_TimeInForce(LONG* tif) { return PutLong(tif, m_lTimeInForce); }
HRESULT CZorOpenOrder::get_Capacity(LONG* capacity) { return PutLong(capacity, m_lCapacity); }
HRESULT CZorOpenOrder::get_DisplayQuantity(LONG* quantity) { return PutLong(quantity, m_lDisplayQuantity); }
HRESULT CZorOpenOrder::get_VolumeType(LONG* type) { return PutLong(type, m_lVolumeType); }
HRESULT CZorOpenOrder::get_ContractsAhead(LONG* ahead) { return PutLong(ahead, m_lContractsAhead); }

// Needs no lock, as the account does not change after Init. Without an account the caller gets a
// null pointer and E_FAIL; otherwise it owns the added reference.
HRESULT CZorOpenOrder::get_Account(IZorAccount** account) {
  if (!account) return E_POINTER;
  *account = m_spAccount;
  if (!*account) return E_FAIL;
  (*account)->AddRef();
  return S_OK;
}

HRESULT CZorOpenOrder::get_Time(BSTR* time) {
  if (!time) return E_POINTER;
  ObjectLock lock(*this);
  *time = CComBSTR(m_time.FormatDisplayTime(0)).Detach();
  return S_OK;
}

HRESULT CZorOpenOrder::get_Date(BSTR* date) {
  if (!date) return E_POINTER;
  ObjectLock lock(*this);
  *date = CComBSTR(m_time.FormatDisplayDate()).Detach();
  return S_OK;
}

HRESULT CZorOpenOrder::get_UTCDateTime(DATE* time) {
  if (!time) return E_POINTER;
  ObjectLock lock(*this);
  *time = m_time.GetDATE();
  return S_OK;
}

// VARIANT_TRUE is -1, not 1, so the bool is mapped explicitly instead of being cast.
HRESULT CZorOpenOrder::get_Acknowledged(VARIANT_BOOL* acknowledged) {
  if (!acknowledged) return E_POINTER;
  *acknowledged = m_bAcknowledged.load() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The caller must hold the order's lock, since m_strRoute is read here directly. A missing client,
// route collection or route all end in the same warning and a refusal.
bool CZorOpenOrder::RouteAllowsReplace() {
  CZorOrderClient* client = g_pOrderClient.load();
  CComPtr<IZorRoutes> routes;
  CComPtr<IZorRoute> route;
  if (client && SUCCEEDED(client->get_Routes(&routes)) && routes) {
    CComBSTR name(m_strRoute);
    routes->Find(name, &route);
  }
  if (!route) {
    zd_sev_msg(ZD_INFO, "WARNING: CZorOpenOrder::get_Replaceable failed to Find %s", m_strRoute.c_str());
    return false;
  }
  // Starts as a refusal, so a getter that fails without writing its result does not permit a
  // replace.
  VARIANT_BOOL allow = VARIANT_FALSE;
  route->get_AllowReplace(&allow);
  return allow != VARIANT_FALSE;
}

// The type decides first and the route is asked only if the type permits. A limit order (10030)
// depends on its route alone; a stop order (10032) does so only until it is acknowledged and is
// then refused. Unlisted types are refused without asking the route.
HRESULT CZorOpenOrder::get_Replaceable(VARIANT_BOOL* replaceable) {
  if (!replaceable) return E_POINTER;
  *replaceable = VARIANT_FALSE;
  ObjectLock lock(*this);
  const int32_t type = m_lOrderType.load();
  bool checkRoute = false;
  switch (type) {
    case kLimit:
    case kReserve:
    case kDiscretion:
    case kReserveDiscretion: checkRoute = true; break;
    case kStop:
    case kStopLimit:
    case kTrailing:
    case kThresholdTrigger:
      // m_bStopPriceUpdated is a plain bool, so this test needs the lock taken above.
      checkRoute = !m_bAcknowledged.load() && !(type == kThresholdTrigger && m_bStopPriceUpdated);
      break;
    default: break;
  }
  if (checkRoute && RouteAllowsReplace()) *replaceable = VARIANT_TRUE;
  return S_OK;
}
