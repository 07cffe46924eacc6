// Price and whole-number formatting behind the formatting exports. Stateless
// apart from the load-time locale table; callable from any thread.
#pragma once
#include <cstdint>

namespace zddll {

// The value with at least `decimals` decimals (all eight when negative),
// significant digits up to the eighth decimal always kept; no grouping.
void DoNewFormat(double value, char* out, int size, int decimals);

// The value grouped by threes with the table's thousands separator; a minus
// sign only when keepSign is true.
void FormatComma(int32_t value, char* out, int size, bool keepSign);

}  // namespace zddll
