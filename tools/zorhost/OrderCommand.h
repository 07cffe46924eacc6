// OrderCommand: one order command of zorhost as a trader types it, on the
// command line (--order, --cancel, --replace) or as a line on standard input:
//   buy|sell|short QTY SYMBOL [market | limit PRICE | stop PRICE | stop-limit STOP LIMIT | trailing OFFSET]
//                  [tif day|gtc|ioc|day+|gtx] [account BANK;BRANCH;CUSTOMER;ACCOUNT] [route NAME]
//   cancel ORDER|last
//   replace ORDER|last [quantity N] [price P] [stop P]
// Words are matched without regard to case; "last" is the order this host
// placed last. Plain data and a pure parser, any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OrderCommand {
  enum class Kind { Place, Cancel, Replace };
  Kind kind = Kind::Place;
  std::string text;  // as given, for the event lines

  // Place: the order's codes as the order client takes them.
  int32_t side = 10000;        // 10000 buy, 10001 sell, 10002 sell short
  int32_t quantity = 0;        // also the new quantity of a replace (0: keep)
  std::string symbol;
  int32_t type = 10031;        // 10031 market, 10030 limit, 10032 stop, 10033 stop limit, 10034 trailing stop
  double price = 0;            // limit price
  double stop = 0;             // stop price
  double offset = 0;           // trailing offset
  int32_t timeInForce = 10011;  // 10011 DAY, 10008 GTC, 10010 IOC, 10009 DAY+, 10014 GTX
  std::string account;         // "": the default account (else the first)
  std::string route;           // "": the first route the session offers

  // Cancel and replace: the order's number, or "last".
  std::string order;
  // Replace: what changes; what is not given stays as the order has it.
  std::optional<double> newPrice;
  std::optional<double> newStop;
};

// Reads one command; an empty result means success, otherwise the text
// says what is wrong and names the word it refused.
std::string ParseOrderCommand(std::string_view text, OrderCommand& out);
