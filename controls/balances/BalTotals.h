// CBalTotals: the totals a balances view builds from its account and the
// rows of the account's positions, and the rules of its two layouts for
// margin debit, cash and percent equity. Plain value; the view's thread.
#pragma once
#include "win/wintypes.h"

struct CBalTotals {
  double dTotalPNL = 0, dRealizedPNL = 0, dUnrealizedPNL = 0;
  double dLongMarketValue = 0, dShortMarketValue = 0, dGrossMarketValue = 0;
  double dAccountValue = 0, dMorningExcess = 0, dCash = 0, dMarginDebit = 0;
  // A ratio: 1.0 is 100 %.
  double dPercentEquity = 0;
  double dMMRUsed = 0, dFutOvernightReq = 0;

  // Zeroes the futures requirement, the market values and the P&L; with
  // `all` also margin debit, cash and account value.
  void Reset(BOOL all);
  // One row: its P&L into unrealized, its market value into the long or
  // the short side.
  void Sum(double pnl, double marketValue, BOOL isLong);
  // After the rows: gross = |short| + |long|, total = realized +
  // unrealized, account value = current equity + unrealized (0 without an
  // account).
  void Finish(bool hasAccount, double currentEquity);
  // The stock layout: below the gross market value the difference is the
  // margin debit and the account value's share of gross the percent
  // equity, else no debit and 1.0; cash = account value - gross.
  void CalcStock();
  // The forex layout: the margin used is the debit, cash = account value -
  // debit, percent equity as for stocks.
  void CalcForex();

 private:
  void CalcPercentEquity();
};
