// Moving averages and smoothings of one line of values. A line's "none" is
// NaN: an input may start with none (an average of an average) and every
// output is none until its window is full. Pure functions.
#pragma once
#include <cmath>
#include <limits>
#include <vector>

namespace stockchart::ind {

using Line = std::vector<double>;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
inline bool None(double v) { return std::isnan(v); }

// The first index from which the line has values (its size when none).
size_t FirstValue(const Line& x);

Line Sma(const Line& x, int period);
// Seeded with the simple average of the first window, then weighted by 2 / (period + 1).
Line Ema(const Line& x, int period);
// Weights 1 .. period, the newest heaviest.
Line Wma(const Line& x, int period);
// A simple average of a simple average over the two halves of the period.
Line Tma(const Line& x, int period);
// The least-squares line of the window, at its newest point.
Line TimeSeriesMa(const Line& x, int period);
// Wilder's: seeded like the EMA, then weighted by 1 / period.
Line Wilder(const Line& x, int period);
// Kaufman's: the EMA weight slides between fast and slow by the efficiency
// ratio of the window; seeded with the value at the first full window.
Line Adaptive(const Line& x, int period, int fast, int slow);
// Chande's: the EMA weight scaled by the absolute Chande momentum of the window.
Line Vidya(const Line& x, int period);
Line Dema(const Line& x, int period);
Line Tema(const Line& x, int period);
// Sum of value times volume over the sum of volume, per window.
Line Vwma(const Line& x, const Line& volume, int period);
// The population standard deviation of each window.
Line StdDev(const Line& x, int period);
Line Highest(const Line& x, int period);
Line Lowest(const Line& x, int period);

}  // namespace stockchart::ind
