// Symbol classification, forex lot arithmetic and the quote record wrappers.
#include <gtest/gtest.h>

#include <string>

#include "QuoteRecords.h"
#include "com/atlbase.h"
#include "SymbolHelpers.h"
#include "zorcommon/ForexLotSize.h"

namespace {
// Runs each symbol through all the classifiers, so a row shows both what a symbol is and what it
// must not be taken for.
TEST(SymbolHelpers, ClassifySymbols) {
  struct Case {
    const char* symbol;  // null: no symbol
    bool option, future, forex, canadian;
  } cases[] = {
      {nullptr, false, false, false, false},
      {"", false, false, false, false},
      {"+IBM", true, false, false, false},
      {"IBM+", false, false, false, false},
      {"/ES", false, true, false, false},
      {"ES/", false, false, false, false},
      {"EUR/USD", false, false, true, false},
      {"EUR/USD.X", false, false, true, false},  // nine characters
      {"EURUSD", false, false, false, false},
      {"EUR/USDX", false, false, false, false},  // eight
      {"EUR/USD.XY", false, false, false, false},  // ten
      {"EURU/SD", false, false, false, false},
      {"CAT.A", false, false, false, true},
      {"CAV.XYZ", false, false, false, true},
      {"CAT.", false, false, false, false},
      {"cat.A", false, false, false, false},
      {"CAX.A", false, false, false, false},
      {"XCAT.A", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol ? c.symbol : "(null)");
    EXPECT_EQ(IsOptionSymbol(c.symbol) != FALSE, c.option);
    EXPECT_EQ(IsFutureSymbol(c.symbol) != FALSE, c.future);
    // A string_view cannot be built from a null pointer, so the null row skips the forex check.
    if (c.symbol) {
      EXPECT_EQ(IsForexSymbol(c.symbol), c.forex);
    }
    EXPECT_EQ(IsCanadianSymbol(c.symbol) != FALSE, c.canadian);
    // The same text as a BSTR reaches the wide overload, which must agree with the narrow one.
    CComBSTR wide(c.symbol);
    EXPECT_EQ(IsCanadianSymbol(static_cast<BSTR>(wide)) != FALSE, c.canadian);
  }
}

// Values on both sides of zero tell truncation from rounding down: -150 must give -100, where a
// floor would give -200. The double and LONG overloads are checked apart because one uses trunc
// and the other integer division.
TEST(SymbolHelpers, ForexLotsTruncateTowardZero) {
  struct Case {
    double in, out;
  } doubles[] = {{199.9, 100}, {-150, -100}, {99.99, 0}, {-99.99, 0}, {100, 100}, {25050.5, 25000}, {0, 0}};
  for (const Case& c : doubles) EXPECT_EQ(MakeRoundForexLot(c.in), c.out) << c.in;
  struct LongCase {
    LONG in, out;
  } longs[] = {{199, 100}, {-150, -100}, {99, 0}, {-99, 0}, {100, 100}, {25050, 25000}, {0, 0}};
  for (const LongCase& c : longs) EXPECT_EQ(MakeRoundForexLot(c.in), c.out) << c.in;

  // Checked before the assignment below changes the shared lot size.
  EXPECT_EQ(g_lForexLotSize.load(), 10000) << "the preferences' default";
  EXPECT_DOUBLE_EQ(ForexTrueQtyToLots(25000), 2.5);
  // The size is read at each conversion, so the same 25000 now makes 5 lots instead of 2.5.
  g_lForexLotSize = 5000;
  EXPECT_DOUBLE_EQ(ForexTrueQtyToLots(25000), 5.0);
  EXPECT_DOUBLE_EQ(ForexTrueQtyToLots(-2500), -0.5);
}

TEST(QuoteRecords, StartZeroedAndFreeTheirTexts) {
  CQuoteRecord quote;
  EXPECT_EQ(quote.bstrSymbol, nullptr);
  EXPECT_EQ(quote.lFlags, 0);
  EXPECT_EQ(quote.dLast, 0.0);
  EXPECT_FALSE(quote.IsMarginable());
  // A second bit is set beside the flag, so IsMarginable has to test the one bit and not compare
  // the whole value.
  quote.lFlags = QR_FLAG_MARGINABLE | 1;
  EXPECT_TRUE(quote.IsMarginable());
  // Flags that are non-zero but lack the marginable bit must not count.
  quote.lFlags = 1 | 4;
  EXPECT_FALSE(quote.IsMarginable());
  // What a snapshot leaves in the records is freed with them (the leak check sees it).
  quote.bstrSymbol = ZorBstrFromUtf8("IBM");
  quote.bstrMarket = ZorBstrFromUtf8("NYSE");
  quote.bstrExtra2 = ZorBstrFromUtf8("x");

  COptionsRecord option;
  EXPECT_EQ(option.bstrSymbol, nullptr);
  EXPECT_EQ(option.bstrUnderlying, nullptr);
  EXPECT_EQ(option.dStrikePrice, 0.0);
  EXPECT_EQ(option.lExpYear, 0);
  // Both texts are owned by the record from here on and are not freed by the test.
  option.bstrSymbol = ZorBstrFromUtf8("+IBM");
  option.bstrUnderlying = ZorBstrFromUtf8("IBM");
}
}  // namespace
