// Profit and loss and market value of a position from its quantity, its
// average price and the cached quotes of its symbol and conversion pairs.
// Pure functions; any thread.
#pragma once
#include "win/wintypes.h"

class CCachedQuote;

// A stock, option or future: marked at the last trade, the close before
// any trade, and at the average price without either (no profit or loss
// then). pnl = quantity x (mark - average price), market value = quantity x
// mark, both signed like the quantity. The profit-and-loss basis of the
// record is passed through; the quote server sends none, so every position
// is marked the same way.
ZOR_PLATFORM_API void CalcPNL(LONG quantity, double averagePrice, const CCachedQuote& quote, LONG pnlBasis,
                              double& pnl, double& marketValue);

// A currency pair BBB/QQQ held in an account of currency C, quantity in
// units of BBB. The pair is marked where the position would close: a long
// at the bid, a short at the ask (else the last trade, else the average
// price). Its profit and loss in QQQ goes into C:
// - without a P&L conversion quote (the pair holds C): when `inverted` (C is
//   BBB) divided by the mark, else as it is (C is QQQ);
// - with one (a cross): by the conversion pair's rate (mid of bid and ask,
//   else last), divided when `inverted` (the pair begins with C), else
//   multiplied; 0 while that pair has no rate.
// Market value in C: quantity x the market-value conversion rate (the own
// quote's mark when that is the quote given, else its mid); without one
// or while it has no rate,
// the quantity itself when `baseIsAccount`, else quantity x mark taken into
// C as the profit and loss is (0 while that cannot be done).
// marginRequirement = |market value| / marginMultiplier (0 for a multiplier
// that is not positive); conversionRate: what one QQQ is in C (0 unknown).
ZOR_PLATFORM_API void CalcForexPNL(LONG quantity, double averagePrice, double marginMultiplier, BOOL inverted,
                                   BOOL baseIsAccount, const CCachedQuote* own, const CCachedQuote* pnlConversion,
                                   const CCachedQuote* mvConversion, double& pnl, double& marketValue,
                                   double& marginRequirement, double& conversionRate);
