// One quote, level-2 size or print on its way to the subscribers of its
// symbol. Plain value; any thread.
#pragma once
#include <string>
#include <variant>

#include "feed_values.h"

namespace zorquotes {

struct Notification {
  int32_t flag = 0;  // kLevel1, kLevel2 or kTimeAndSales
  std::string symbol;
  std::variant<QuoteValues, DepthValues, PrintValues> values;
  double received = 0;  // UTC seconds since 1970 when the feed's line came
};

}  // namespace zorquotes
