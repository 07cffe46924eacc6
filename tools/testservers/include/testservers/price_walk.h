// One symbol's price as the test servers move it: whole ticks (0.0001 for a
// forex pair, else 0.01), a few ticks per step, kept within 20% of where it
// started. The quote feed walks it forward from the start price; the
// history server walks it back from the same price, so the newest history
// meets the first live print. Plain value; one thread at a time.
#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace testservers {

bool isForexSymbol(const std::string& symbol);

class PriceWalk {
 public:
  PriceWalk(const std::string& symbol, double startPrice);

  // Moves -3 to +3 ticks and answers the move; then draws a print size of
  // 100 to 1000 in hundreds.
  int64_t step(std::mt19937& rng);
  int32_t size(std::mt19937& rng) const { return static_cast<int32_t>(rng() % 10 + 1) * 100; }
  double price(int64_t offsetTicks = 0) const;
  bool forex() const { return forex_; }

 private:
  bool forex_;
  int64_t ticksPerUnit_;
  int64_t start_, ticks_;
};

}  // namespace testservers
