// The values of the feed's quote ("Q", "S"), print ("T") and level-2 size
// ("D") lines, read from a FeedLine. Plain values; any thread.
#pragma once
#include <cstdint>
#include <string>

#include "feed_line.h"

namespace zorquotes {

// Times are UTC seconds since 1 January 1970.
struct QuoteValues {
  std::string symbol, market;
  double last = 0, bid = 0, ask = 0, close = 0, high = 0, low = 0, open = 0, strike = 0;
  int32_t bidSize = 0, askSize = 0, lastSize = 0, volume = 0, flags = 0, expMonth = 0, expYear = 0;
  double time = 0;
  int32_t tick = 0;

  static QuoteValues FromLine(const FeedLine& line);
};

struct PrintValues {
  std::string symbol, market;
  double price = 0;
  int32_t size = 0, type = 0, condition = 0, conditionEx = 0, status = 0;
  double time = 0;

  static PrintValues FromLine(const FeedLine& line);
};

constexpr int32_t kFeedBid = 1, kFeedAsk = 2;

struct DepthValues {
  std::string symbol;
  int32_t side = 0;  // kFeedBid or kFeedAsk
  double price = 0;
  int32_t size = 0;  // 0 removes the price

  static DepthValues FromLine(const FeedLine& line);
};

// Subscription flags of the feed (and of AdviseSymbol).
constexpr int32_t kLevel1 = 1, kLevel2 = 2, kTimeAndSales = 4;
constexpr int32_t kAllFlags = kLevel1 | kLevel2 | kTimeAndSales;

}  // namespace zorquotes
