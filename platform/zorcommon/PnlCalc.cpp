#include "zorcommon/PnlCalc.h"

#include <cmath>

#include "zorcommon/CCachedQuote.h"

namespace {
// Where a position of this sign closes; 0 without a price.
double ClosingPrice(const CCachedQuote& quote, LONG quantity) {
  const double side = quantity >= 0 ? quote.Bid() : quote.Ask();
  if (side > 0) return side;
  return quote.Last() > 0 ? quote.Last() : 0.0;
}

// A conversion pair's rate: the middle of its spread, else its last trade.
double Rate(const CCachedQuote& quote) {
  if (quote.Bid() > 0 && quote.Ask() > 0) return (quote.Bid() + quote.Ask()) / 2;
  return quote.Last() > 0 ? quote.Last() : 0.0;
}
}  // namespace

void CalcPNL(LONG quantity, double averagePrice, const CCachedQuote& quote, LONG /*pnlBasis*/, double& pnl,
             double& marketValue) {
  double mark = quote.Last() > 0 ? quote.Last() : quote.Close();
  if (mark <= 0) mark = averagePrice;
  pnl = quantity * (mark - averagePrice);
  marketValue = quantity * mark;
}

void CalcForexPNL(LONG quantity, double averagePrice, double marginMultiplier, BOOL inverted, BOOL baseIsAccount,
                  const CCachedQuote* own, const CCachedQuote* pnlConversion, const CCachedQuote* mvConversion,
                  double& pnl, double& marketValue, double& marginRequirement, double& conversionRate) {
  double mark = own ? ClosingPrice(*own, quantity) : 0.0;
  if (mark <= 0) mark = averagePrice;
  const double quoted = quantity * (mark - averagePrice);  // in the pair's second currency

  // What one unit of the second currency is in the account's currency.
  conversionRate = 0;
  if (!pnlConversion)
    conversionRate = inverted ? (mark > 0 ? 1.0 / mark : 0.0) : 1.0;
  else if (const double rate = Rate(*pnlConversion); rate > 0)
    conversionRate = inverted ? 1.0 / rate : rate;
  pnl = quoted * conversionRate;

  // A conversion quote without a rate yet counts as none.
  double mvRate = 0;
  if (mvConversion) mvRate = mvConversion == own ? mark : Rate(*mvConversion);
  if (mvRate > 0) {
    marketValue = quantity * mvRate;
  } else if (baseIsAccount) {
    marketValue = quantity;
  } else {
    marketValue = quantity * mark * conversionRate;
  }
  marginRequirement = marginMultiplier > 0 ? std::fabs(marketValue) / marginMultiplier : 0.0;
}
