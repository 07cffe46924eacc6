// The order checks of placement and replacement: price and quantity floors,
// the account's permission for the security type, time-triggered orders,
// the afternoon DAY to DAY+ conversion, and the order tag with the quote
// based market price and limit-price warning.
#include <ctime>
#include <string>

#include "CExceptionMsg.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "QuoteRecords.h"
#include "SymbolHelpers.h"
#include "com/atlbstr.h"
#include "win/clock.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CSymbolData.h"

namespace {

// Refuses with text: thrown (with a box) or shown unless silent.
int Refuse(const CZorOrderClient& client, const std::string& text, int throwOnFail) {
  // Throwing wins over silent mode, because SubmitOrders catches the refusal and decides there
  // whether a box is shown. The 0 returned otherwise is the failed result of ValidatePrice and
  // ValidateQuantity.
  if (throwOnFail) throw CExceptionMsg(text, 1);
  if (!client.IsSilentMode()) ZorOrdersMessageBox(text.c_str(), MB_OK);
  return 0;
}

// The pattern must be a literal with exactly one %s. A result longer than 255 characters is cut
// but still terminated, and a null name becomes empty text.
std::string Filled(const char* pattern, const char* name) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, name ? name : "");
  return text;
}

// Codes 10001 to 10003 all count as not buying, so they are measured against the bid. A side left
// at 0 matches neither test and is refused by the throw.
bool IsBuySide(ZORMessage& msg) {
  int32_t side = 0;
  msg.GetMessageField(1001, side);
  if (side == 10000) return true;
  if (side >= 10001 && side <= 10003) return false;
  throw CExceptionMsg::Format(1, "Invalid buysell %d.", side);
}

// The class decides two things in SetOrderTagAndCheckPrice: whether a quote is taken at all, and
// whether the tag is fixed or graded from the limit price.
enum class PriceClass { kLimit, kDiscretionary, kMarket, kMarketLike, kStop, kOpenCloseLimit };

// A new order type has to be added here, otherwise every order of that type is refused.
PriceClass ClassOf(int32_t type) {
  switch (type) {
    case 10030: case 10040: case 10050: case 10052: case 10054: case 10064: return PriceClass::kLimit;
    case 10043: case 10044: return PriceClass::kDiscretionary;
    case 10031: case 10038: case 10039: case 10051: case 10055: case 10058: case 10059: return PriceClass::kMarket;
    case 10062: case 10063: case 10066: return PriceClass::kMarketLike;
    case 10032: case 10033: case 10034: case 10035: case 10036: case 10037:
    case 10053: case 10065: case 10067: case 10068: return PriceClass::kStop;
    case 10056: case 10057: return PriceClass::kOpenCloseLimit;
    default: throw CExceptionMsg::Format(1, "Invalid ordertype %d.", type);
  }
}

// A zero price means that side is not available. found tells a quote with zero prices from no
// quote at all.
struct Quote {
  bool found = false;
  double last = 0, bid = 0, ask = 0, close = 0;
};

// The quote snapshot of the symbol, or of the option when the symbol is one
// and the quote server has no quote of it. A failing call is no quote.
Quote TakeQuote(IZorQuotes* quotes, const std::string& symbol) {
  Quote q;
  if (!quotes) return q;
  CComBSTR name(symbol.c_str());
  CQuoteRecord record;
  // Success alone is not enough: a record without a symbol also counts as no quote and lets the
  // option lookup run.
  if (SUCCEEDED(quotes->GetQuoteSnapshot(name, &record)) && record.bstrSymbol) {
    q = Quote{true, record.dLast, record.dBid, record.dAsk, record.dClose};
  } else if (IsOptionSymbol(symbol.c_str())) {
    COptionsRecord option;
    if (SUCCEEDED(quotes->GetOptionsSnapshot(name, &option)) && option.bstrSymbol)
      q = Quote{true, option.dLast, option.dBid, option.dAsk, option.dClose};
  }
  return q;
}

// How far a limit price lies from the market: '1' nearest .. '5' farthest.
char GradeLimit(bool buy, double price, const Quote& q) {
  // The fractions must stay ascending, because the first band that fits wins. For a buy with the
  // ask at 100, a limit of 96 lies above 95 and gets '1', 92 lies above 90 and gets '2', and 70
  // passes every band and gets '5'. A sell mirrors this above the bid: with the bid at 50, a limit
  // of 52 is below 52.5 and gets '1'.
  static const struct {
    char tag;
    double fraction;
  } grades[] = {{'1', 0.05}, {'2', 0.10}, {'3', 0.15}, {'4', 0.20}};
  // Without a price on the relevant side every band would collapse to zero, so the nearest grade
  // is given at once.
  if ((buy ? q.ask : q.bid) == 0) return '1';
  for (const auto& g : grades) {
    if (buy ? price > q.ask - q.ask * g.fraction : price < q.bid + q.bid * g.fraction) return g.tag;
  }
  return '5';
}

// The warning text of a limit price far from the market, or "".
std::string PriceWarning(double price, const Quote& q, double percent) {
  char text[256] = {};
  // A negated setting lands here, which is how the switched-off warning stays off.
  if (percent <= 0) return text;
  // The side of the order plays no part. At 5 percent with bid and ask at 100, a limit of 106
  // exceeds 105 and warns about the ask, while 95 is below about 95.24 and warns about the bid.
  if (q.ask > 0 && price > q.ask * (1 + percent / 100))
    std::snprintf(text, sizeof text,
                  "Your limit price is more than %g%% away from the current ask.\nDo you still wish to continue?",
                  percent);
  else if (q.bid > 0 && price < q.bid / (1 + percent / 100))
    std::snprintf(text, sizeof text,
                  "Your limit price is more than %g%% away from the current bid.\nDo you still wish to continue?",
                  percent);
  return text;
}

// The do-not-show-again id of the limit-price warning.
constexpr UINT kPriceWarningBox = 105;

// Asks whether a limit price far from the market should go; No refuses the
// order. A user who asks not to be warned again switches the warning off,
// the setting keeping its value negated.
void WarnOfLimitPrice(CZorOrderClient& client, double price, const Quote& q) {
  IZorPrefs* prefs = client.GetPrefs();
  double percent = 0;
  if (!prefs || FAILED(prefs->get_PriceWarningPercent(&percent))) return;
  const std::string text = PriceWarning(price, q, percent);
  // Silent mode lets the order go on without asking; it does not refuse it.
  if (text.empty() || client.IsSilentMode()) return;
  const int answer = ZorOrdersMessageBox(text.c_str(), MB_YESNO, 0, kPriceWarningBox);
  // This runs before the answer is looked at, so the wish not to be warned again is kept even when
  // the user refuses the order.
  if (CHookedMsgBox::IsIgnoredDoNotAgainMessage(kPriceWarningBox)) {
    CComPtr<IZorPrefsPriv> priv;
    if (SUCCEEDED(prefs->QueryInterface(IID_IZorPrefsPriv, reinterpret_cast<void**>(&priv))))
      priv->put_PriceWarningPercent(-percent);
  }
  // The 0 asks for no further box, since the user has just answered one.
  if (answer == IDNO) throw CExceptionMsg("Confirmation dismissed.", 0);
}

}  // namespace

// The floor itself is refused: with a floor of 0 a price of 0 fails. The confirmation builders
// also use this to compare two prices, passing the lower trigger as the floor of the upper one.
int CZorOrderClient::ValidatePrice(const char* name, const double& value, double floor, int throwOnFail) {
  if (value > floor) return 1;
  return Refuse(*this, Filled("Invalid %s price.", name), throwOnFail);
}

// The floor is exclusive here too, so a floor of 0 accepts 1 and up. The security type does not
// affect the result.
int CZorOrderClient::ValidateQuantity(enumSecurityType, const char* name, LONG quantity, LONG floor,
                                      int throwOnFail) {
  if (quantity > floor) return 1;
  return Refuse(*this, Filled("Invalid %s quantity.", name), throwOnFail);
}

// A type that is not in the table passes without any check, even with a null account.
void CZorOrderClient::ValidateAcctSecurityType(IZorAccount* account, enumSecurityType type) {
  static const struct {
    enumSecurityType type;
    HRESULT (IZorAccount::*permed)(VARIANT_BOOL*);
    const char* text;
  } permissions[] = {
      {stEquity, &IZorAccount::get_PermedForEquities, "Account not permissioned for equtiies."},
      {stFuture, &IZorAccount::get_PermedForFutures, "Account not permissioned for futures."},
      {stOption, &IZorAccount::get_PermedForOptions, "Account not permissioned for options."},
      {stForex, &IZorAccount::get_PermedForForex, "Account not permissioned for forex."},
  };
  for (const auto& p : permissions) {
    if (p.type != type) continue;
    // An account that cannot tell its permission has none.
    VARIANT_BOOL allowed = VARIANT_FALSE;
    if (!account || FAILED((account->*p.permed)(&allowed)) || !allowed) throw CExceptionMsg(p.text, 1);
  }
}

// A date of 0 means the time is not set. An activation time may come with any order type, an
// expire time only with 10063, and either one needs a route that allows time-triggered orders.
void CZorOrderClient::ValidateTriggerTimes(LONG orderType, IZorRoute* route, CZorDateTime& activate,
                                           CZorDateTime& expire) {
  if (activate.GetDATE() == 0 && expire.GetDATE() == 0) return;
  if (expire.GetDATE() != 0 && orderType != 10063) throw CExceptionMsg("Expire time not currently supported.", 1);
  VARIANT_BOOL allowed = VARIANT_FALSE;
  if (!route || FAILED(route->get_AllowTimeTriggered(&allowed)) || !allowed) {
    CComBSTR name;
    if (route) route->get_Name(&name);
    throw CExceptionMsg::Format(1, "%s does not support time-triggered orders", ZorUtf8FromBstr(name).c_str());
  }
}

void CZorOrderClient::UpdateOrderTimeInForce(ZORMessage& msg) {
  std::time_t now = static_cast<std::time_t>(ZorNowUnixMs() / 1000 + m_lEasternOffset.load());
  std::tm eastern{};
  localtime_r(&now, &eastern);
  // Hours 16 to 23 go on to the conversion; from midnight the order is left as it is.
  if (eastern.tm_hour < 16) return;
  int32_t tif = 0;
  std::string route;
  if (!msg.GetMessageField(1005, tif) || tif != 10011 || !msg.GetMessageField(1013, route)) return;
  // The route names are compared exactly, including case.
  if (route != "REDI" && route != "BRUT" && route != "ARCA") return;
  msg.SetMessageField(1005, static_cast<int32_t>(10009));
  WriteToLog("Warning: Converting TIF from DAY to DAYPLUS");
}

// Changes the message in place: bid and ask go to 2003 and 2004, a market price to 1004 and the
// tag to 1018. An invalid side or type, or a No to the price warning, throws before the tag is
// written.
void CZorOrderClient::SetOrderTagAndCheckPrice(ZORMessage& msg) {
  const bool buy = IsBuySide(msg);
  int32_t type = 0;
  msg.GetMessageField(1007, type);
  const PriceClass kind = ClassOf(type);
  char tag = 0;
  if (kind == PriceClass::kMarket) tag = '1';
  if (kind == PriceClass::kMarketLike || kind == PriceClass::kStop || kind == PriceClass::kOpenCloseLimit) tag = '5';

  // Stop and open or close limit orders need no quote, as their tag is already fixed at '5'.
  if (kind != PriceClass::kStop && kind != PriceClass::kOpenCloseLimit) {
    std::string symbol;
    msg.GetMessageField(1003, symbol);
    const Quote q = TakeQuote(m_spQuotes, symbol);
    if (!q.found) {
      zd_sev_msg(ZD_TRACE, "SetOrderTagAndCheckPrice: Cached quote unavailable for %s", symbol.c_str());
    } else {
      msg.SetMessageField(2003, q.bid);
      msg.SetMessageField(2004, q.ask);
      if (kind == PriceClass::kMarket || kind == PriceClass::kMarketLike) {
        // A buy is priced at the ask and any other side at the bid. When that is missing the last
        // trade is used, then the close: a buy with ask 0 and last 25.10 gets 25.10.
        double reference = buy ? q.ask : q.bid;
        if (reference <= 0) {
          if (q.last > 0)
            reference = q.last;
          else if (q.close > 0)
            reference = q.close;
          else
            zd_sev_msg(ZD_INFO, "Failed to determine market price for %s", symbol.c_str());
        }
        msg.SetMessageField(1004, reference);
      } else {
        double price = 0;
        // A discretionary order is graded and warned about by the price in 1026 instead of the one
        // in 1004.
        msg.GetMessageField(kind == PriceClass::kDiscretionary ? 1026 : 1004, price);
        tag = GradeLimit(buy, price, q);
        WarnOfLimitPrice(*this, price, q);
      }
    }
  }
  // Only limit and discretionary orders without a quote get here untagged; they are given the
  // farthest grade.
  if (!tag) tag = '5';
  char text[32];
  // The host id comes first and the grade is the last character, so host 7 with grade '3' gives
  // "73".
  std::snprintf(text, sizeof text, "%d%c", static_cast<int>(GetHostId()), tag);
  msg.SetMessageField(1018, text);
}

int CZorOrderClient::GetMinDecPlaces(const char* symbol) {
  return CSymbolData::GetStaticInstance().GetMinNumDecimalPlaces(symbol ? symbol : "");
}
