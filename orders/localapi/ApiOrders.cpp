/*
 * Turns a front end's request into one call on the order client. GotApiMessage picks a handler by
 * message type, and the handler decodes the numbered fields into the arguments of Submit, Cancel
 * or Replace. For a new order, a table decides which further sizes and prices the order type
 * reads. A request that lacks its account, a listed order type or its order number is logged and
 * dropped before that call is made.
 */
#include "ApiOrders.h"

#include <string>

#include "CZorOrderClient.h"
#include "MessageFields.h"
#include "SilentCall.h"
#include "SymbolHelpers.h"
#include "ZORMessage.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CZorDateTime.h"

namespace {

using namespace orderfields;

constexpr LONG kApiHostId = 10;
constexpr int32_t kCapacity = 1006;
constexpr int32_t kVolumeType = 1008;
constexpr int32_t kPriceVsSpeed = 1041;
constexpr int32_t kExpMonth = 2036;
constexpr int32_t kExpYear = 2040;
constexpr LONG kTrailingStop = 10034;
constexpr LONG kThresholdTriggered = 10037;

// What an order type reads beyond the fields of every order: 1009 as the
// display quantity, 1017 as the stop price, `other` (0: none) as the first
// further price and 2035 as the second.
struct OrderTypeFields {
  LONG type;
  bool display;
  bool stop;
  int32_t other;
  // Set only where `other` is set too. The value is read through kStrikePrice, the field that also
  // carries the strike of an option order.
  bool other2;
};
// The list doubles as the check of new orders: a type without a row is refused. Type 10053, for
// example, reads 1017 as the stop price, then 1027 and 2035. Type 10037 has its 1017 under
// `other`, so its stop argument stays 0.
constexpr OrderTypeFields kOrderTypes[] = {
    {10030, false, false, 0, false},    {10031, false, false, 0, false},
    {10038, false, false, 0, false},    {10039, false, false, 0, false},
    {10056, false, false, 0, false},    {10057, false, false, 0, false},
    {10032, false, true, 0, false},     {10033, false, true, 0, false},
    {10034, false, false, 1027, false}, {10037, false, false, 1017, false},
    {10040, true, false, 0, false},     {10043, false, false, 1026, false},
    {10044, true, false, 1026, false},  {10050, false, false, 1027, true},
    {10051, false, false, 1027, true},  {10052, true, false, 1027, true},
    {10053, false, true, 1027, true},   {10067, false, true, 1027, true},
    {10054, false, false, 1027, false}, {10055, false, false, 1027, false},
};

// The row returned lives as long as the program, so callers may keep the pointer. Null means the
// type is not listed.
const OrderTypeFields* FindOrderType(LONG type) {
  for (const OrderTypeFields& row : kOrderTypes)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

// No login is checked here: CAPIServer::ProcessMessage passes on messages of the logged-in
// connection only, and another caller would have to do the same.
void GotApiMessage(CZorOrderClient& client, ZORMessage& message, int32_t clientHostId) {
  zd_sev_msg(ZD_INFO, "Recd API: '%s'", message.GetMessageDirect().c_str());
  const bool silent = clientHostId == kApiHostId || client.GetHostId() == kApiHostId;
  switch (message.GetMessageType()) {
    case 'O': PlaceApiOrder(client, message, silent); return;
    case 'C': PlaceApiCancel(client, message, silent); return;
    case 'T': PlaceApiReplace(client, message, silent); return;
    default: zd_sev_msg(ZD_INFO, "Recd API: not processing: '%s'", message.GetMessageDirect().c_str());
  }
}

void PlaceApiOrder(CZorOrderClient& client, ZORMessage& message, bool silent) {
  CComPtr<IZorAccount> account;
  client.GetAccountFromMessage(message, &account);
  if (!account) {
    zd_msg(ZD_WARNING, "Recd API: PlaceApiOrder failed. Unable to resolve account.!");
    return;
  }
  const LONG orderType = Int(message, kOrderType);
  const OrderTypeFields* fields = FindOrderType(orderType);
  if (!fields) {
    zd_sev_msg(ZD_WARNING, "Recd API: Invalid OrderType (%d)!", static_cast<int>(orderType));
    return;
  }
  const std::string symbol = Text(message, kSymbol);
  // These stay 0 unless the symbol is an option's, even if the message carries the fields.
  LONG expMonth = 0, expYear = 0;
  double strike = 0;
  if (IsOptionSymbol(symbol.c_str())) {
    expMonth = Int(message, kExpMonth);
    expYear = Int(message, kExpYear);
    strike = Double(message, kStrikePrice);
  }
  // A field the type does not read goes to Submit as 0, whatever the client sent. Type 10032 takes
  // its stop price from the message, while display, other and other2 are 0.
  const LONG display = fields->display ? Int(message, kDisplayQty) : 0;
  const double stop = fields->stop ? Double(message, kStopPrice) : 0;
  const double other = fields->other ? Double(message, fields->other) : 0;
  const double other2 = fields->other2 ? Double(message, kStrikePrice) : 0;
  const DATE noTime = CZorDateTime().GetDATE();
  CComBSTR bstrSymbol(symbol.c_str()), market(Text(message, kRoute).c_str()),
      prefMMID(Text(message, kPrefMMID).c_str()), result;
  VARIANT_BOOL accepted = VARIANT_FALSE;
  {
    // The inner block ends the silence right after Submit, before the outcome is traced.
    CSilentCall quiet(silent);
    zd_msg(ZD_TRACE, "PlaceAPIOrder, Submit()");
    client.Submit(Int(message, kSide), Int(message, kQuantity), bstrSymbol, Double(message, kPrice), stop,
                  Int(message, kTimeInForce), Int(message, kCapacity), orderType,
                  Int(message, kVolumeType), display, account, market, prefMMID, other, other2, noTime, noTime,
                  expMonth, expYear, strike, 0, Int(message, kPriceVsSpeed, -1), &result, &accepted);
  }
  zd_sev_msg(ZD_TRACE, "PlaceAPIOrder, Submit returned %d (%s)", static_cast<int>(accepted),
             result.ToUtf8().c_str());
}

void PlaceApiCancel(CZorOrderClient& client, ZORMessage& message, bool silent) {
  std::string order;
  // The order number alone identifies the order, so no account is looked up.
  if (!message.GetMessageField(kOrderNumber, order)) {
    zd_msg(ZD_WARNING, "Recd API: Cancel without OrderNumber!");
    return;
  }
  CComBSTR number(order.c_str()), result;
  VARIANT_BOOL done = VARIANT_FALSE;
  CSilentCall quiet(silent);
  client.Cancel(number, &result, &done);
}

void PlaceApiReplace(CZorOrderClient& client, ZORMessage& message, bool silent) {
  std::string order;
  if (!message.GetMessageField(kOrderNumber, order)) {
    zd_msg(ZD_WARNING, "Recd API: Replace without OrderNumber!");
    return;
  }
  const LONG orderType = Int(message, kOrderType);
  // Only the trailing stop and the threshold type read the peg difference. Every other type hands
  // 2.0 to Replace.
  double other = 2.0;
  if (orderType == kTrailingStop || orderType == kThresholdTriggered) message.GetMessageField(kPegDifference, other);
  CComBSTR number(order.c_str()), result;
  VARIANT_BOOL done = VARIANT_FALSE;
  CSilentCall quiet(silent);
  // Unlike a new order, a replace does not consult kOrderTypes: display quantity and stop price
  // are read for every type.
  client.Replace(number, Int(message, kQuantity), Int(message, kDisplayQty), orderType,
                 Int(message, kTimeInForce), Double(message, kPrice), Double(message, kStopPrice), other, 0, &result,
                 &done);
}
