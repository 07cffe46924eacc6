/*
 * Computes moving averages, deviations and extremes over a line of values, giving a line of the
 * same length with kNone where there is no full window yet. FirstWindow decides where results
 * begin. The recursive averages start there from a seed and continue through Recurse; the others
 * work out each window by itself or keep a running sum. Leading kNone values are skipped on input,
 * so one result can be fed into the next, as Dema, Tema and Tma do. Values are expected without
 * gaps after the first one.
 */
#include "averages.h"

#include <algorithm>

namespace stockchart::ind {

namespace {
// The index of the first full window of `period` values, or the line's size.
size_t FirstWindow(const Line& x, int period) {
  // Returning the size makes the callers' loops run zero times, so a period under 1 gives a line
  // of kNone.
  if (period < 1) return x.size();
  // With two leading gaps and a period of 3 the first full window ends at index 4.
  const size_t end = FirstValue(x) + static_cast<size_t>(period) - 1;
  return std::min(end, x.size());
}

// An EMA-like recursion from a seed at index `seed` (included) with weight
// w(i) for each later index.
template <class Weight>
Line Recurse(const Line& x, size_t seed, double seedValue, Weight w) {
  Line out(x.size(), kNone);
  if (seed >= x.size()) return out;
  out[seed] = seedValue;
  for (size_t i = seed + 1; i < x.size(); ++i) {
    const double k = w(i);
    // Needs the result before it, which is why the seed is written first. With a weight of 0.5, a
    // seed of 2 and a next value of 5 the result is 3.5.
    out[i] = k * x[i] + (1 - k) * out[i - 1];
  }
  return out;
}
}  // namespace

size_t FirstValue(const Line& x) {
  size_t i = 0;
  while (i < x.size() && None(x[i])) ++i;
  return i;
}

// Keeps a running sum, so the cost does not grow with the period.
Line Sma(const Line& x, int period) {
  Line out(x.size(), kNone);
  const size_t start = FirstWindow(x, period);
  double sum = 0;
  for (size_t i = FirstValue(x); i < x.size(); ++i) {
    sum += x[i];
    if (i >= start) {
      // At start the window has only just filled; from the next index on, one value leaves for
      // each that enters.
      if (i > start) sum -= x[i - static_cast<size_t>(period)];
      out[i] = sum / period;
    }
  }
  return out;
}

// Seeded with the simple average of the first full window. A period of 3 gives a weight of 0.5.
Line Ema(const Line& x, int period) {
  const size_t start = FirstWindow(x, period);
  if (start >= x.size()) return Line(x.size(), kNone);
  const double k = 2.0 / (period + 1);
  return Recurse(x, start, Sma(x, period)[start], [k](size_t) { return k; });
}

// The same recursion as Ema with the slower weight 1 / period: 14 gives about 0.071, where Ema
// would use 0.133.
Line Wilder(const Line& x, int period) {
  const size_t start = FirstWindow(x, period);
  if (start >= x.size()) return Line(x.size(), kNone);
  const double k = 1.0 / period;
  return Recurse(x, start, Sma(x, period)[start], [k](size_t) { return k; });
}

Line Wma(const Line& x, int period) {
  Line out(x.size(), kNone);
  const double weights = period * (period + 1) / 2.0;
  for (size_t i = FirstWindow(x, period); i < x.size(); ++i) {
    double sum = 0;
    // The newest value weighs period and the oldest 1: for 1, 2, 3 the result is (3 + 4 + 9 * 1 -
    // 2) / 6, that is 14 / 6, about 2.33.
    for (int k = 0; k < period; ++k) sum += (period - k) * x[i - static_cast<size_t>(k)];
    out[i] = sum / weights;
  }
  return out;
}

// Two simple averages in a row span period values together: 5 splits into 3 and 3, 4 into 3 and 2.
Line Tma(const Line& x, int period) {
  const int first = (period + 2) / 2;  // ceil((period + 1) / 2)
  const int second = (period + 1) / 2;
  return Sma(Sma(x, first), second);
}

// Fits a straight line to each window by least squares and takes its value at the newest point: 1,
// 2, 4 gives a slope of 1.5 and a result of about 3.83.
Line TimeSeriesMa(const Line& x, int period) {
  Line out(x.size(), kNone);
  // One point has no slope and would make the divisor below zero, so a period of 1 returns the
  // input.
  if (period < 2) return period == 1 ? x : out;
  const double n = period;
  const double sx = n * (n - 1) / 2, sxx = (n - 1) * n * (2 * n - 1) / 6;
  for (size_t i = FirstWindow(x, period); i < x.size(); ++i) {
    double sy = 0, sxy = 0;
    for (int k = 0; k < period; ++k) {
      const double y = x[i + 1 - static_cast<size_t>(period) + static_cast<size_t>(k)];
      sy += y, sxy += k * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;
    out[i] = intercept + slope * (n - 1);
  }
  return out;
}

// The weight follows how directly the values moved: net change over the window divided by the sum
// of its steps. A straight run gives 1 and the fast weight, a return to the start gives 0 and the
// slow one; the blend is then squared.
Line Adaptive(const Line& x, int period, int fast, int slow) {
  const size_t start = FirstWindow(x, period + 1);  // the first window with `period` changes
  if (start >= x.size()) return Line(x.size(), kNone);
  const double f = 2.0 / (fast + 1), s = 2.0 / (slow + 1);
  return Recurse(x, start, x[start], [&](size_t i) {
    double path = 0;
    for (int k = 0; k < period; ++k) path += std::fabs(x[i - static_cast<size_t>(k)] - x[i - static_cast<size_t>(k) - 1]);
    const double ratio = path > 0 ? std::fabs(x[i] - x[i - static_cast<size_t>(period)]) / path : 0;
    const double c = ratio * (f - s) + s;
    return c * c;
  });
}

// Scales the Ema weight by how one-sided the last changes were. With 3 up and 1 down the factor is
// 0.5; with no change it is 0 and the average stands still.
Line Vidya(const Line& x, int period) {
  const size_t start = FirstWindow(x, period);
  if (start >= x.size()) return Line(x.size(), kNone);
  const double k = 2.0 / (period + 1);
  return Recurse(x, start, Sma(x, period)[start], [&](size_t i) {
    double up = 0, down = 0;
    for (int j = 0; j < period; ++j) {
      const double d = x[i - static_cast<size_t>(j)] - x[i - static_cast<size_t>(j) - 1];
      (d > 0 ? up : down) += std::fabs(d);
    }
    const double cmo = up + down > 0 ? (up - down) / (up + down) : 0;
    return k * std::fabs(cmo);
  });
}

// Doubling the first average and taking off the average of it reduces the lag. Results begin where
// e2 does, later than e1.
Line Dema(const Line& x, int period) {
  const Line e1 = Ema(x, period), e2 = Ema(e1, period);
  Line out(x.size(), kNone);
  for (size_t i = 0; i < x.size(); ++i)
    if (!None(e2[i])) out[i] = 2 * e1[i] - e2[i];
  return out;
}

Line Tema(const Line& x, int period) {
  const Line e1 = Ema(x, period), e2 = Ema(e1, period), e3 = Ema(e2, period);
  Line out(x.size(), kNone);
  for (size_t i = 0; i < x.size(); ++i)
    if (!None(e3[i])) out[i] = 3 * e1[i] - 3 * e2[i] + e3[i];
  return out;
}

// Expects volume to be at least as long as x. A missing volume counts as zero, and a window with
// no volume gives kNone instead of a division by zero.
Line Vwma(const Line& x, const Line& volume, int period) {
  Line out(x.size(), kNone);
  for (size_t i = FirstWindow(x, period); i < x.size(); ++i) {
    double pv = 0, v = 0;
    for (int k = 0; k < period; ++k) {
      const size_t j = i - static_cast<size_t>(k);
      const double vol = None(volume[j]) ? 0 : volume[j];
      pv += x[j] * vol, v += vol;
    }
    out[i] = v > 0 ? pv / v : kNone;
  }
  return out;
}

Line StdDev(const Line& x, int period) {
  Line out(x.size(), kNone);
  const Line mean = Sma(x, period);
  for (size_t i = FirstWindow(x, period); i < x.size(); ++i) {
    double sq = 0;
    for (int k = 0; k < period; ++k) {
      const double d = x[i - static_cast<size_t>(k)] - mean[i];
      sq += d * d;
    }
    // Divides by period, not period - 1: the window is treated as the whole population.
    out[i] = std::sqrt(sq / period);
  }
  return out;
}

namespace {
// Rescans each window for the value that better prefers; Highest passes greater and Lowest passes
// less.
template <class Better>
Line Extreme(const Line& x, int period, Better better) {
  Line out(x.size(), kNone);
  for (size_t i = FirstWindow(x, period); i < x.size(); ++i) {
    double e = x[i];
    for (int k = 1; k < period; ++k) e = better(x[i - static_cast<size_t>(k)], e) ? x[i - static_cast<size_t>(k)] : e;
    out[i] = e;
  }
  return out;
}
}  // namespace

Line Highest(const Line& x, int period) { return Extreme(x, period, std::greater<double>()); }
Line Lowest(const Line& x, int period) { return Extreme(x, period, std::less<double>()); }

}  // namespace stockchart::ind
