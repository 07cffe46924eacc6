#include "CZorSymbolBP.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "QuoteRecords.h"
#include "SymbolHelpers.h"
#include "com/atlbstr.h"
#include "idl/zorcom_settings.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/SecurityType.h"

namespace {

// Toward zero; NaN gives 0 and values beyond 32 bits the nearest bound, so
// no conversion is undefined.
LONG Truncate(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<LONG>(t);
}

// A quote snapshot; nullopt when the quote server has no quote.
struct Quote {
  double last = 0.0, bid = 0.0, ask = 0.0;
  bool marginable = false;
};
std::optional<Quote> Snapshot(IZorQuotes* quotes, const std::string& symbol) {
  if (!quotes) return std::nullopt;
  CComBSTR name(symbol.c_str());
  CQuoteRecord record;
  if (FAILED(quotes->GetQuoteSnapshot(name, &record)) || !record.bstrSymbol) return std::nullopt;
  return Quote{record.dLast, record.dBid, record.dAsk, record.IsMarginable() != FALSE};
}

// Whether the account's excess is leveraged for this equity.
bool Leveraged(const SymbolBPInputs& in, const std::string& symbol, IZorQuotes* quotes) {
  const std::optional<Quote> quote = Snapshot(quotes, symbol);
  return quote && quote->marginable && (!IsCanadianSymbol(symbol.c_str()) || in.currency == "CAD");
}

// The price of one unit of the pair's first currency in the account's
// currency; nullopt when no pair relates them. A rate that cannot be known
// is 1.0.
std::optional<double> ForexRate(const SymbolBPInputs& in, const std::string& symbol, double givenPrice,
                                IZorQuotes* quotes) {
  const std::string first = symbol.substr(0, 3);
  const std::string last = symbol.size() >= 3 ? symbol.substr(symbol.size() - 3) : symbol;
  if (first == in.currency) return 1.0;
  double rate = 0.0;
  if (last == in.currency) {
    if (givenPrice > 0.0) {
      rate = givenPrice;
    } else if (const std::optional<Quote> quote = Snapshot(quotes, symbol)) {
      rate = quote->last > 0.0 ? quote->last : quote->ask > 0.0 ? quote->ask : quote->bid;
    }
  } else {
    std::string pair;
    if (!CSymbolData::GetStaticInstance().GetProperForexSymbol(first.c_str(), in.currency.c_str(), pair))
      return std::nullopt;
    if (const std::optional<Quote> quote = Snapshot(quotes, pair)) {
      const double price = quote->last != 0.0 ? quote->last : quote->ask != 0.0 ? quote->ask : quote->bid;
      // A pair quoted in the first currency per account unit ("USD/JPY" for
      // a JPY cross in a USD account) gives the rate as its reciprocal.
      rate = pair.compare(0, 3, in.currency) == 0 ? (price != 0.0 ? 1.0 / price : 0.0) : price;
    }
  }
  return rate != 0.0 ? rate : 1.0;
}

std::optional<double> ForexUnits(const SymbolBPInputs& in, const std::string& symbol, double givenPrice,
                                 IZorQuotes* quotes) {
  const std::optional<double> rate = ForexRate(in, symbol, givenPrice, quotes);
  if (!rate) return std::nullopt;
  return in.currentExcess / *rate * in.mmrMultiplier;
}

// An option's price from the quotes: the quote snapshot's ask, bid, last,
// then the options snapshot's ask, bid, last; 0 when none is above 0.
double OptionPrice(const std::string& symbol, IZorQuotes* quotes) {
  if (const std::optional<Quote> quote = Snapshot(quotes, symbol)) {
    for (double p : {quote->ask, quote->bid, quote->last})
      if (p > 0.0) return p;
  }
  if (!quotes) return 0.0;
  CComBSTR name(symbol.c_str());
  COptionsRecord record;
  if (FAILED(quotes->GetOptionsSnapshot(name, &record)) || !record.bstrSymbol) return 0.0;
  return record.dAsk != 0.0 ? record.dAsk : record.dBid != 0.0 ? record.dBid : record.dLast;
}

}  // namespace

double SymbolBuyingPower(const SymbolBPInputs& in, const std::string& symbol, IZorQuotes* quotes) {
  if (symbol.empty()) return 0.0;
  double bp = 0.0;
  switch (GetSecurityType(symbol.c_str())) {
    case stEquity:
      bp = Leveraged(in, symbol, quotes) ? in.currentExcess * in.mmrMultiplier : in.currentExcess;
      break;
    case stFuture: {
      const double margin = CSymbolData::GetStaticInstance().GetIntradayMarginForFutureRoot(symbol.c_str());
      bp = margin > 0.0 ? std::trunc(in.currentExcess / margin) : 0.0;
      break;
    }
    case stOption: bp = in.currentExcess; break;
    case stForex: {
      const std::optional<double> units = ForexUnits(in, symbol, 0.0, quotes);
      return units ? MakeRoundForexLot(static_cast<double>(Truncate(*units))) : 0.0;
    }
    default: return 0.0;
  }
  const double spot = CSymbolData::GetStaticInstance().GetSpotMultiplier(symbol.c_str(), in.currency.c_str());
  return spot != 0.0 ? bp / spot : bp;
}

LONG SymbolBuyingPowerQuantity(const SymbolBPInputs& in, const std::string& symbol, double price,
                               IZorQuotes* quotes) {
  if (symbol.empty()) return 0;
  switch (GetSecurityType(symbol.c_str())) {
    case stEquity: {
      if (!(price > 0.0)) return 0;
      const bool leveraged = Leveraged(in, symbol, quotes);
      return Truncate((leveraged ? in.currentExcess * in.mmrMultiplier : in.currentExcess) / price);
    }
    case stFuture: {
      const double margin = CSymbolData::GetStaticInstance().GetIntradayMarginForFutureRoot(symbol.c_str());
      return margin > 0.0 ? Truncate(in.currentExcess / margin) : 0;
    }
    case stOption: {
      const double p = price > 0.0 ? price : OptionPrice(symbol, quotes);
      return p > 0.0 ? Truncate(in.currentExcess / p) : 0;
    }
    case stForex: {
      const std::optional<double> units = ForexUnits(in, symbol, price, quotes);
      return units ? MakeRoundForexLot(Truncate(*units)) : 0;
    }
    default: return 0;
  }
}
