// The balances views' totals under the rules of the stock and the forex
// layout, and their texts, in cases worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalTexts.h"
#include "BalTotals.h"

namespace {

// One position as Sum takes it. A short has a negative market value, and its side is passed
// separately.
struct Row {
  double pnl, marketValue;
  bool isLong;
};

// The inputs up to `rows`, then the expected results in the order the table lists them.
struct TotalsCase {
  const char* what;
  bool forex;
  bool hasAccount;
  double equity, mmrUsed;
  std::vector<Row> rows;
  double unrealized, longMv, shortMv, gross, value, debit, percent, cash;
};

TEST(BalancesTotals, LayoutRulesByHand) {
  // The long and short case in full: unrealized 500 - 200 = 300, value 8000 + 300 = 8300, gross
  // 15000 + 5000 = 20000, debit 20000 - 8300 = 11700, percent 8300 / 20000 = 0.415, cash 8300 -
  // 20000 = -11700. A value at or above gross leaves no debit and stops the percentage at 1.0.
  const std::vector<TotalsCase> cases{
      {"no positions", false, true, 10000, 0, {}, 0, 0, 0, 0, 10000, 0, 1.0, 10000},
      {"a long and a short", false, true, 8000, 0, {{500, 15000, true}, {-200, -5000, false}},
       300, 15000, -5000, 20000, 8300, 11700, 0.415, -11700},
      {"value equal to gross", false, true, 20000, 0, {{0, 20000, true}}, 0, 20000, 0, 20000, 20000, 0, 1.0, 0},
      {"value just below gross", false, true, 19999.5, 0, {{0, 20000, true}}, 0, 20000, 0, 20000, 19999.5, 0.5,
       19999.5 / 20000, -0.5},
      // Nothing to divide by: 0 %, not a division by zero.
      {"negative value, no positions", false, true, -500, 0, {}, 0, 0, 0, 0, -500, 500, 0.0, -500},
      {"no account", false, false, 10000, 0, {}, 0, 0, 0, 0, 0, 0, 1.0, 0},
      {"forex: debit is the margin used", true, true, 10000, 2500, {{200, 11200, true}},
       200, 11200, 0, 11200, 10200, 2500, 10200.0 / 11200, 7700},
      {"forex: no positions", true, true, 10000, 300, {}, 0, 0, 0, 0, 10000, 300, 1.0, 9700},
  };
  for (const TotalsCase& c : cases) {
    SCOPED_TRACE(c.what);
    CBalTotals t;
    // Set before the reset on purpose: the forex cases need it afterwards, so Reset(TRUE) has to
    // leave it alone.
    t.dMMRUsed = c.mmrUsed;
    t.dCash = t.dMarginDebit = t.dAccountValue = 123;  // a previous pass
    t.Reset(TRUE);
    EXPECT_EQ(t.dCash + t.dMarginDebit + t.dAccountValue, 0.0);
    for (const Row& r : c.rows) t.Sum(r.pnl, r.marketValue, r.isLong);
    t.dRealizedPNL = 40;
    // Comes after all rows and the realized figure, since it builds the totals from them, and
    // before the layout's rule, which works on its results. Without an account the equity of 10000
    // is not counted.
    t.Finish(c.hasAccount, c.equity);
    c.forex ? t.CalcForex() : t.CalcStock();
    EXPECT_DOUBLE_EQ(t.dUnrealizedPNL, c.unrealized);
    EXPECT_DOUBLE_EQ(t.dTotalPNL, 40 + c.unrealized);
    EXPECT_DOUBLE_EQ(t.dLongMarketValue, c.longMv);
    EXPECT_DOUBLE_EQ(t.dShortMarketValue, c.shortMv);
    EXPECT_DOUBLE_EQ(t.dGrossMarketValue, c.gross);
    EXPECT_DOUBLE_EQ(t.dAccountValue, c.value);
    // Debit and cash are differences of larger amounts, so they get a fixed tolerance.
    EXPECT_NEAR(t.dMarginDebit, c.debit, 1e-9);
    EXPECT_DOUBLE_EQ(t.dPercentEquity, c.percent);
    EXPECT_NEAR(t.dCash, c.cash, 1e-9);
  }
}

TEST(BalancesTotals, ResetKeepsTheAccountValuesUnlessAll) {
  CBalTotals t;
  t.Sum(5, 100, TRUE);
  t.dAccountValue = 7;
  t.dCash = 8;
  t.dMarginDebit = 9;
  t.dFutOvernightReq = 10;
  t.Reset(FALSE);
  // The futures requirement is cleared along with the sums of the rows, even in a partial reset.
  EXPECT_EQ(t.dUnrealizedPNL + t.dLongMarketValue + t.dFutOvernightReq, 0.0);
  // 7 + 8 + 9, all three untouched.
  EXPECT_EQ(t.dAccountValue + t.dCash + t.dMarginDebit, 24.0);
}

TEST(BalancesTexts, AccountTypesPercentQuantitiesAndTips) {
  // Types without a name, such as 5, 11 and -1, show their number.
  const std::vector<std::pair<LONG, std::string>> types{
      {1, "Cash"},       {2, "Margin"},      {3, "Restricted - 1"}, {4, "Restricted"}, {5, "5"},
      {7, "CAD Margin"}, {8, "CAD Margin 3"}, {9, "CAD Cash"},      {10, "Prop - 10"}, {11, "11"},
      {12, "Prop - 12"}, {20, "Forex"},      {-1, "-1"}};
  for (const auto& [type, text] : types) EXPECT_EQ(AccountTypeText(type), text) << type;
  EXPECT_EQ(AdminAccountSuffix(1.5, "ZORR"), " [1.5, ZORR]");
  // Exactly two types count as administrators; the neighbours on both sides are refused.
  EXPECT_TRUE(IsAdminCustomerType(30023));
  EXPECT_TRUE(IsAdminCustomerType(30024));
  EXPECT_FALSE(IsAdminCustomerType(30022));
  EXPECT_FALSE(IsAdminCustomerType(30025));

  EXPECT_EQ(PercentEquityText(1.0), "100.00%");
  EXPECT_EQ(PercentEquityText(0.415), "41.50%");
  EXPECT_EQ(PercentEquityText(0.0), "0.00%");

  // Quantity divided by lot size, to at most two decimals and without trailing zeros: 12345 /
  // 10000 = 1.2345 gives "1.23".
  EXPECT_EQ(DayQuantityText(30000, TRUE, 10000), "3");
  EXPECT_EQ(DayQuantityText(25000, TRUE, 10000), "2.5");
  EXPECT_EQ(DayQuantityText(12345, TRUE, 10000), "1.23");
  EXPECT_EQ(DayQuantityText(0, TRUE, 10000), "0");
  // Units: grouped as the utility library groups them; a lot size of 0 has no lots.
  EXPECT_EQ(DayQuantityText(25000, FALSE, 10000), LongText(25000));
  EXPECT_EQ(DayQuantityText(25000, TRUE, 0), LongText(25000));
  // A negative lot size falls back to units just as 0 does.
  EXPECT_EQ(DayQuantityText(25000, TRUE, -5), LongText(25000));

  EXPECT_EQ(CounterTipText({{"ZORR", 3}, {"ARCA", 5}}), "ZORR:3\nARCA:5");
  EXPECT_EQ(CounterTipText({}), "");
  const std::string tip = CounterTipText({{std::string(50, 'A'), 1}, {std::string(50, 'B'), 2}});
  // The whole text would be 53 + 52 = 105 characters. It is cut to 79: the first line with its
  // break, then 26 of the Bs, so the second count is lost.
  EXPECT_EQ(tip.size(), 79u);
  EXPECT_EQ(tip.substr(0, 53), std::string(50, 'A') + ":1\n");
}

}  // namespace
