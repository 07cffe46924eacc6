// zorsim's accounts file: a good file read item by item, the default set,
// and each kind of bad line refused by its number.
#include "account_file.h"

#include <gtest/gtest.h>

namespace zorsim {
namespace {

// The text mixes what the parser has to put up with: CRLF and LF line ends, a tab between
// settings, an indented position, a comment, a blank line and a last line without its end.
TEST(AccountFile, ReadsAccountsWithTheirSettingsAndPositions) {
  const char* text =
      "# two accounts\r\n"
      "\n"
      "account B1;BR;C9;A1 type=8 perms=11 cash=1000000 morning-excess=5 excess=4.5 equity=900 credit=-2.5\t"
      "multiplier=0.5 commission-plan=3 currency=CAD route=ORDS2\r\n"
      "  position XYZ overnight=100 overnight-price=10.5 intraday=-30 intraday-price=11 average-price=10.25 margin=7 "
      "pending-buy=1 "
      "pending-sell=2 realized=-3.25 commission=0.75\n"
      "account B1;BR;C9;A2\n"
      "position EUR/USD\n"
      "position XYZ side=B pending-buy=5\n"
      "position XYZ side=S";  // the last line without its line end

  std::vector<testservers::OrderAccount> accounts = ParseAccounts(text);
  // Fatal, because the lines below index the vector.
  ASSERT_EQ(accounts.size(), 2u);
  const testservers::OrderAccount& a = accounts[0];
  EXPECT_EQ(a.key(), "B1;BR;C9;A1");
  EXPECT_EQ(a.acctType, 8);
  EXPECT_EQ(a.permissions, 11);
  EXPECT_EQ(a.morningCash, 1000000.0);
  EXPECT_EQ(a.morningExcess, 5.0);
  EXPECT_EQ(a.currentExcess, 4.5);
  EXPECT_EQ(a.morningEquity, 900.0);
  EXPECT_EQ(a.credit, -2.5);
  EXPECT_EQ(a.multiplier, 0.5);
  EXPECT_EQ(a.commissionPlan, 3.0);
  EXPECT_EQ(a.currency, "CAD");
  // The names in the file are not the field names: route fills routingId here, and average-price
  // fills averagePrice2 further down.
  EXPECT_EQ(a.routingId, "ORDS2");
  ASSERT_EQ(a.positions.size(), 1u);
  const testservers::OrderPosition& p = a.positions[0];
  EXPECT_EQ(p.symbol, "XYZ");
  EXPECT_EQ(p.overnight, 100);
  EXPECT_EQ(p.overnightPrice, 10.5);
  // Quantities keep their sign, so a short intraday position stays -30.
  EXPECT_EQ(p.intraday, -30);
  EXPECT_EQ(p.intradayPrice, 11.0);
  EXPECT_EQ(p.averagePrice2, 10.25);
  EXPECT_EQ(p.margin, 7.0);
  EXPECT_EQ(p.pendingBuy, 1);
  EXPECT_EQ(p.pendingSell, 2);
  EXPECT_EQ(p.realizedPnl, -3.25);
  EXPECT_EQ(p.commission, 0.75);

  // Unset settings keep the record's defaults: a full snapshot of a margin account.
  const testservers::OrderAccount& b = accounts[1];
  EXPECT_EQ(b.acctType, 2);
  EXPECT_EQ(b.permissions, 1);
  EXPECT_EQ(b.morningCash, 100000.0);
  EXPECT_FALSE(b.credit);
  EXPECT_TRUE(b.currency.empty());
  ASSERT_EQ(b.positions.size(), 3u);
  // A line with nothing but a symbol is a full position, and the slash is an ordinary character of
  // the symbol.
  EXPECT_EQ(b.positions[0].symbol, "EUR/USD");
  EXPECT_FALSE(b.positions[0].commission);
  EXPECT_FALSE(b.positions[0].averagePrice2);
  // The side becomes part of the stored symbol: "XYZ" with side=B is kept as "XYZ (B)". That is
  // why the B and S lines can stand side by side in one account without counting as duplicates.
  EXPECT_EQ(b.positions[1].symbol, "XYZ (B)");
  EXPECT_EQ(b.positions[1].pendingBuy, 5);
  EXPECT_EQ(b.positions[2].symbol, "XYZ (S)");

  // Text without accounts gives an empty list and no exception, whether it is empty or holds only
  // comments and blank lines.
  EXPECT_TRUE(ParseAccounts("").empty());
  EXPECT_TRUE(ParseAccounts("# nothing\n\n").empty());
}

TEST(AccountFile, TheDefaultSetHoldsThreeAccountsWithPositions) {
  std::vector<testservers::OrderAccount> accounts = ParseAccounts(kDefaultAccounts);
  ASSERT_EQ(accounts.size(), 3u);
  // Streaming the key names the account that fails, which the loop would otherwise hide.
  for (const testservers::OrderAccount& a : accounts) EXPECT_FALSE(a.positions.empty()) << a.key();
  EXPECT_EQ(accounts[2].acctType, 20);
  EXPECT_EQ(accounts[2].positions[0].symbol, "EUR/USD");
}

// One input and the exact message it must produce, line number included.
struct BadLine {
  const char* text;
  const char* error;
};

TEST(AccountFile, RefusesEachKindOfBadLineByItsNumber) {
  const BadLine cases[] = {
      {"acount A;B;C;D", "line 1: unknown item 'acount' (account or position)"},
      {"account", "line 1: an account without its key"},
      {"account A;B;C", "line 1: account key 'A;B;C' is not BANK;BRANCH;CUSTOMER;ACCOUNT"},
      {"account A;B;C;D;E", "line 1: account key 'A;B;C;D;E' is not BANK;BRANCH;CUSTOMER;ACCOUNT"},
      {"account A;;C;D", "line 1: account key 'A;;C;D' is not BANK;BRANCH;CUSTOMER;ACCOUNT"},
      {"account A;B:X;C;D", "line 1: account key 'A;B:X;C;D' is not BANK;BRANCH;CUSTOMER;ACCOUNT"},
      {"account A;B;C;D\n# twice\naccount A;B;C;D", "line 3: account A;B;C;D is given twice"},
      {"account A;B;C;D colour=red", "line 1: unknown setting 'colour' of an account"},
      {"account A;B;C;D cash", "line 1: 'cash' is not NAME=VALUE"},
      {"account A;B;C;D =5", "line 1: '=5' is not NAME=VALUE"},
      {"account A;B;C;D cash=", "line 1: bad value '' for cash"},
      {"account A;B;C;D cash=1,000", "line 1: bad value '1,000' for cash"},
      {"account A;B;C;D cash=inf", "line 1: bad value 'inf' for cash"},
      {"account A;B;C;D type=2.5", "line 1: bad value '2.5' for type"},
      {"account A;B;C;D perms=99999999999", "line 1: bad value '99999999999' for perms"},
      {"position XYZ", "line 1: a position before any account"},
      {"account A;B;C;D\nposition", "line 2: a position without its symbol"},
      {"account A;B;C;D\nposition intraday=5", "line 2: a position without its symbol"},
      {"account A;B;C;D\nposition XYZ\nposition XYZ", "line 3: position XYZ of account A;B;C;D is given twice"},
      {"account A;B;C;D\nposition XYZ side=B\nposition XYZ side=B",
       "line 3: position XYZ (B) of account A;B;C;D is given twice"},
      {"account A;B;C;D\nposition XYZ side=X", "line 2: bad value 'X' for side"},
      {"account A;B;C;D\nposition XYZ intraday=1.5", "line 2: bad value '1.5' for intraday"},
      {"account A;B;C;D\nposition XYZ cash=5", "line 2: unknown setting 'cash' of a position"},
      {"account A;B;C;D\nposition +XYZ 240119C00050000", "line 2: '240119C00050000' is not NAME=VALUE"},
      {"account A;B;C;D currency=U\x01SD", "line 1: a control character"},
  };
  for (const BadLine& c : cases) {
    try {
      ParseAccounts(c.text);
      // Without this line an accepted bad input would pass unnoticed. The failure is not fatal, so
      // the rest of the table still runs.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AccountFileError& e) {
      // Both sides are C strings; EXPECT_EQ would compare their addresses, not their characters.
      EXPECT_STREQ(e.what(), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace zorsim
