// zorhost's order commands as a trader types them: what each sets, and each
// refusal naming the word it could not take.
#include <gtest/gtest.h>

#include "../OrderCommand.h"

namespace {

// The command's fields that matter, in one line.
std::string Shown(const OrderCommand& c) {
  // std::to_string writes six decimals; the trailing zeros go first, then a point left bare. 25.1
  // passes from "25.100000" to "25.1", and 10 from "10.000000" through "10." to "10", since the
  // erase stops at the point. A value below six decimals would show as 0.
  auto number = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  switch (c.kind) {
    case OrderCommand::Kind::Place:
      // Price, stop and offset are shown for every order type, so a number parsed into the wrong
      // field makes the comparison fail.
      return "place side=" + std::to_string(c.side) + " qty=" + std::to_string(c.quantity) + " symbol=" + c.symbol +
             " type=" + std::to_string(c.type) + " price=" + number(c.price) + " stop=" + number(c.stop) +
             " offset=" + number(c.offset) + " tif=" + std::to_string(c.timeInForce) + " account=" + c.account +
             " route=" + c.route;
    case OrderCommand::Kind::Cancel: return "cancel " + c.order;
    case OrderCommand::Kind::Replace:
      // The two prices are optional and show "-" when not given, whereas a quantity not given
      // shows as 0.
      return "replace " + c.order + " qty=" + std::to_string(c.quantity) +
             " price=" + (c.newPrice ? number(*c.newPrice) : "-") + " stop=" + (c.newStop ? number(*c.newStop) : "-");
  }
  return "?";
}

TEST(OrderCommand, ReadsOrdersCancelsAndReplacesAsATraderTypesThem) {
  // Keywords are taken in any case and outer spaces are ignored, while the symbol keeps its case:
  // "ibm" stays "ibm". With no type the order is a market order, 10031, as when "market" is typed;
  // with no tif it gets 10011. A stop-limit takes the stop first, so "10 10.25" gives stop=10 and
  // price=10.25.
  const std::pair<const char*, const char*> cases[] = {
      {"buy 100 MSFT", "place side=10000 qty=100 symbol=MSFT type=10031 price=0 stop=0 offset=0 tif=10011 account= route="},
      {"  SELL 5 ibm Limit 25.10  tif GTC ", "place side=10001 qty=5 symbol=ibm type=10030 price=25.1 stop=0 offset=0 tif=10008 account= route="},
      {"short 200 XYZ stop 9.5 tif ioc account DEMO;01;C100;A1001 route DEMO",
       "place side=10002 qty=200 symbol=XYZ type=10032 price=0 stop=9.5 offset=0 tif=10010 account=DEMO;01;C100;A1001 route=DEMO"},
      {"buy 1 XYZ stop-limit 10 10.25 tif day+", "place side=10000 qty=1 symbol=XYZ type=10033 price=10.25 stop=10 offset=0 tif=10009 account= route="},
      {"sell 10 EUR/USD trailing .002 tif gtx", "place side=10001 qty=10 symbol=EUR/USD type=10034 price=0 stop=0 offset=0.002 tif=10014 account= route="},
      {"buy 10 IBM market", "place side=10000 qty=10 symbol=IBM type=10031 price=0 stop=0 offset=0 tif=10011 account= route="},
      {"cancel 17", "cancel 17"},
      {"Cancel LAST", "cancel last"},
      {"replace last price 25.2", "replace last qty=0 price=25.2 stop=-"},
      {"replace 4 quantity 300 stop 9", "replace 4 qty=300 price=- stop=9"},
  };
  for (const auto& [text, shown] : cases) {
    // A new command for each case, so that no field is carried over from the one before.
    OrderCommand c;
    // An empty return means the command was accepted; otherwise the return is the refusal.
    EXPECT_EQ(ParseOrderCommand(text, c), "") << text;
    EXPECT_EQ(Shown(c), shown) << text;
    // The typed text is kept as it was, including the outer spaces and the capitals that parsing
    // ignores.
    EXPECT_EQ(c.text, text);
  }
}

TEST(OrderCommand, RefusesWhatItCannotTakeNamingTheWord) {
  // A word is taken whole or refused: "25,10" is not read as 25. When a value is missing, the
  // message names what wanted it, so a stop-limit with one price is told that stop-limit needs a
  // value. A second order type is refused instead of replacing the first.
  const std::pair<const char*, const char*> cases[] = {
      {"", "an empty command"},
      {"purchase 100 MSFT", "'purchase' is not buy, sell, short, cancel or replace"},
      {"buy", "the quantity needs a value"},
      {"buy 0 MSFT", "the quantity: '0' is not a whole number above 0"},
      {"buy 1.5 MSFT", "the quantity: '1.5' is not a whole number above 0"},
      {"buy 100", "the symbol is missing"},
      {"buy 100 MSFT limit", "limit needs a value"},
      {"buy 100 MSFT limit -1", "limit: '-1' is not a price above 0"},
      {"buy 100 MSFT limit 25,10", "limit: '25,10' is not a price above 0"},
      {"buy 100 MSFT stop-limit 10", "stop-limit needs a value"},
      {"buy 100 MSFT limit 25 market", "'market': the order type is given twice"},
      {"buy 100 MSFT tif week", "tif: 'week' is not day, gtc, ioc, day+ or gtx"},
      {"buy 100 MSFT at 25", "'at' is not market, limit, stop, stop-limit, trailing, tif, account or route"},
      {"buy 100 MSFT account", "account needs a value"},
      {"cancel", "the order number (or last) is missing"},
      {"cancel 4 now", "'now': a cancel takes only the order"},
      {"replace 4", "a replace needs quantity, price or stop"},
      {"replace 4 price", "price needs a value"},
      {"replace 4 size 10", "'size' is not quantity, price or stop"},
  };
  for (const auto& [text, problem] : cases) {
    OrderCommand c;
    // The full message is compared, so a change of wording in ParseOrderCommand has to be made
    // here too.
    EXPECT_EQ(ParseOrderCommand(text, c), problem) << text;
  }
}

}  // namespace
