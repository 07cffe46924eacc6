#include "testservers/price_walk.h"

#include <algorithm>

namespace testservers {

bool isForexSymbol(const std::string& symbol) {
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}

PriceWalk::PriceWalk(const std::string& symbol, double startPrice)
    : forex_(isForexSymbol(symbol)), ticksPerUnit_(forex_ ? 10000 : 100) {
  start_ = ticks_ = static_cast<int64_t>(startPrice * static_cast<double>(ticksPerUnit_) + 0.5);
}

int64_t PriceWalk::step(std::mt19937& rng) {
  const int64_t move = static_cast<int64_t>(rng() % 7) - 3;
  const int64_t band = start_ / 5;
  const int64_t before = ticks_;
  ticks_ = std::clamp(ticks_ + move, start_ - band, start_ + band);
  return ticks_ - before;
}

double PriceWalk::price(int64_t offsetTicks) const {
  return static_cast<double>(ticks_ + offsetTicks) / static_cast<double>(ticksPerUnit_);
}

}  // namespace testservers
