// Cancel and Replace of open orders: the request built from the order's
// latest server message, the throttle of repeated cancels, the user's
// confirmation and the send. The connection lock is taken only to look at
// the connection and to send: a box waiting for the user holds no lock, so
// the queue thread, the heartbeat and account loading go on meanwhile.
#include <string>

#include "CExceptionMsg.h"
#include "CLock.h"
#include "CClientImpl.h"
#include "CZorAccount.h"
#include "CZorOpenOrders.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/SecurityType.h"

using namespace orderfields;

namespace {

// Cancel hands these refusals back behind "Failed to cancel order: ", while Replace hands them
// back bare and puts its own prefix only in the log and the box.
constexpr const char* kNotReady = "Not ready.";
constexpr const char* kTooSoon = "Too soon since previous cancel";
constexpr const char* kUnableToFind = "Unable to find order %s.";
constexpr const char* kAccountNotLoaded = "Account not loaded.";
constexpr const char* kDismissed = "Confirmation dismissed.";
constexpr const char* kReasonUnknown = "Reason unknown.";
constexpr const char* kSuccess = "Success";

// Order types for which Replace fills an extra field: a display quantity, a discretion price or a
// peg difference.
constexpr int32_t kOrderReserve = 10040, kOrderDiscretionary = 10043, kOrderReserveDiscretionary = 10044;
constexpr int32_t kOrderTrailing = 10034, kOrderThresholdTrigger = 10037;
// Replace reads these, and the order tag below, back from the request only for its log line.
constexpr int32_t kBidPrice = 2003, kAskPrice = 2004;
constexpr int32_t kOrderTag = 1018;
// The option fields a cancel carries when the order had them.
constexpr int32_t kOptionRoot = 2040, kOptionMaturity = 2036, kPutOrCall = 2038;

// Null preferences, a failing getter and a false value all give false, so a confirmation that
// depends on this is skipped in each case.
bool PrefTrue(IZorPrefs* prefs, HRESULT (IZorPrefs::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL value = VARIANT_FALSE;
  return prefs && SUCCEEDED((prefs->*get)(&value)) && value != VARIANT_FALSE;
}

// Frees the string already in *out before storing the new one, so the caller must pass null or a
// live BSTR there, never an uninitialized pointer.
void SetResult(BSTR* out, const std::string& text) {
  if (!out) return;
  if (*out) SysFreeString(*out);
  *out = ZorBstrFromUtf8(text);
}

// The account of a message's account text, and whether it is loaded; an
// account the collection does not know is not refused.
bool AccountNotLoaded(TradingState& trading, std::string key) {
  // Messages may separate the account's parts with colons while the collection is searched by
  // semicolons: "B:R:C:1" is looked up as "B;R;C;1".
  for (char& c : key)
    if (c == ':') c = ';';
  TradingAccountPtr account = trading.accounts->FindBySemiDelimited(key);
  if (!account || !account->GetZorAccount()) return false;
  enumAcctState state = asUnloaded;
  // A state that cannot be read does not refuse either; only one that was read and differs from
  // asLoaded does.
  return SUCCEEDED(account->GetZorAccount()->get_State(&state)) && state != asLoaded;
}

}  // namespace

// The latest message of a replaced order is its replacement's: looked up
// under the current number first, so a cancel or replace never carries the
// terms the order had before.
bool CZorOrderClient::CopyLatestMessage(const ZORMessage& request, const std::string& number, ZORMessage& out) {
  // Callers run UpdateOrderId on the request first, since the current number is read from it. With
  // "7" in the request and "1" asked for, 7 is tried and then 1; when both are the same, there is
  // one lookup.
  const std::string current = Text(request, kOrderNumber);
  return (current != number && CopyOrderMessage(current, out)) || CopyOrderMessage(number, out);
}

HRESULT CZorOrderClient::Cancel(BSTR bstrOrdNum, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) {
  const bool confirm = !IsSilentMode() && PrefTrue(m_spPrefs, &IZorPrefs::get_ConfirmOrderCancel);
  return CancelOrderNumber(ZorUtf8FromBstr(bstrOrdNum), confirm, pbstrRetMsg, pRet);
}

// For callers that need no outcome. CancelOrderNumber returns E_POINTER without both out pointers,
// so locals are passed and dropped; a refusal still reaches the log and, outside silent mode, may
// show a box.
void CZorOrderClient::CancelOrder(const std::string& orderNumber, bool confirm) {
  CComBSTR message("");
  VARIANT_BOOL result = VARIANT_FALSE;
  CancelOrderNumber(orderNumber, confirm, &message, &result);
}

// Each refusal on the way is thrown as CExceptionMsg and turned at the end into a text and a false
// *pRet. The HRESULT is S_OK even then, so callers must look at *pRet to learn whether the cancel
// went out.
HRESULT CZorOrderClient::CancelOrderNumber(const std::string& number, bool confirm, BSTR* pbstrRetMsg,
                                           VARIANT_BOOL* pRet) {
  if (!pRet || !pbstrRetMsg) return E_POINTER;
  *pRet = VARIANT_FALSE;
  try {
    {
      // The lock ends with this block, so the answer may be stale by the time of the send, and
      // SendOrRefuse tests again. Testing here spares the user a question about a cancel that
      // could not go out.
      CLock lock(m_csConnection, TRUE);
      if (!m_pClient) throw CExceptionMsg(kNotReady, 0);
    }
    // Only a look: the time is taken by TryRecord just before the send, so answering No or failing
    // a lookup does not hold up the next cancel.
    if (m_throttle.TooSoon(number)) throw CExceptionMsg(kTooSoon, 1);

    ZORMessage msg;
    msg.SetMessageType('C');
    msg.SetMessageField(kOrderNumber, number);

    if (confirm) {
      std::string text;
      // An order missing from the list does not stop the cancel. It only shortens the question;
      // CopyLatestMessage decides later whether the order is known.
      CZorOpenOrders::OrderPtr order = m_pOpenOrders ? m_pOpenOrders->FindByOrderNumString(number) : nullptr;
      if (order) {
        char price[48] = {};
        ZOR_FormatMoney(order->GetPriceValue(), price, sizeof price);
        // The map may have no caption for the side, and a null pointer must not reach %s.
        const char* side = CMapFidToCaption::GetStaticMap()[order->GetSide()];
        text = FormatText("Cancel order #%s (%s %d %s at %s)?\n", number.c_str(), side ? side : "",
                          static_cast<int>(order->GetQuantityValue()), order->GetSymbol().c_str(), price);
      } else {
        text = FormatText("Cancel order #%s?\n", number.c_str());
      }
      // Answering No is not a refusal: *pRet stays false and the caller's text is left as it was.
      // Replace, in contrast, reports kDismissed.
      if (ZorOrdersMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return S_OK;
    }

    // Written before the order is looked up, so this line records an attempt and not a cancel that
    // was sent.
    WriteToLog(FormatText("%c,%s", 'C', number.c_str()).c_str());
    UpdateOrderId(msg);

    ZORMessage latest;
    if (!CopyLatestMessage(msg, number, latest)) {
      CExceptionMsg refusal = CExceptionMsg::Format(1, kUnableToFind, number.c_str());
      zd_sev_msg(ZD_WARNING, "%s", refusal.GetText().c_str());
      throw refusal;
    }
    const std::string account = Text(latest, kAccount);
    msg.SetMessageField(kAccount, account);
    if (AccountNotLoaded(m_trading, account)) throw CExceptionMsg(kAccountNotLoaded, 1);
    // From here the request takes its terms from the latest message; a field guarded by Has is
    // left out when the order lacks it.
    CopyIfPresent(msg, latest, kSymbol);
    if (Has(latest, kSide)) msg.SetMessageField(kSide, Int(latest, kSide));
    // A whole quantity reads as a whole number on the wire ("100").
    if (Has(latest, kQuantity)) msg.SetMessageField(kQuantity, Double(latest, kQuantity));
    CopyIfPresent(msg, latest, kRoute);
    // The int32_t{} gives the braced list a single element type, which the range-for needs to
    // deduce it.
    for (int32_t fid : {int32_t{kRefOrderNumber}, kOptionRoot, kOptionMaturity, kPutOrCall})
      if (Has(latest, fid)) msg.SetMessageField(fid, Text(latest, fid));
    if (Has(latest, kStrikePrice)) msg.SetMessageField(kStrikePrice, Double(latest, kStrikePrice));

    msg.SetMessageField(kToken, GetNextUserToken());
    // Checked again as the time is taken: of two cancels of one order racing
    // here, only one goes out.
    if (!m_throttle.TryRecord(number)) throw CExceptionMsg(kTooSoon, 1);

    // The throttle time is already taken, and a refused send does not give it back here.
    SendOrRefuse(msg);
    SetResult(pbstrRetMsg, kSuccess);
    *pRet = VARIANT_TRUE;
  } catch (const CExceptionMsg& refusal) {
    const std::string text = FormatText("Failed to cancel order: %s", refusal.GetText().c_str());
    zd_sev_msg(ZD_INFO, "%s", text.c_str());
    SetResult(pbstrRetMsg, text);
    // The scoped locks were released as the exception left the try block, so this box holds none
    // either.
    if (!IsSilentMode() && refusal.ShowBox()) ZorOrdersMessageBox(text.c_str());
    *pRet = VARIANT_FALSE;
  }
  return S_OK;
}

// Throws CExceptionMsg when there is no connection or the send fails, so it must be called where
// that is caught. The message is not const: after a failed send its kText is read as the reason,
// with kReasonUnknown when it is empty.
void CZorOrderClient::SendOrRefuse(ZORMessage& msg) {
  bool sent = false;
  {
    CLock lock(m_csConnection, TRUE);
    if (!m_pClient) throw CExceptionMsg(kNotReady, 0);
    sent = m_pClient->SendMessage(msg);
  }
  if (!sent) throw CExceptionMsg(HasText(msg, kText) ? Text(msg, kText) : std::string(kReasonUnknown), 1);
}

// As with cancelling, a refusal returns S_OK with *pRet false. No throttle applies here.
HRESULT CZorOrderClient::Replace(BSTR bstrOrdNum, LONG lQuantity, LONG lDisplayQty, LONG lOrdType, LONG lTif,
                                 double dPrice, double dStopLimit, double dPriceOther, double /*dPriceOther2*/,
                                 BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) {
  if (!pRet || !pbstrRetMsg) return E_POINTER;
  *pRet = VARIANT_FALSE;
  const std::string number = ZorUtf8FromBstr(bstrOrdNum);
  try {
    {
      CLock lock(m_csConnection, TRUE);
      if (!m_pClient) throw CExceptionMsg(kNotReady, 0);
    }
    // Unlike a cancel, a replace needs the order in the open list, because side, symbol and
    // account state come from it.
    CZorOpenOrders::OrderPtr order = m_pOpenOrders ? m_pOpenOrders->FindByOrderNumString(number) : nullptr;
    if (!order) throw CExceptionMsg::Format(1, kUnableToFind, number.c_str());

    ZORMessage msg;
    msg.SetMessageType('T');
    const std::string symbol = order->GetSymbol();
    msg.SetMessageField(kSide, order->GetSide());
    msg.SetMessageField(kSymbol, symbol);
    const enumSecurityType type = static_cast<enumSecurityType>(GetSecurityType(symbol.c_str()));

    ValidateQuantity(type, "", lQuantity, 0, 1);
    ValidatePrice("", dPrice, 0, 1);
    msg.SetMessageField(kOrderNumber, number);
    msg.SetMessageField(kOrderType, static_cast<int32_t>(lOrdType));
    // The new total, shares already filled included: in the session test an order filled 60 of 100
    // and replaced with 100 stands at 60/100, and 40 more complete it.
    msg.SetMessageField(kQuantity, static_cast<int32_t>(lQuantity));
    msg.SetMessageField(kPrice, dPrice);
    if (lOrdType == kOrderReserve || lOrdType == kOrderReserveDiscretionary) {
      ValidateQuantity(type, "reserve", lQuantity, lDisplayQty, 1);
      msg.SetMessageField(kDisplayQty, static_cast<int32_t>(lDisplayQty));
    }
    if (IsStopPriceApplicable(lOrdType)) msg.SetMessageField(kStopPrice, dStopLimit);
    // dStopLimit doubles as the discretion price. Type 10044 gets both a display quantity and a
    // discretion price; 10034 sends dPriceOther even at 0, 10037 only above 0.
    if (lOrdType == kOrderDiscretionary || lOrdType == kOrderReserveDiscretionary)
      msg.SetMessageField(kDiscretionPrice, dStopLimit);
    else if (lOrdType == kOrderTrailing || (lOrdType == kOrderThresholdTrigger && dPriceOther > 0))
      msg.SetMessageField(kPegDifference, dPriceOther);
    SetOrderTagAndCheckPrice(msg);

    if (CZorAccount* account = order->GetZorAccount(); account && !account->IsLoaded())
      throw CExceptionMsg(kAccountNotLoaded, 1);
    // Dropped before the box, so the order is not kept referenced while the user decides; the rest
    // works from the number and the latest message.
    order = nullptr;

    if (!IsSilentMode() && PrefTrue(m_spPrefs, &IZorPrefs::get_ConfirmOrderChange)) {
      const std::string text = FormatText("Change order %s?", number.c_str());
      if (ZorOrdersMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) throw CExceptionMsg(kDismissed, 0);
    }
    UpdateOrderTimeInForce(msg);

    WriteToLog(FormatText("%c,%s,%d,%d,%d,%g,%g,%s,%g,%g", 'T', number.c_str(), static_cast<int>(lQuantity),
                          static_cast<int>(lOrdType), static_cast<int>(lTif), dPrice, dStopLimit,
                          Text(msg, kOrderTag).c_str(), Double(msg, kBidPrice), Double(msg, kAskPrice))
                   .c_str());
    UpdateOrderId(msg);

    ZORMessage latest;
    if (!CopyLatestMessage(msg, number, latest)) throw CExceptionMsg::Format(1, kUnableToFind, number.c_str());
    // The latest message wins over the side and symbol taken from the open order above.
    for (int32_t fid : {kAccount, kSymbol, kSide, kRoute}) CopyIfPresent(msg, latest, fid);
    // Overrides any time in force already set in the request, so the replacement keeps the one the
    // order had.
    if (Has(latest, kTimeInForce)) msg.SetMessageField(kTimeInForce, Text(latest, kTimeInForce));
    CopyIfPresent(msg, latest, kRefOrderNumber);

    msg.SetMessageField(kToken, GetNextUserToken());
    SendOrRefuse(msg);
    SetResult(pbstrRetMsg, kSuccess);
    *pRet = VARIANT_TRUE;
  } catch (const CExceptionMsg& refusal) {
    SetResult(pbstrRetMsg, refusal.GetText());
    const std::string text = FormatText("Failed to replace order: %s", refusal.GetText().c_str());
    zd_sev_msg(ZD_INFO, "%s", text.c_str());
    if (!IsSilentMode() && refusal.ShowBox()) ZorOrdersMessageBox(text.c_str());
    *pRet = VARIANT_FALSE;
  }
  return S_OK;
}
