// The confirmation texts of new orders: the one-line text of an order, the
// head and account lines of a multi-account (MAT) order, the texts of
// threshold-triggered orders after their trigger prices are checked, and
// the time or VWAP suffix of a line. "<b>" and "<lb>" are markup the message
// box reads. Every pattern is a literal; outside text is only an argument.
#include <charconv>

#include "CExceptionMsg.h"
#include "CZorOrderClient.h"
#include "BstrHelpers.h"
#include "HistoryText.h"
#include "MessageFields.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "zddll.h"
#include "zorcommon/CMapFidToCaption.h"

#pragma GCC diagnostic error "-Wformat-nonliteral"
#pragma GCC diagnostic error "-Wformat-security"

using namespace orderfields;

namespace {

constexpr LONG kBuy = 10000, kSell = 10001;
constexpr LONG kVWAP = 10063;

const char* Cap(LONG code) { return CMapFidToCaption::GetStaticMap()[code]; }
const char* Str(const char* text) { return text ? text : ""; }

// The lots as "%g" writes them, with a point under every locale.
std::string LotsText(double lots) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, lots, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}
const char* LotUnit(double lots) { return lots > 1 ? "Lots" : "Lot"; }

// A forex quantity with its lots: "20000(2 Lots)", or with `blank`
// "20000 (2 Lots)"; any other quantity as the number alone.
std::string QuantityText(LONG quantity, const char* symbol, bool blank) {
  if (!IsForexSymbol(Str(symbol))) return FormatText("%d", quantity);
  const double lots = ForexTrueQtyToLots(quantity);
  return FormatText(blank ? "%d (%s %s)" : "%d(%s %s)", quantity, LotsText(lots).c_str(), LotUnit(lots));
}

// The threshold-triggered builders' price text (a 24-character buffer).
std::string TriggerPriceText(double value, int decimals) {
  char text[24] = {};
  ZOR_FormatPriceEx(value, text, sizeof text - 1, decimals);
  return text;
}

// The two trigger prices in the order the side gives them: a buy's lower
// trigger is a, any other side's is b. Each check throws its refusal.
struct Triggers {
  double lower;
  double upper;
};

Triggers CheckTriggers(CZorOrderClient& client, LONG side, const double& a, const double& b) {
  if (side == kBuy) {
    client.ValidatePrice("lower trigger", a, 0, 1);
    client.ValidatePrice("upper trigger", b, 0, 1);
    client.ValidatePrice("trigger", b, a, 1);
    return {a, b};
  }
  client.ValidatePrice("upper trigger", a, 0, 1);
  client.ValidatePrice("lower trigger", b, 0, 1);
  client.ValidatePrice("trigger", a, b, 1);
  return {b, a};
}

// The checks and texts the threshold-triggered builders share: the
// triggers' texts and, with a trailing offset c, the clause that fires
// first (X: above for a buy, below otherwise) and the other one (Y).
struct TriggerTexts {
  std::string lower, upper, offset, first, second;
};

TriggerTexts CheckAndFormatTriggers(CZorOrderClient& client, LONG side, const char* symbol, const double& a,
                                    const double& b, const double& c, int decimals) {
  const Triggers t = CheckTriggers(client, side, a, b);
  if (c > 0) {
    client.ValidatePrice("trailing offset", c, 0, 1);
    client.ValidatePrice("trailing offset", a, c, 1);
    client.ValidatePrice("trailing offset", b, c, 1);
  }
  TriggerTexts texts;
  texts.lower = TriggerPriceText(t.lower, decimals);
  texts.upper = TriggerPriceText(t.upper, decimals);
  texts.offset = TriggerPriceText(c, decimals);
  const std::string below = FormatText("when %s trades at or below %s", symbol, texts.lower.c_str());
  const std::string above = FormatText("when %s trades at or above %s", symbol, texts.upper.c_str());
  texts.first = side == kBuy ? above : below;
  texts.second = side == kBuy ? below : above;
  return texts;
}

}  // namespace

std::string CZorOrderClient::FormatStandardConfirm(LONG side, LONG quantity, const char* symbol, LONG tif,
                                                   const char* desc, const char* route, const char* suffix) {
  symbol = Str(symbol);
  std::string text;
  if (IsForexSymbol(symbol)) {
    const double lots = ForexTrueQtyToLots(quantity);
    text = FormatText("%s %d(%s %s) %s %s at %s", Cap(side), quantity, LotsText(lots).c_str(), LotUnit(lots),
                      symbol, Cap(tif), Str(desc));
  } else {
    text = FormatText("%s %d %s %s at %s", Cap(side), quantity, symbol, Cap(tif), Str(desc));
  }
  if (route && *route) text += FormatText(" on %s", route);
  text += Str(suffix);
  return text;
}

std::string CZorOrderClient::FormatMatConfirm(int first, const char* account, LONG side, LONG quantity,
                                              const char* symbol, LONG tif, const char* desc, LONG /*orderType*/,
                                              const char* autoClose, const char* route, const char* /*suffix*/) {
  symbol = Str(symbol);
  const std::string qty = QuantityText(quantity, symbol, false);
  if (!first) return FormatText("%s in account %s", qty.c_str(), Str(account));
  if (!autoClose || !*autoClose)
    return FormatText("%sPlace the following MAT order?%s\n\n%s %s %s at %s on %s.\n\n%s%s in account %s", "<b>",
                      "</b>", Cap(side), symbol, Cap(tif), Str(desc), Str(route), "<lb>", qty.c_str(), Str(account));
  return FormatText("%sPlace the following MAT order?%s\n\n%s %s %s at %s on %s%s\n%s\n\n%s%s in account %s", "<b>",
                    "</b>", Cap(side), symbol, Cap(tif), Str(desc), Str(route), "", autoClose, "<lb>", qty.c_str(),
                    Str(account));
}

std::string CZorOrderClient::FormatTTOConfirmAndValidatePrices(const char* title, LONG side, LONG quantity,
                                                               LONG tif, const char* symbol, const char* route,
                                                               const double& a, const double& b, const double& c,
                                                               int decimals) {
  symbol = Str(symbol);
  const TriggerTexts t = CheckAndFormatTriggers(*this, side, symbol, a, b, c, decimals);
  const std::string qty = QuantityText(quantity, symbol, true);
  if (c > 0)
    return FormatText("%s%s %s %s %s (not held) on %s\nat Market %s or\nat %s Trailing Stop %s.", Str(title),
                      Cap(side), qty.c_str(), symbol, Cap(tif), Str(route), t.first.c_str(), t.offset.c_str(),
                      t.second.c_str());
  return FormatText("%s%s %s %s %s (not held) at Market on %s\nwhen %s trades at or below %s or at or above %s.",
                    Str(title), Cap(side), qty.c_str(), symbol, Cap(tif), Str(route), symbol, t.lower.c_str(),
                    t.upper.c_str());
}

std::string CZorOrderClient::FormatMatTTOConfirmAndValidatePrices(LONG side, LONG tif, const char* symbol,
                                                                  const char* route, const double& a,
                                                                  const double& b, const double& c, int decimals) {
  symbol = Str(symbol);
  const TriggerTexts t = CheckAndFormatTriggers(*this, side, symbol, a, b, c, decimals);
  if (c > 0)
    return FormatText(
        "%sPlace the following MAT Threshold Triggered Order:%s\n\n%s %s %s (not held) on %s\nat Market %s or\nat %s "
        "Trailing Stop %s.\n\n%s",
        "<b>", "</b>", Cap(side), symbol, Cap(tif), Str(route), t.first.c_str(), t.offset.c_str(), t.second.c_str(),
        "<lb>");
  return FormatText(
      "%sPlace the following MAT Threshold Triggered Order:%s\n\n%s %s %s (not held) at Market on %s\nwhen %s trades "
      "at or below %s or at or above %s.\n\n%s",
      "<b>", "</b>", Cap(side), symbol, Cap(tif), Str(route), symbol, t.lower.c_str(), t.upper.c_str(), "<lb>");
}

std::string CZorOrderClient::FormatMatPlusTTOConfirmAndValidatePrices(LONG side, LONG tif, const char* desc,
                                                                      const char* symbol, const char* route,
                                                                      const double& /*price*/, const double& a,
                                                                      const double& b, int decimals) {
  symbol = Str(symbol);
  route = Str(route);
  const Triggers t = CheckTriggers(*this, side, a, b);
  const std::string lower = TriggerPriceText(t.lower, decimals);
  const std::string upper = TriggerPriceText(t.upper, decimals);
  std::string text;
  text += FormatText("%sPlace the following MAT Plus TTO Order:?", "<b>");
  text += FormatText("%s\n\n", "</b>");
  text += FormatText("%s ", Cap(side));
  text += FormatText("%s ", symbol);
  text += FormatText("%s on ", Cap(tif));
  text += FormatText("%s ", route);
  text += FormatText("at %s\n", Str(desc));
  text += "With Auto-closing Threshold Triggered Order:\n\n";
  text += FormatText("%s ", Cap(side == kBuy ? kSell : kBuy));
  text += FormatText("%s ", symbol);
  text += FormatText("%s ", Cap(tif));
  text += "(not held) at Market ";
  text += FormatText("on %s\n", route);
  text += FormatText("when %s trades at ", symbol);
  text += FormatText("or below %s ", lower.c_str());
  text += FormatText("or at above %s\n\n", upper.c_str());
  text += FormatText("%s", "<lb>");
  return text;
}

// One text for the confirmation and the order history.
std::string CZorOrderClient::FormatVWAPSuffix(ZORMessage& msg) { return ::FormatVWAPSuffix(msg); }

std::string CZorOrderClient::FormatConfirmSuffix(LONG orderType, ZORMessage& msg, const std::string& prefText) {
  if (orderType == kVWAP) return FormatText(" (%s)", FormatVWAPSuffix(msg).c_str());
  if (!prefText.empty()) return FormatText(" with %s", prefText.c_str());
  std::string activation;
  if (Has(msg, kEffectiveTime))
    activation =
        FormatText(" (activating at %s)", GetDisplayTimeFromFixETDateTime(Text(msg, kEffectiveTime)).c_str());
  if (!Has(msg, kExpireTime)) return activation;
  const std::string expiry = GetDisplayTimeFromFixETDateTime(Text(msg, kExpireTime));
  if (activation.empty()) return FormatText(" (expiring at %s)", expiry.c_str());
  // Both times on a line of their own, inside one pair of parentheses.
  activation.erase(0, 1);
  activation.pop_back();
  return "\n" + activation + FormatText(", expiring at %s)", expiry.c_str());
}
