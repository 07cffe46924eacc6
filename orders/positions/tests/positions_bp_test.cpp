// Buying power for a symbol over equities, futures, options and forex pairs
// (direct pairs and crosses), from an account's excess, multiplier and
// currency, the symbol data's reference values and a quote server double.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <zortest/temp_dir.h>
#include "CZorSymbolBP.h"
#include "positions_quotes.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CSymbolData.h"

namespace {

using positionstest::SnapshotQuotes;

class BuyingPower : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    CSymbolData& data = CSymbolData::GetStaticInstance();
    data.Reset();
    ASSERT_TRUE(data.WriteXML(
        "<SymbolData><Symbol Name=\"/ES\" Type=\"FUT\" IntradayMargin=\"5000\"/>"
        "<Symbol Name=\"/NQ\" Type=\"FUT\" IntradayMargin=\"0\"/>"
        "<Symbol Name=\"CAT.RY\" Type=\"EQ\" Currency=\"CAD\"/>"
        "<Symbol Name=\"EUR/USD\" Type=\"FX\"/><Symbol Name=\"USD/JPY\" Type=\"FX\"/>"
        "<Symbol Name=\"EUR/GBP\" Type=\"FX\"/><Symbol Name=\"JPY/CHF\" Type=\"FX\"/></SymbolData>"));
    data.SetDefaultSpotRate("USD/CAD", 1.25);
    quotes.quotes = {{"IBM", {20, 19.9, 20.1, true}},      {"XYZ", {20, 0, 0, false}},
                     {"CAT.RY", {20, 0, 0, true}},         {"+IBM AB", {0, 0, 5, false}},
                     {"EUR/USD", {1.5, 1.49, 1.51, false}}, {"USD/JPY", {100, 0, 0, false}}};
    quotes.options = {{"+IBM CD", {3, 4, 0, false}}};
  }
  void TearDown() override { CSymbolData::GetStaticInstance().Reset(); }

  zortest::TempDir dir;
  SnapshotQuotes quotes;
};

struct Case {
  const char* symbol;
  double excess, multiplier;
  const char* currency;
  double price;  // of the quantity
  double bp;
  LONG qty;
};

TEST_F(BuyingPower, BySecurityTypeAndCurrency) {
  const Case cases[] = {
      // Equities: leveraged when marginable, Canadian ones only in a CAD
      // account; a buying power in another currency is divided by the spot
      // multiplier (CAD per USD 1.25: 1 / 0.8).
      {"IBM", 10000, 4, "USD", 20, 40000, 2000},
      {"XYZ", 10000, 4, "USD", 20, 10000, 500},
      {"NOQUOTE", 10000, 4, "USD", 20, 10000, 500},
      {"CAT.RY", 10000, 4, "USD", 20, 12500, 500},
      {"CAT.RY", 10000, 4, "CAD", 20, 40000, 2000},
      {"IBM", 10000, 4, "USD", 0, 40000, 0},  // a price of 0 buys nothing
      // Futures: whole contracts of the root's margin, a part of one cut
      // off toward zero however large; an unknown margin gives 0.
      {"/ESZ6", 12000, 4, "USD", 0, 2, 2},
      {"/ESZ6", 12450, 4, "USD", 0, 2, 2},   // 2.49
      {"/ESZ6", 12500, 4, "USD", 0, 2, 2},   // 2.5
      {"/ESZ6", 12550, 4, "USD", 0, 2, 2},   // 2.51
      {"/ESZ6", 14999, 4, "USD", 0, 2, 2},   // 2.9998
      {"/ESZ6", 15000, 4, "USD", 0, 3, 3},
      {"/ESZ6", 4999, 4, "USD", 0, 0, 0},    // under one contract
      {"/ESZ6", -12500, 4, "USD", 0, -2, -2},  // a deficit: toward zero too
      {"/NQZ6", 12000, 4, "USD", 0, 0, 0},
      {"/CLZ6", 12000, 4, "USD", 0, 0, 0},
      // Options: the excess; the quantity at the given price, else the quote's
      // ask, else the options snapshot's bid, else nothing.
      {"+IBM AB", 10000, 4, "USD", 2.5, 10000, 4000},
      {"+IBM AB", 10000, 4, "USD", 0, 10000, 2000},
      {"+IBM CD", 10000, 4, "USD", 0, 10000, 2500},
      {"+IBM EF", 10000, 4, "USD", 0, 10000, 0},
      // Forex in whole lots of 100: the account currency first (rate 1), last
      // (the pair's own price, or the given one), or a cross through the
      // related pair.
      {"EUR/USD", 1000, 50, "USD", 0, 33300, 33300},
      {"EUR/USD", 1000, 50, "USD", 2, 33300, 25000},
      {"USD/JPY", 1000, 50, "USD", 0, 50000, 50000},
      {"EUR/GBP", 1000, 50, "USD", 0, 33300, 33300},
      // JPY per USD 100 in the related USD/JPY: one JPY is 0.01 USD.
      {"JPY/CHF", 1000, 50, "USD", 0, 5000000, 5000000},
      {"GBP/CHF", 1000, 50, "USD", 0, 0, 0},  // no related pair
      {"", 1000, 50, "USD", 10, 0, 0},
  };
  for (const Case& c : cases) {
    const SymbolBPInputs in{c.excess, c.multiplier, c.currency};
    SCOPED_TRACE(std::string(c.symbol) + " " + c.currency + " at " + std::to_string(c.price));
    EXPECT_DOUBLE_EQ(SymbolBuyingPower(in, c.symbol, &quotes), c.bp);
    EXPECT_EQ(SymbolBuyingPowerQuantity(in, c.symbol, c.price, &quotes), c.qty);
  }
}

TEST_F(BuyingPower, MissingQuotesFallBackToARateOfOne) {
  const SymbolBPInputs in{1000, 50, "USD"};
  EXPECT_DOUBLE_EQ(SymbolBuyingPower(in, "EUR/USD", nullptr), 50000);
  EXPECT_EQ(SymbolBuyingPowerQuantity(in, "JPY/CHF", 0, nullptr), 50000);
  quotes.quotes["USD/JPY"] = {0, 0, 0, false};  // a quote without prices
  EXPECT_EQ(SymbolBuyingPowerQuantity(in, "JPY/CHF", 0, &quotes), 50000);
  // A quantity beyond 32 bits stops at the largest one.
  EXPECT_EQ(SymbolBuyingPowerQuantity({1e12, 4, "USD"}, "IBM", 0.01, &quotes), INT32_MAX);
}

}  // namespace
