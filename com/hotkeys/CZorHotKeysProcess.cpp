// One bound keystroke turned into one trading action: cancel, close, or a
// new order priced from a fresh quote. The table lock is held only while
// the key's record is copied.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "CZorComApp.h"
#include "CZorComMgr.h"
#include "CZorHotKeys.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CZorDateTime.h"

namespace {
constexpr LONG kQuoteWaitMs = 2000;
constexpr LONG kAgencyCapacity = 10020;
constexpr LONG kNoCloseAccountType = 6;

// The texts of the module's string table that the checks show.
constexpr char kMarketUnknown[] = "Unable to place order for %s. Market unknown.";                         // 110
constexpr char kMarketNotAllowed[] = "Unable to place order for %s. %s route does not allow %s market.";  // 111
constexpr char kBidUnavailable[] = "Unable to place order for %s. Bid price unavailable.";                // 113
constexpr char kAskUnavailable[] = "Unable to place order for %s. Ask price unavailable.";                // 114
constexpr char kQuoteUnavailable[] = "Unable to place order for %s. Quote unavailable.";                  // 115
constexpr char kRouteUnavailable[] = "Unable to place order for %s. %s route unavailable.";               // 117

// The quote record a snapshot fills; its strings go with it.
struct Snapshot {
  QUOTERECORD record{};
  ~Snapshot() {
    SysFreeString(record.bstrSymbol);
    SysFreeString(record.bstrMarket);
    SysFreeString(record.bstrExtra1);
    SysFreeString(record.bstrExtra2);
  }
};

bool IsCurrencyPair(const std::string& symbol) {
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}

void Tell(const char* format, const std::string& a, const std::string& b = "", const std::string& c = "") {
  char text[512];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str(), c.c_str());
  ZorComMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The digits after the point in the shortest text of the value, at most 8.
int DecimalsOf(double value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return 8;
  const std::string_view shown(text, static_cast<size_t>(end - text));
  if (shown.find('e') != std::string_view::npos) return 8;
  const size_t point = shown.find('.');
  return point == std::string_view::npos ? 0 : std::min(8, static_cast<int>(shown.size() - point - 1));
}

// Base plus offset carries the sum's binary noise (10.05 + 0.05 is
// 10.100000000000001); the order goes out at the price the user meant, to
// the symbol's decimals, or those of the quote or the offset when finer.
double LimitPrice(const std::string& symbol, double base, double offset) {
  const int decimals = std::max({CSymbolData::GetStaticInstance().GetMinNumDecimalPlaces(symbol.c_str()),
                                 DecimalsOf(base), DecimalsOf(offset)});
  const double scale = std::pow(10.0, decimals);
  return std::round((base + offset) * scale) / scale;
}

template <class T>
CComPtr<T> Collection(IZorOrderClient* orders, HRESULT (IZorOrderClient::*get)(T**)) {
  CComPtr<T> out;
  if (FAILED((orders->*get)(&out))) out.Release();
  return out;
}

LONG AccountType(IZorAccount* account) {
  LONG type = 0;
  account->get_AcctType(&type);
  return type;
}
}  // namespace

HRESULT CZorHotKeys::ProcessHotKey(LONG keyCode, IZorAccount* account, BSTR symbolText, BSTR other,
                                   VARIANT_BOOL* dispatched) {
  zd_msg(ZD_TRACE, "CZorHotKeys::ProcessHotKey");
  if (!dispatched) return E_POINTER;
  *dispatched = VARIANT_FALSE;
  if (keyCode == 0) return S_OK;
  if (!account && !symbolText && !other) return S_OK;
  CHotKey key;
  {
    ObjectLock lock(*this);
    if (!m_map.Lookup(keyCode, key) || !key.m_bEnabled) return S_OK;
  }
  CZorComMgr* session = EnterSession();
  if (!session) return S_OK;
  CComPtr<IZorOrderClient> orders;
  CComPtr<IZorQuotes> quotes;
  session->get_OrderClient(&orders);
  session->get_Quotes(&quotes);
  session->LeaveClientCall();
  if (!orders) return S_OK;

  char line[32];
  std::snprintf(line, sizeof line, "H,%x", static_cast<unsigned>(keyCode));
  if (CComQIPtr<IZorOrderClientPriv> priv = orders.p) priv->WriteToLog(CComBSTR(line));

  const bool withSymbol = symbolText != nullptr;
  const std::string symbol = ZorUtf8FromBstr(symbolText);
  switch (key.m_lAction) {
    case kHotKeyCancelSymbol:
      if (account && withSymbol)
        if (auto open = Collection(orders.p, &IZorOrderClient::get_OpenOrders))
          if (SUCCEEDED(open->CancelAllByAcctSymbol(account, symbolText))) *dispatched = VARIANT_TRUE;
      return S_OK;
    case kHotKeyCancelAll:
      if (account)
        if (auto open = Collection(orders.p, &IZorOrderClient::get_OpenOrders))
          if (SUCCEEDED(open->CancelAll(account))) *dispatched = VARIANT_TRUE;
      return S_OK;
    case kHotKeyClosePosition: {
      if (!account || !withSymbol || AccountType(account) == kNoCloseAccountType) return S_OK;
      auto positions = Collection(orders.p, &IZorOrderClient::get_Positions);
      CComPtr<IZorPosition> position;
      if (!positions || FAILED(positions->Find(account, symbolText, &position)) || !position) return S_OK;
      LONG closeable = 0;
      position->get_CloseableShares(&closeable);
      VARIANT_BOOL closed = VARIANT_FALSE;
      if (closeable != 0 && SUCCEEDED(position->Close(&closed))) *dispatched = VARIANT_TRUE;
      return S_OK;
    }
    case kHotKeyCloseAll:
      if (account && AccountType(account) != kNoCloseAccountType)
        if (auto positions = Collection(orders.p, &IZorOrderClient::get_Positions))
          if (SUCCEEDED(positions->CloseAll(account))) *dispatched = VARIANT_TRUE;
      return S_OK;
    case kHotKeyBuy:
    case kHotKeySell:
    case kHotKeyBid:
    case kHotKeyOffer:
      break;
    default:
      return S_OK;
  }
  if (!account || !withSymbol) return S_OK;

  LONG tif = key.m_lTIF;
  if (tif == kHotKeyDay && IsCurrencyPair(symbol)) {
    zd_msg(ZD_INFO, "Converting FX Day hotkey order to GTC");
    tif = kHotKeyGTC;
  }
  // The wait runs without the table lock.
  Snapshot quote;
  if (quotes) quotes->WaitQuoteSnapshot(symbolText, kQuoteWaitMs, &quote.record);
  const QUOTERECORD& q = quote.record;
  if (!q.bstrSymbol) {
    zd_sev_msg(ZD_INFO, "CZorHotKeys::ProcessHotKey: no quote for %s within %d ms%s", symbol.c_str(),
               static_cast<int>(kQuoteWaitMs), quotes ? "" : " (no quote server)");
    return Tell(kQuoteUnavailable, symbol), S_OK;
  }
  const std::string market = ZorUtf8FromBstr(q.bstrMarket);
  if (market.empty()) return Tell(kMarketUnknown, symbol), S_OK;
  auto routes = Collection(orders.p, &IZorOrderClient::get_Routes);
  CComPtr<IZorRoute> route;
  if (!routes || FAILED(routes->Find(CComBSTR(key.m_strRoute.c_str()), &route)) || !route)
    return Tell(kRouteUnavailable, symbol, key.m_strRoute), S_OK;
  VARIANT_BOOL supported = VARIANT_FALSE;
  if (FAILED(route->IsExchangeSupported(q.bstrMarket, &supported)) || !supported)
    return Tell(kMarketNotAllowed, symbol, key.m_strRoute, market), S_OK;

  const bool buys = key.m_lAction == kHotKeyBuy || key.m_lAction == kHotKeyBid;
  double price = 0.0;
  if (key.m_lOrdType == kHotKeyMarket) {
    if (key.m_lAction != kHotKeyBuy && key.m_lAction != kHotKeySell) return S_OK;
  } else if (key.m_lOrdType == kHotKeyLimit) {
    const bool fromBid = key.m_lAction == kHotKeySell || key.m_lAction == kHotKeyBid;
    const double base = fromBid ? q.dBid : q.dAsk;
    if (base == 0.0) return Tell(fromBid ? kBidUnavailable : kAskUnavailable, symbol), S_OK;
    price = LimitPrice(symbol, base, key.m_dAdjAmount);
  } else {
    return S_OK;
  }

  const DATE never = CZorDateTime().GetDATE();
  CComBSTR message(L"");
  VARIANT_BOOL accepted = VARIANT_FALSE;
  orders->Submit(buys ? kHotKeyBuy : kHotKeySell, key.m_lVolume, symbolText, price, 0.0, tif, kAgencyCapacity,
                 key.m_lOrdType, key.m_lVolType, 0, account, CComBSTR(key.m_strRoute.c_str()), CComBSTR(L""), 0.0,
                 0.0, never, never, q.lExpMonth, q.lExpYear, q.dStrikePrice, 0, -1, &message, &accepted);
  *dispatched = VARIANT_TRUE;
  return S_OK;
}
