// Closing one position: a market order for the closeable quantity (or part
// of it) on the closing route the user chose for the symbol's market, or the
// text that order would be confirmed with. Runs on the caller's thread; the
// position's lock is taken only to read its quantities.
#include <algorithm>
#include <cstdlib>

#include "BstrHelpers.h"
#include "CClosePartDlg.h"
#include "CExceptionMsg.h"
#include "COrderParamsSafeArray.h"
#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "CZorPosition.h"
#include "OrderSubmission.h"
#include "QuoteRecords.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"

namespace {

constexpr LONG kBuy = 10000, kSell = 10001;
constexpr LONG kGTC = 10008, kDay = 10011;
constexpr LONG kCapacity = 10020, kMarket = 10031;
constexpr LONG kQuoteWaitMs = 2000;

// What the closing order needs besides the position.
struct ClosingOrder {
  LONG side = kSell;
  LONG quantity = 0;
  std::string symbol, route;
  LONG expMonth = 0, expYear = 0;
  double strike = 0;
};

// The order client that places the closing order; null, refused, for a
// customer who settles delivery versus payment.
CZorOrderClient* ClosingClient(CZorAccount* account, const char* operation) {
  CZorOrderClient* client = account ? account->GetClient() : nullptr;
  // A null return, whether from this refusal or from a missing account or client, becomes
  // E_UNEXPECTED in both callers.
  if (client && client->IsDVPCustomer()) {
    zd_sev_msg(ZD_WARNING, "Warning: failing attempt to %s for DVP customer!", operation);
    return nullptr;
  }
  return client;
}

// The quote server's snapshot of the symbol, waited for at most 2000 ms;
// false when there is no quote.
bool WaitQuote(CZorOrderClient& client, const std::string& symbol, CQuoteRecord& quote) {
  IZorQuotes* quotes = client.GetQuotes();
  CComBSTR text(symbol.c_str());
  // A successful call is not enough: a record with an empty symbol also counts as no quote.
  return quotes && SUCCEEDED(quotes->WaitQuoteSnapshot(text, kQuoteWaitMs, &quote)) &&
         SysStringLen(quote.bstrSymbol) > 0;
}

// A failed step of the close: the call's text with msgOnly, else the log
// and a box unless silent.
void Fail(CZorOrderClient& client, const CZorPosition::CloseMode& mode, const std::string& text, std::string& out) {
  if (mode.msgOnly) {
    out = text;
    return;
  }
  zd_sev_msg(ZD_INFO, "%s", text.c_str());
  if (!client.IsSilentMode()) ZorOrdersMessageBox(text.c_str(), MB_OK);
}

// Builds a one-element order array and submits it. Only a failure to create the array comes back
// as a failing HRESULT; a failed submission returns S_OK with *result false, and its message is
// handed over in text either way.
HRESULT SubmitClosingOrder(CZorOrderClient& client, IZorAccount* account, const ClosingOrder& order,
                           const CZorPosition::CloseMode& mode, std::string& text, VARIANT_BOOL* result) {
  COrderParamsSafeArray array;
  HRESULT hr = array.Create(1, TRUE, TRUE);
  if (FAILED(hr)) return hr;
  OrderParams& p = array[0];
  p.lBuySell = order.side;
  p.lVolume = order.quantity;
  p.bstrSymbol = ZorBstrFromUtf8(order.symbol.c_str());
  p.lTif = IsForexSymbol(order.symbol) ? kGTC : kDay;
  p.lCapacity = kCapacity;
  p.lOrdType = kMarket;
  p.pAcct = account;
  // This reference belongs to the array element; the function does not release it itself.
  account->AddRef();
  p.bstrMarket = ZorBstrFromUtf8(order.route.c_str());
  p.bstrPrefMMID = ZorBstrFromUtf8("");
  p.timeActivate = CZorDateTime().GetDATE();
  p.timeExpire = CZorDateTime().GetDATE();
  p.lExpMonth = order.expMonth;
  p.lExpYear = order.expYear;
  p.dStrikePrice = order.strike;
  p.lPriceVsSpeed = -1;
  // Ends direct access to the elements before the array is handed on, so p must not be used after
  // this.
  array.UnaccessData();

  OrderSubmission::Flags flags;
  flags.msgOnly = mode.msgOnly;
  flags.noConfirm = mode.noConfirm;
  SAFEARRAY* raw = array.GetArray();
  CComBSTR message;
  VARIANT_BOOL ok = VARIANT_FALSE;
  hr = SubmitOrders(client, &raw, flags, &message, &ok);
  text = message.ToUtf8();
  *result = SUCCEEDED(hr) ? ok : VARIANT_FALSE;
  return S_OK;
}

}  // namespace

HRESULT CZorPosition::Close(VARIANT_BOOL* result) {
  std::string text;
  // The text is dropped here, since in this mode Fail reports through the log and the message box
  // instead.
  return CloseAllShares(CloseMode{}, text, result);
}

HRESULT CZorPosition::ClosePartial(LONG quantity, VARIANT_BOOL* result) {
  std::string text;
  return CloseQuantity(quantity, CloseMode{}, text, result);
}

// Runs the same path as a real close with msgOnly set, so the caller gets either the confirmation
// text or the reason the close would fail. A refusal thrown as an exception is turned into text
// too, and does not leave this method.
HRESULT CZorPosition::GetClosingConfirmMsg(BSTR* text, VARIANT_BOOL* result) {
  if (!text || !result) return E_POINTER;
  CloseMode mode;
  mode.msgOnly = true;
  std::string out;
  try {
    CloseAllShares(mode, out, result);
  } catch (const CExceptionMsg& refusal) {
    out = refusal.GetText();
    *result = VARIANT_FALSE;
  }
  // The old string is released before being replaced, so *text must come in as null or as a valid
  // BSTR, never uninitialised.
  SysFreeString(*text);
  *text = ZorBstrFromUtf8(out.c_str());
  return S_OK;
}

HRESULT CZorPosition::CloseAllShares(const CloseMode& mode, std::string& text, VARIANT_BOOL* result) {
  CZorOrderClient* client = ClosingClient(m_pAccount, "Close");
  if (!client) return E_UNEXPECTED;
  LONG closeable = 0;
  get_CloseableShares(&closeable);
  // The closeable quantity is read again in CloseQuantity, which caps this one: if 500 here has
  // shrunk to 300 by then, 300 are ordered.
  return CloseQuantity(std::abs(closeable), mode, text, result);
}

// Checks run in a fixed order: routes, quote, market, closing route, then quantity, and the first
// to fail decides the message. Such a failure returns S_OK with *result false; failing codes are
// left for a null result pointer, no usable client, or an order array that cannot be created.
HRESULT CZorPosition::CloseQuantity(LONG quantity, const CloseMode& mode, std::string& text, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  CZorOrderClient* client = ClosingClient(m_pAccount, "ClosePartial");
  if (!client) return E_UNEXPECTED;
  *result = VARIANT_FALSE;
  LONG closeable = 0;
  get_CloseableShares(&closeable);
  ClosingOrder order;
  // The sign is dropped because the side is chosen separately: asking for 300 when the closeable
  // quantity is -200 gives 200. A negative request stays negative and is stopped by the quantity
  // check below.
  order.quantity = std::min(quantity, static_cast<LONG>(std::abs(closeable)));

  const std::string shown = GetSymbol();
  // An omnibus account's side positions carry the side in their name; the
  // quote and the order are the symbol's own.
  order.symbol = shown;
  // The account cannot be null here, since ClosingClient returns a client only when there is one.
  if (m_pAccount->IsOmnibusAccount()) SymbolRemoveDVPSuffix(order.symbol);

  CComPtr<IZorRoutes> routes;
  LONG routeCount = 0;
  if (FAILED(client->get_Routes(&routes)) || !routes || FAILED(routes->get_Count(&routeCount)) || routeCount == 0) {
    Fail(*client, mode, FormatText("Unable to close position in %s. Routes unavailable.", shown.c_str()), text);
    return S_OK;
  }

  std::string market;
  {
    CQuoteRecord quote;
    if (!WaitQuote(*client, order.symbol, quote)) {
      Fail(*client, mode, FormatText("Unable to close position in %s: Quote unavailable.", shown.c_str()), text);
      return S_OK;
    }
    // Copied out because the quote record ends with this block, while the name is still needed to
    // look up the route.
    market = ZorUtf8FromBstr(quote.bstrMarket);
  }
  if (market.empty()) {
    Fail(*client, mode, FormatText("Unable to close position in %s: Market unknown.", shown.c_str()), text);
    return S_OK;
  }

  {
    IZorPrefs* prefs = client->GetPrefs();
    CComBSTR route;
    CComBSTR name(market.c_str());
    // The return code is not needed: missing preferences or no stored route leave the string
    // empty, which the next check reports.
    if (prefs) prefs->get_ClosingRoute(name, &route);
    order.route = route.ToUtf8();
  }
  if (order.route.empty()) {
    Fail(*client, mode,
         FormatText("Unable to close position in %s. \nPlease check your closing route for [%s] in Order Entry "
                    "preferences.",
                    shown.c_str(), market.c_str()),
         text);
    return S_OK;
  }
  {
    CComPtr<IZorRoute> found;
    CComBSTR name(order.route.c_str());
    // The preference is only a name, so it must still be found among the client's current routes
    // before an order may use it.
    routes->Find(name, &found);
    if (!found) {
      Fail(*client, mode,
           FormatText("Unable to close position in %s: Closing route %s unavailable.\nPlease check your closing "
                      "route in Order Entry preferences.",
                      shown.c_str(), order.route.c_str()),
           text);
      return S_OK;
    }
  }

  // Reached with 0 when nothing is closeable or 0 was asked for. Coming after the route and quote
  // checks, it lets their messages take precedence.
  if (order.quantity <= 0) {
    text = FormatText("Insufficient net position in %s", shown.c_str());
    return S_OK;
  }
  {
    // Held just for this read and released before the option quote, which can wait up to 2000 ms,
    // and before submission.
    ObjectLock lock(*this);
    // The order goes against the net position: a net of 300 is sold, a net of -200 is bought back.
    order.side = NetQuantity() >= 0 ? kSell : kBuy;
  }
  if (IsOptionSymbol(order.symbol.c_str())) {
    CQuoteRecord quote;
    // Strike and expiry are taken together, and only when the quote has a positive strike;
    // otherwise all three stay 0, as they do for symbols that are not options.
    if (WaitQuote(*client, order.symbol, quote) && quote.dStrikePrice > 0) {
      order.strike = quote.dStrikePrice;
      order.expMonth = quote.lExpMonth;
      order.expYear = quote.lExpYear;
    }
  }
  return SubmitClosingOrder(*client, m_spAccount, order, mode, text, result);
}

// Blocks until the modal run is over. The dialog lives on this stack frame, so a driver must not
// keep its reference after Run returns. S_OK says nothing about whether the user closed anything.
HRESULT CZorPosition::ShowClosePartDlg() {
  CClosePartDlg dialog(this, nullptr);
  dialog.DoModal();
  return S_OK;
}
