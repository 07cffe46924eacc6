// The confirmation texts of new orders: an order's line (captions, forex
// lots and their unit, route, suffix), the MAT head and account lines, the
// threshold-triggered texts, and the suffixes of VWAP orders, preferenced
// texts and activation and expiry times (shown in Eastern time).
#include <gtest/gtest.h>

#include <string>

#include "CExceptionMsg.h"
#include "CZorOrderClient.h"
#include "zorcommon/ForexLotSize.h"

namespace {

// A message from its native text ("O|1032=20261231-09:30:00;"); the last
// separator may be there.
ZORMessage Msg(std::string native) {
  // back() needs a non-empty text, which holds here because the caller's text starts with "O|".
  // One trailing separator is dropped, so "O|1037=1;" becomes "O|1037=1" before the newline is
  // added.
  if (native.back() == ';') native.pop_back();
  std::string text = native + "\n";
  return ZORMessage(text.c_str(), -1);
}

// Calls the text builders on a bare client object: no session, no server and no account is set up,
// so each expected text depends on the arguments and the lot size alone.
class ConfirmTexts : public ::testing::Test {
 protected:
  // COM is initialised before the object is created. CreateInstance hands the object back with a
  // reference count of zero, so the AddRef gives the fixture the one reference that TearDown
  // releases. A failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    // The lot counts expected below are quantities divided by this global, so another value would
    // break texts such as "20000(2 Lots)" without the formatting being wrong.
    ASSERT_EQ(g_lForexLotSize.load(), 10000);
  }
  // The object goes before COM is shut down. The pointer is still null when creation failed, hence
  // the check.
  void TearDown() override {
    if (client) client->Release();
    CoUninitialize();
  }

  // Raw pointer that owns one reference, taken in SetUp.
  CComObject<CZorOrderClient>* client = nullptr;
};

TEST_F(ConfirmTexts, AnOrdersLineShowsSideQuantitySymbolTimeInForceDescriptionRouteAndSuffix) {
  // An empty route drops the " on " part as well, and a null suffix reads the same as an empty
  // one. The lot count keeps its fraction: 15000 / 10000 gives "1.5 Lots", while 5000 / 10000
  // gives "0.5 Lot" in the singular.
  const struct {
    LONG side, quantity;
    const char* symbol;
    LONG tif;
    const char *desc, *route, *suffix, *text;
  } cases[] = {
      {10000, 100, "MSFT", 10011, "25.10 Limit", "ARCA", "", "Buy 100 MSFT DAY at 25.10 Limit on ARCA"},
      {10001, 50, "IBM", 10008, "Market", "", nullptr, "Sell 50 IBM GTC at Market"},
      {10002, 300, "AAPL", 10009, "9.50 Stop Market", "NSDQ", " (activating at 09:30:00)",
       "Short 300 AAPL DAY+ at 9.50 Stop Market on NSDQ (activating at 09:30:00)"},
      // Forex: the lots of the 10000 lot, "Lot" up to one, "Lots" above.
      {10000, 10000, "EUR/USD", 10011, "1.0842 Limit", "FXR", "", "Buy 10000(1 Lot) EUR/USD DAY at 1.0842 Limit on FXR"},
      {10001, 20000, "EUR/USD", 10010, "Market", "FXR", "", "Sell 20000(2 Lots) EUR/USD IOC at Market on FXR"},
      {10000, 15000, "USD/JPY", 10011, "Market", "", "", "Buy 15000(1.5 Lots) USD/JPY DAY at Market"},
      {10000, 5000, "GBP/USD", 10011, "Market", "", "", "Buy 5000(0.5 Lot) GBP/USD DAY at Market"},
      // An unknown code has no caption: a gap, not an error.
      {0, 10, "IBM", 0, "Market", "ARCA", "", " 10 IBM  at Market on ARCA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(client->FormatStandardConfirm(c.side, c.quantity, c.symbol, c.tif, c.desc, c.route, c.suffix), c.text);
  }
}

TEST_F(ConfirmTexts, AMatOrderHasOneHeadWithTheOrderAndOneLinePerAccount) {
  // The first argument asks for the head. The head leaves the quantity out, since that stands in
  // the account line after "<lb>".
  EXPECT_EQ(client->FormatMatConfirm(1, "1;2;3;4", 10000, 100, "MSFT", 10011, "25.10 Limit", 10030, "", "ARCA", ""),
            "<b>Place the following MAT order?</b>\n\nBuy MSFT DAY at 25.10 Limit on ARCA.\n\n<lb>100 in account 1;2;3;4");
  // The closing text takes the place of the head's full stop and starts on a new line. The suffix
  // passed here does not show up in the result.
  EXPECT_EQ(client->FormatMatConfirm(1, "1;2;3;4", 10001, 100, "MSFT", 10011, "25.10 Limit", 10054,
                                     "with Auto-closing Trailing Stop (0.50 trailing offset).", "ARCA", " unused"),
            "<b>Place the following MAT order?</b>\n\nSell MSFT DAY at 25.10 Limit on ARCA\n"
            "with Auto-closing Trailing Stop (0.50 trailing offset).\n\n<lb>100 in account 1;2;3;4");
  // With 0 as the first argument only the account line comes back, so side, symbol, price and
  // route leave no trace in it.
  EXPECT_EQ(client->FormatMatConfirm(0, "1;2;3;5", 10000, 200, "MSFT", 10011, "25.10 Limit", 10030, "", "ARCA", ""),
            "200 in account 1;2;3;5");
  EXPECT_EQ(client->FormatMatConfirm(0, "1;2;3;6", 10000, 20000, "EUR/USD", 10011, "Market", 10031, "", "FXR", ""),
            "20000(2 Lots) in account 1;2;3;6");
  EXPECT_EQ(client->FormatMatConfirm(1, "1;2;3;6", 10000, 10000, "EUR/USD", 10011, "Market", 10031, "", "FXR", ""),
            "<b>Place the following MAT order?</b>\n\nBuy EUR/USD DAY at Market on FXR.\n\n<lb>10000(1 Lot) in account "
            "1;2;3;6");
}

TEST_F(ConfirmTexts, AThresholdTriggeredOrderNamesItsTriggersInTheSidesOrder) {
  // The triggers a and b swap roles with the side: a buy passes 9.00 then 9.50, a sell 9.50 then
  // 9.00, and both texts name the lower price first when there is no trailing offset. An offset of
  // 0 means none and gives the one-sentence form. Lots are set off by a space here, "20000 (2
  // Lots)", unlike in the order's line.
  const struct {
    const char* title;
    LONG side, quantity;
    const char* symbol;
    double a, b, c;
    const char* text;
  } cases[] = {
      // A buy's first trigger is the lower one.
      {"Place the following order?\n\n", 10000, 100, "IBM", 9.0, 9.5, 0,
       "Place the following order?\n\nBuy 100 IBM DAY (not held) at Market on ARCA\n"
       "when IBM trades at or below 9.00 or at or above 9.50."},
      {"", 10001, 100, "IBM", 9.5, 9.0, 0,
       "Sell 100 IBM DAY (not held) at Market on ARCA\nwhen IBM trades at or below 9.00 or at or above 9.50."},
      // With a trailing offset the buy fires above, the sell below first.
      {"", 10000, 100, "IBM", 9.0, 9.5, 0.25,
       "Buy 100 IBM DAY (not held) on ARCA\nat Market when IBM trades at or above 9.50 or\n"
       "at 0.25 Trailing Stop when IBM trades at or below 9.00."},
      {"", 10001, 100, "IBM", 9.5, 9.0, 0.25,
       "Sell 100 IBM DAY (not held) on ARCA\nat Market when IBM trades at or below 9.00 or\n"
       "at 0.25 Trailing Stop when IBM trades at or above 9.50."},
      {"", 10000, 20000, "EUR/USD", 1.08, 1.09, 0,
       "Buy 20000 (2 Lots) EUR/USD DAY (not held) at Market on ARCA\n"
       "when EUR/USD trades at or below 1.08 or at or above 1.09."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The last argument is the number of decimals for the prices: with 2, the trigger 9.0 is shown
    // as 9.00 and the offset 0.25 stays 0.25.
    EXPECT_EQ(client->FormatTTOConfirmAndValidatePrices(c.title, c.side, c.quantity, 10011, c.symbol, "ARCA", c.a, c.b,
                                                        c.c, 2),
              c.text);
  }
  // The decimals are the symbol's.
  EXPECT_EQ(client->FormatTTOConfirmAndValidatePrices("", 10000, 10000, 10011, "EUR/USD", "FXR", 1.0842, 1.0871, 0, 4),
            "Buy 10000 (1 Lot) EUR/USD DAY (not held) at Market on FXR\n"
            "when EUR/USD trades at or below 1.0842 or at or above 1.0871.");
}

TEST_F(ConfirmTexts, AMatThresholdTriggeredOrderOpensItsAccountList) {
  // No quantity is passed or shown. The text ends in the same "<lb>" as the head from
  // FormatMatConfirm, after which the account lines stand.
  EXPECT_EQ(client->FormatMatTTOConfirmAndValidatePrices(10000, 10011, "IBM", "ARCA", 9.0, 9.5, 0, 2),
            "<b>Place the following MAT Threshold Triggered Order:</b>\n\nBuy IBM DAY (not held) at Market on ARCA\n"
            "when IBM trades at or below 9.00 or at or above 9.50.\n\n<lb>");
  // The offset is formatted with the same decimals as the triggers, so 0.5 reads 0.50.
  EXPECT_EQ(client->FormatMatTTOConfirmAndValidatePrices(10001, 10008, "IBM", "ARCA", 9.5, 9.0, 0.5, 2),
            "<b>Place the following MAT Threshold Triggered Order:</b>\n\nSell IBM GTC (not held) on ARCA\n"
            "at Market when IBM trades at or below 9.00 or\nat 0.50 Trailing Stop when IBM trades at or above 9.50."
            "\n\n<lb>");
}

TEST_F(ConfirmTexts, AMatPlusTtoOrderShowsTheOrderThenItsClosingOrderOnTheOtherSide) {
  // The order of the triggers follows the side of the opening order, not of the closing one: a buy
  // passes 9.0 then 11.0 although its closing order is a sell. The closing order takes over the
  // time in force.
  EXPECT_EQ(client->FormatMatPlusTTOConfirmAndValidatePrices(10000, 10011, "10.00 Limit", "IBM", "ARCA", 10.0, 9.0,
                                                             11.0, 2),
            "<b>Place the following MAT Plus TTO Order:?</b>\n\nBuy IBM DAY on ARCA at 10.00 Limit\n"
            "With Auto-closing Threshold Triggered Order:\n\nSell IBM DAY (not held) at Market on ARCA\n"
            "when IBM trades at or below 9.00 or at above 11.00\n\n<lb>");
  // The mirrored case: an opening sell passes the upper trigger first, 11.0 then 9.0, and the text
  // still names 9.00 first. A market order's price of 0 is accepted and not shown.
  EXPECT_EQ(client->FormatMatPlusTTOConfirmAndValidatePrices(10001, 10008, "Market", "IBM", "ARCA", 0, 11.0, 9.0, 2),
            "<b>Place the following MAT Plus TTO Order:?</b>\n\nSell IBM GTC on ARCA at Market\n"
            "With Auto-closing Threshold Triggered Order:\n\nBuy IBM GTC (not held) at Market on ARCA\n"
            "when IBM trades at or below 9.00 or at above 11.00\n\n<lb>");
}

TEST_F(ConfirmTexts, TriggersOutOfOrderOrBelowTheTrailingOffsetRefuseTheOrderWithABox) {
  enum Builder { kTTO, kMatTTO, kMatPlusTTO };
  // A zero or negative trigger is named by its role, which depends on the side: 0 as the first
  // price is the lower trigger of a buy but the upper one of a sell. Equal triggers are refused
  // too. The trailing offset has to stay below the lower trigger: 9.0 against 9.0 is refused, and
  // so is 9.25 between 9.0 and 9.5.
  const struct {
    Builder builder;
    LONG side;
    double a, b, c;
    const char* refusal;
  } cases[] = {
      {kTTO, 10000, 9.5, 9.0, 0, "Invalid trigger price."},  // a buy's lower trigger above its upper
      {kTTO, 10000, 0, 9.5, 0, "Invalid lower trigger price."},
      {kTTO, 10000, 9.0, -1, 0, "Invalid upper trigger price."},
      {kTTO, 10001, 0, 9.0, 0, "Invalid upper trigger price."},
      {kTTO, 10001, 9.5, 0, 0, "Invalid lower trigger price."},
      {kTTO, 10001, 9.0, 9.0, 0, "Invalid trigger price."},
      {kTTO, 10000, 9.0, 9.5, 9.0, "Invalid trailing offset price."},
      {kTTO, 10001, 9.5, 9.0, 9.25, "Invalid trailing offset price."},
      {kMatTTO, 10000, 9.5, 9.0, 0, "Invalid trigger price."},
      {kMatTTO, 10001, 9.5, 9.0, 9.5, "Invalid trailing offset price."},
      {kMatPlusTTO, 10000, 9.5, 9.0, 0, "Invalid trigger price."},
      {kMatPlusTTO, 10001, 0, 9.0, 0, "Invalid upper trigger price."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.builder << " " << c.side << " " << c.a << " " << c.b << " " << c.c);
    try {
      // The returned text is dropped, because only the exception matters here. The MAT Plus TTO
      // builder takes no trailing offset, so c.c stays unused in its rows.
      switch (c.builder) {
        case kTTO:
          client->FormatTTOConfirmAndValidatePrices("", c.side, 100, 10011, "IBM", "ARCA", c.a, c.b, c.c, 2);
          break;
        case kMatTTO: client->FormatMatTTOConfirmAndValidatePrices(c.side, 10011, "IBM", "ARCA", c.a, c.b, c.c, 2); break;
        case kMatPlusTTO:
          client->FormatMatPlusTTOConfirmAndValidatePrices(c.side, 10011, "Market", "IBM", "ARCA", 0, c.a, c.b, 2);
          break;
      }
      // Reached only when the builder did not throw. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const CExceptionMsg& refusal) {
      // The text tells which check refused the order, so a row that fails for another reason is
      // caught as well.
      EXPECT_EQ(refusal.GetText(), c.refusal);
      EXPECT_TRUE(refusal.ShowBox());
    }
  }
}

TEST_F(ConfirmTexts, TheSuffixTellsVwapTermsThePreferencedTextOrTheActivationAndExpiryTimes) {
  const std::string act = "1032=20261231-09:30:00;", exp = "1046=20261231-16:00:00;";
  // For 10063 the times are worded as "effective" with both and as "expire" with the expiry alone,
  // and the preferenced text is left out. For the other types a preferenced text wins over the
  // times. Both times together start on a new line, a single one follows after a space, and no
  // times give an empty suffix.
  const struct {
    LONG orderType;
    std::string fields, prefText, suffix;
  } cases[] = {
      {10063, "1037=5;" + act + exp, "", " (Guaranteed - effective 09:30:00-16:00:00)"},
      {10063, "1037=1;" + exp, "", " (Best effort - expire 16:00:00)"},
      {10063, "1037=1;", "ignored", " (Best effort)"},
      {10030, act + exp, "NSDQ", " with NSDQ"},
      {10030, act, "", " (activating at 09:30:00)"},
      {10030, exp, "", " (expiring at 16:00:00)"},
      {10031, act + exp, "", "\n(activating at 09:30:00, expiring at 16:00:00)"},
      {10030, "1001=10000;", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    ZORMessage msg = Msg("O|" + c.fields);
    // Called without the client object, since the suffix is built from the arguments alone. The
    // date is dropped: 20261231-09:30:00 is shown as 09:30:00.
    EXPECT_EQ(CZorOrderClient::FormatConfirmSuffix(c.orderType, msg, c.prefText), c.suffix);
  }
}

}  // namespace
