// The records the quote feed serves and their lines ("Q"/"S", "T", "D").
// Plain values; any thread.
#pragma once
#include <cstdint>
#include <string>

#include "testservers/feed_line.h"

namespace testservers {

// A level-1 quote; times are UTC seconds since 1970.
struct QuoteRecord {
  std::string symbol;
  std::string market;
  double last = 0, bid = 0, ask = 0, close = 0, high = 0, low = 0, open = 0, strike = 0;
  int32_t bidSize = 0, askSize = 0, lastSize = 0, volume = 0;
  int32_t flags = 0;  // 2: marginable
  int32_t expiryMonth = 0, expiryYear = 0;
  double time = 0;
  int32_t tick = 0;  // 0 up, 1 down

  FeedLine toLine(const std::string& verb = "Q") const;
  static QuoteRecord fromLine(const FeedLine& line);
  bool operator==(const QuoteRecord&) const = default;
};

// A time-and-sales print.
struct PrintRecord {
  std::string symbol;
  std::string market;
  double price = 0;
  int32_t size = 0;
  int32_t type = 0;  // 1 bid, 2 ask, 0 trade
  int32_t condition = 0;
  int32_t conditionOffset = 0;  // 100 or more: condition is offset by 100
  int32_t status = 0;
  double time = 0;

  FeedLine toLine() const;
  static PrintRecord fromLine(const FeedLine& line);
  bool operator==(const PrintRecord&) const = default;
};

// The aggregate level-2 size at one price of a symbol.
struct DepthRecord {
  std::string symbol;
  int32_t side = 1;  // 1 bid, 2 ask
  double price = 0;
  int32_t size = 0;  // 0 removes the price

  FeedLine toLine() const;
  static DepthRecord fromLine(const FeedLine& line);
  bool operator==(const DepthRecord&) const = default;
};

}  // namespace testservers
