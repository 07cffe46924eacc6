// The order-history texts, one row per event kind and order type: prices
// show the symbol's decimals (EUR/USD has four here, everything else the
// default two), server texts appear as they are, even when they look like
// format directives.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "HistoryText.h"
#include "zddll.h"
#include "zorcommon/CSymbolData.h"
#include <zortest/temp_dir.h>

namespace {

// A message from its native text ("E|1001=10000;1002=100").
ZORMessage Msg(const std::string& native) {
  // The rows leave out the line end, so it is added here. The named string keeps the buffer alive
  // while the constructor on the next line reads it.
  std::string text = native + "\n";
  return ZORMessage(text.c_str(), -1);
}

// Open orders by number, and the broken executions' messages by ExecId of
// the one known account.
class Sources final : public IHistoryTextSources {
 public:
  // Answers for the open orders when a replace ('T') is described, looked up by the number in
  // field 1038. "L" returns a copy of its terms, which gives the text its from-clause; "GONE"
  // returns nullopt, and the text then stops after the new terms.
  std::optional<HistoryOpenOrderTerms> FindOpenOrder(const std::string& number) override {
    auto found = open.find(number);
    if (found == open.end()) return std::nullopt;
    return found->second;
  }
  // The account in field 1012 alone decides the answer; the execution named in 1054 is not looked
  // at. The text for ACCT1 has no leading blanks, so the expected row shows what the formatter
  // puts around it: "   [Broken] " in front and ": Error" behind. Another account gives nullopt,
  // and the row expects an empty text.
  std::optional<std::string> BrokenExecutionMessage(const ZORMessage& msg) override {
    std::string key;
    msg.GetMessageField(1012, key);
    if (key != "ACCT1") return std::nullopt;
    return std::string("Bought 100 IBM at 10.50");
  }
  std::map<std::string, HistoryOpenOrderTerms> open;
};

// CSymbolData is one static instance shared by the tests of the process, while dir and sources are
// new for each test. That is why the symbol data is reset both before and after a test: what one
// test loads must not change the decimals another one prints.
class HistoryTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary directory is put in place for the registry before CurrentDirectory is written,
    // so the order of these two calls matters. The setting itself gets a trailing slash.
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    // Only EUR/USD is loaded, so IBM falls back to the default decimals. In the rows 1.084 becomes
    // "1.0840" for EUR/USD and 10.5 becomes "10.50" for IBM, but 10.125 stays "10.125": the
    // decimals pad a price and do not round it. If the XML is refused, the ASSERT ends the setup
    // and the test body does not run.
    CSymbolData::GetStaticInstance().Reset();
    ASSERT_TRUE(CSymbolData::GetStaticInstance().WriteXML(
        "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\" Decimals=\"4\"/></SymbolData>"));
    // Open orders the replace texts describe, one per order type.
    auto add = [&](const char* number, LONG type) {
      // Each order gets the same terms whatever its type, and no two of the values are equal. A
      // from-clause that took the wrong field would therefore show a wrong number: type 10030 must
      // print "100 @ 10.50", type 10032 "100 Stop 9.25 Market" and type 10034 "100 Trail 0.50".
      HistoryOpenOrderTerms o;
      o.orderType = type;
      o.quantity = 100;
      o.price = 10.5;
      o.stopPrice = 9.25;
      o.trailingOffset = 0.5;
      o.displayQuantity = 10;
      o.discPrice = 10.55;
      sources.open[number] = o;
    };
    // The order numbers are the values the replace rows carry in 1038. "P" is open like the
    // others, yet its row expects no from-clause and a text that ends in a blank, so being found
    // is not enough: the order type must have a from-clause too.
    add("L", 10030), add("M", 10031), add("S", 10032), add("SL", 10033), add("TS", 10034);
    add("R", 10040), add("D", 10043), add("DR", 10044), add("P", 10062);
  }
  void TearDown() override { CSymbolData::GetStaticInstance().Reset(); }

  zortest::TempDir dir;
  Sources sources;
};

TEST_F(HistoryTexts, EveryEventKindReadsAsTheUserSeesIt) {
  const std::string ibm = "1003=IBM;1013=ARCA;";
  // In the [+TTO ...] clauses the side decides which field goes with which comparison. A buy
  // prints 1027 after "<=" and 2035 after ">="; a sell swaps them. So type 10050 with side 10000,
  // 1027=9 and 2035=11 gives the same clause as type 10051 with side 10001, 1027=11 and 2035=9:
  // "<= 9.00 or >= 11.00".
  const struct {
    // The time in force in 1005 decides how 1046 is shown: with 10011 it is a time, "[expiring:
    // 16:00:00]", and with 10008 a date, "[expiring: 01/15/2027]". Times are printed as they stand
    // in the message, without a change of time zone.
    std::string native;
    // Blanks are part of the expected text. Status lines start with three; an execution with side
    // 0 has four, because the verb is empty but the blank after it stays; "Position Adjustment:"
    // is followed by two.
    std::string text;
  } rows[] = {
      // Orders entered, live and replaced ('O', 'A', 'W').
      {"A|1001=10000;1002=100;" + ibm + "1004=10.5;1007=10030;1016=MMX", "Buy 100 IBM @ 10.50 Limit on ARCA with MMX"},
      {"O|1001=10001;1002=200;" + ibm + "1007=10031;1016=", "Sell 200 IBM @ Market on ARCA"},
      {"W|1001=10001;1002=200;" + ibm + "1007=10031;1016=MMX", "Sell 200 IBM @ Market on ARCA with MMX"},
      {"A|1001=10000;1002=5;1003=IBM;1013=AWAY;1004=1;1007=10030", "Position Adjustment:  Buy 5 IBM @ 1.00 Limit on AWAY"},
      {"A|1001=10000;1002=5;1003=IBM;1013=DONEAWAY;1007=10031", "Position Adjustment:  Buy 5 IBM @ Market on DONEAWAY"},
      {"A|1001=10000;1002=10;" + ibm + "1007=10038", "Buy 10 IBM @ Market-on-Open on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1017=9.25;1007=10032", "Sell 10 IBM Stop 9.25 Market on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1017=9.25;1004=9.2;1007=10033", "Sell 10 IBM Stop 9.25 Limit 9.20 on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1027=0.5;1007=10034", "Buy 10 IBM Trail 0.50 on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1017=11;1004=9;1027=0.25;1007=10037",
       "Buy 10 IBM TTO [@ Market when IBM >= 11.00 or @ 0.25 Trailing Stop when <= 9.00] on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1017=11;1004=9;1007=10037",
       "Sell 10 IBM TTO [@ Market when IBM <= 11.00 or >= 9.00] on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1004=10;1027=9;2035=11;1007=10050",
       "Buy 10 IBM @ 10.00 TTO Limit [+TTO @ Market when IBM <= 9.00 or >= 11.00] on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1027=11;2035=9;1007=10051",
       "Sell 10 IBM @ TTO Market [+TTO @ Market when IBM <= 9.00 or >= 11.00] on ARCA"},
      {"A|1001=10000;1002=100;" + ibm + "1004=10;1009=10;1027=9;2035=11;1007=10052",
       "Buy 100 IBM @ 10.00 TTO Reserve [+TTO @ Market when IBM <= 9.00 or >= 11.00] on ARCA Showing: 10"},
      {"A|1001=10000;1002=10;" + ibm + "1017=10.5;1027=9;2035=11;1007=10053",
       "Buy 10 IBM @ 10.50 TTO Stop [+TTO @ Market when IBM <= 9.00 or >= 11.00] on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1004=10;1027=0.5;1007=10054", "Buy 10 IBM @ 10.00 Trail Limit [+Trail 0.50] on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1027=0.5;1007=10055", "Sell 10 IBM @ Trail Market [+Trail 0.50] on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1004=10;1017=9.5;1007=10064", "Buy 10 IBM @ 10.00 Limit + Stop [+Stop 9.50] on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1017=9.5;1027=0.5;1007=10065", "Sell 10 IBM @ 9.50 Trail Stop [+Trail 0.50] on ARCA"},
      {"A|1001=10000;1002=10;" + ibm + "1017=10.5;1004=10.75;1027=9;2035=11;1007=10067",
       "Buy 10 IBM @ 10.50 Stop 10.75 Limit [+TTO @ Market when IBM <= 9.00 or >= 11.00] on ARCA"},
      {"A|1001=10001;1002=10;" + ibm + "1017=10.5;1004=10.25;1027=0.5;1007=10068",
       "Sell 10 IBM @ 10.50 Stop 10.25 Limit [+Trail 0.50] on ARCA"},
      {"A|1001=10000;1002=100;" + ibm + "1037=5;1032=20261231-09:45:00;1007=10063",
       "Buy 100 IBM @ VWAP on ARCA [Guaranteed - effective 09:45:00]"},
      {"A|1001=10000;1002=100;" + ibm + "1037=1;1046=20261231-15:30:00;1007=10063",
       "Buy 100 IBM @ VWAP on ARCA [Best effort - expire 15:30:00]"},
      {"A|1001=10000;1002=10;" + ibm + "1007=10062", "Buy 10 IBM @ Pegged on ARCA"},
      {"A|1001=10000;1002=100;" + ibm + "1009=10;1007=10066", "Buy 100 IBM @ Pegged Reserve on ARCA Showing: 10"},
      {"A|1001=10000;1002=100;" + ibm + "1004=10;1009=10;1007=10040", "Buy 100 IBM @ 10.00 Reserve on ARCA Showing: 10"},
      {"A|1001=10000;1002=100;" + ibm + "1004=10;1026=10.1;1007=10043", "Buy 100 IBM @ 10.00 Discretionary: 10.10 on ARCA"},
      {"A|1001=10001;1002=100;" + ibm + "1004=10;1026=9.9;1009=10;1007=10044",
       "Sell 100 IBM @ 10.00 Discretionary Reserve: 9.90 on ARCA Showing: 10"},
      {"A|1001=10000;1002=10000;1003=EUR/USD;1013=FXR;1004=1.0842;1037=6;1007=10030",
       "Buy 10000 EUR/USD @ 1.0842 [PNP] Limit on FXR"},
      {"A|1001=10000;1002=10;" + ibm + "1004=10;1007=10030;1005=10011;1032=20261231-09:30:00;1046=20261231-16:00:00",
       "Buy 10 IBM @ 10.00 Limit on ARCA [activating: 09:30:00] [expiring: 16:00:00]"},
      {"A|1001=10000;1002=10;" + ibm + "1004=10;1007=10030;1005=10008;1046=20270115-16:00:00",
       "Buy 10 IBM @ 10.00 Limit on ARCA [expiring: 01/15/2027]"},
      // Status lines.
      {"R|1011=Too late", "   Order rejected for reason: Too late"},
      {"R|1011=100%s%n%x", "   Order rejected for reason: 100%s%n%x"},
      {"X|1028=TOK1;1011=Replaced", "   Order successfully changed"},
      {"X|1011=Expired", "   Order cancelled: Expired"},
      {"X|1011=", "   Order successfully cancelled"},
      {"Z|1010=1", "   Pending order accepted."},
      {"S|1011=Halt", "   Suspended for reason: Halt"},
      {"S|1010=1", "   Order suspended"},
      {"U|1005=10011", "   DAY session open"},
      {"U|1010=1", "   Session open"},
      {"C|1011=Cancel %d pending", "   Cancel %d pending"},
      {"C|1010=1", "   Cancel submitted"},
      {"J|1011=Too late", "   Cancel rejected: Too late"},
      {"V|1011=Not allowed", "   Replace rejected for reason: Not allowed"},
      {"V|1010=1", "   Replace rejected."},
      {"6|1097=REF1", "Unable to process last request."},
      {"K|1003=BALADJ;1011=Credit of $100 %s%n", "Credit of $100 %s%n"},
      {"K|1003=IBM;1011=Credit", ""},
      {"Q|1010=1", "?????"},
      // Executions.
      {"E|1001=10000;1002=100;1003=IBM;1004=10.5", "   Bought 100 IBM at 10.50"},
      {"E|1001=10001;1002=10000;1003=EUR/USD;1004=1.084", "   Sold 10000 EUR/USD at 1.0840"},
      {"E|1001=10002;1002=50;1003=IBM;1004=10.5;1016=MMX", "   Sold Short 50 IBM at 10.50 with MMX"},
      {"E|1001=10003;1002=50;1003=IBM;1004=10.125", "   Sold Short 50 IBM at 10.125"},
      {"E|1001=0;1002=100;1003=IBM;1004=10.5", "    100 IBM at 10.50"},
      // Trade breaks: the broken execution's message, or nothing for an unknown account.
      {"H|1012=ACCT1;1054=7;1011=Error", "   [Broken] Bought 100 IBM at 10.50: Error"},
      {"H|1012=OTHER;1054=7;1011=Error", ""},
      // Price updates.
      {"I|1003=IBM;1004=9.75", "   Stop Price now:  9.75"},
      {"I|1003=EUR/USD;1004=1.1", "   Stop Price now:  1.1000"},
      // Replaces, from the open order's current values; a gone order has no from-clause.
      {"T|1038=L;1002=200;1003=IBM;1004=10.6;1007=10030", "   Trying to change to 200 @ 10.60 [from 100 @ 10.50]"},
      {"T|1038=GONE;1002=200;1003=IBM;1004=10.6;1007=10030", "   Trying to change to 200 @ 10.60 "},
      {"T|1038=M;1002=200;1003=IBM;1007=10031", "   Trying to change to 200 @ Market [from 100 @ Market]"},
      {"T|1038=S;1002=200;1003=IBM;1017=9.5;1007=10032",
       "   Trying to change to 200 Stop 9.50 Market [from 100 Stop 9.25 Market]"},
      {"T|1038=SL;1002=200;1003=IBM;1017=9.5;1004=9.4;1007=10033",
       "   Trying to change to 200 Stop 9.50 Limit 9.40 [from 100 Stop 9.25 Limit 10.50]"},
      {"T|1038=TS;1002=200;1003=IBM;1027=0.6;1007=10034", "   Trying to change to 200 Trail 0.60 [from 100 Trail 0.50]"},
      {"T|1038=R;1002=200;1003=IBM;1004=10.6;1009=20;1007=10040",
       "   Trying to change to 200 @ 10.60 Showing: 20 [from 100 @ 10.50 Showing: 10]"},
      {"T|1038=D;1002=200;1003=IBM;1004=10.6;1026=10.7;1007=10043",
       "   Trying to change to 200 @ 10.60 Discretionary: 10.70  [from 100 @ 10.50 Discretionary: 10.55]"},
      {"T|1038=DR;1002=200;1003=IBM;1004=10.6;1026=10.7;1009=20;1007=10044",
       "   Trying to change to 200 @ 10.60 Discretionary Reserve: 10.70  Showing: 20 [from 100 @ 10.50 Discretionary "
       "Reserve: 10.55 Showing: 10]"},
      {"T|1038=P;1002=200;1003=IBM;1004=10.6;1007=10062", "   Trying to change to 200 @ 10.60 "},
      {"T|1001=10001;1002=200;1003=IBM;1017=11;1004=9;1007=10037",
       "   Trying to change to 200 when IBM <= 11.00 or >= 9.00"},
  };
  for (const auto& row : rows) {
    const ZORMessage msg = Msg(row.native);
    // EXPECT rather than ASSERT, so one wrong text does not hide the rows after it; the native
    // message is printed to tell which row failed.
    EXPECT_EQ(FormatTextMessage(msg, sources), row.text) << row.native;
  }
}

TEST_F(HistoryTexts, ThePlusClauseGoesBeforeTheFirstOnOrAtTheEnd) {
  const ZORMessage msg = Msg("A|1001=10000;1027=0.5;1003=IBM");
  std::string text = "Buy 10 IBM @ 10.00 Trail Limit on ARCA";
  AddPlusSuffix(text, 10054, "IBM", msg, 2);
  EXPECT_EQ(text, "Buy 10 IBM @ 10.00 Trail Limit [+Trail 0.50] on ARCA");
  // Without an "on" there is no place to insert the clause, so it goes at the end, after a blank.
  text = "Buy 10 IBM";
  AddPlusSuffix(text, 10054, "IBM", msg, 2);
  EXPECT_EQ(text, "Buy 10 IBM [+Trail 0.50]");
  text = "unchanged";
  // Type 10030 has no plus clause, so the text must stay as it is even though the message carries
  // a 1027.
  AddPlusSuffix(text, 10030, "IBM", msg, 2);
  EXPECT_EQ(text, "unchanged");
}

}  // namespace
