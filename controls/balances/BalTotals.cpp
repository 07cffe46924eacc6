/*
 * Computes the totals in a fixed order: Reset, Sum for the rows, Finish, then CalcStock or
 * CalcForex, which read the gross and account value that Finish sets.
 */
#include "BalTotals.h"

#include <cmath>

// Morning excess, margin used and percent equity are left alone in both forms.
void CBalTotals::Reset(BOOL all) {
  dFutOvernightReq = dGrossMarketValue = dShortMarketValue = dLongMarketValue = 0;
  dTotalPNL = dUnrealizedPNL = dRealizedPNL = 0;
  if (all) dMarginDebit = dCash = dAccountValue = 0;
}

void CBalTotals::Sum(double pnl, double marketValue, BOOL isLong) {
  dUnrealizedPNL += pnl;
  (isLong ? dLongMarketValue : dShortMarketValue) += marketValue;
}

void CBalTotals::Finish(bool hasAccount, double currentEquity) {
  dGrossMarketValue = std::fabs(dShortMarketValue) + std::fabs(dLongMarketValue);
  dTotalPNL = dRealizedPNL + dUnrealizedPNL;
  dAccountValue = hasAccount ? currentEquity + dUnrealizedPNL : 0.0;
}

void CBalTotals::CalcPercentEquity() {
  // A negative account value without positions would divide by a gross of 0.
  if (dAccountValue < dGrossMarketValue)
    dPercentEquity = dGrossMarketValue != 0 ? dAccountValue / dGrossMarketValue : 0.0;
  else
    dPercentEquity = 1.0;
}

// An account value of 6000 against a gross of 10000 gives a debit of 4000, percent equity 0.6 and
// cash of -4000.
void CBalTotals::CalcStock() {
  dMarginDebit = dAccountValue < dGrossMarketValue ? dGrossMarketValue - dAccountValue : 0.0;
  CalcPercentEquity();
  dCash = dAccountValue - dGrossMarketValue;
}

void CBalTotals::CalcForex() {
  dMarginDebit = dMMRUsed;
  dCash = dAccountValue - dMarginDebit;
  CalcPercentEquity();
}
