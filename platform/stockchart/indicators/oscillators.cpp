// The indicators drawn in panels of their own.
#include <algorithm>

#include "formulas.h"

namespace stockchart::ind {

namespace {

// out[i] = f(x[i], x[i - lag]) from the first index with both.
template <class F>
Line Lagged(const Line& x, int lag, F f) {
  // A lag of 0 or less leaves the whole line none. With a lag of 14 over 20 records, records 14 to
  // 19 get values.
  Line out(x.size(), kNone);
  if (lag < 1) return out;
  for (size_t i = static_cast<size_t>(lag); i < x.size(); ++i) out[i] = f(x[i], x[i - static_cast<size_t>(lag)]);
  return out;
}
}  // namespace

std::vector<Line> Rsi(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  const size_t n = p.close.size();
  Line out(n, kNone);
  // A period of changes needs one close more than the period: 14 changes take 15 closes. The
  // seeding loop below reads close[period] and relies on this check.
  if (period < 1 || n <= static_cast<size_t>(period)) return {out};
  double gain = 0, loss = 0;
  for (size_t i = 1; i <= static_cast<size_t>(period); ++i) {
    const double d = p.close[i] - p.close[i - 1];
    (d > 0 ? gain : loss) += std::fabs(d);
  }
  gain /= period, loss /= period;
  // Each round writes the value for record i and then moves the averages on to record i + 1. The
  // break between the two keeps the last round from reading past the closes.
  for (size_t i = static_cast<size_t>(period);; ++i) {
    // An average gain of 1 against a loss of 0.5 gives 100 - 100 / 3, about 66.7. Without losses
    // the value is 100, also when the prices did not move at all.
    out[i] = loss > 0 ? 100 - 100 / (1 + gain / loss) : 100;
    if (i + 1 >= n) break;
    const double d = p.close[i + 1] - p.close[i];
    // Wilder's weighting: at period 14 the old average keeps 13/14 of its weight. The loss line
    // must use the same change d.
    gain = (gain * (period - 1) + std::max(d, 0.0)) / period;
    loss = (loss * (period - 1) + std::max(-d, 0.0)) / period;
  }
  return {out};
}

std::vector<Line> Macd(const Prices& p, const Params& a) {
  const Line fast = Ema(p.close, Period(a, 0)), slow = Ema(p.close, Period(a, 1));
  Line macd(fast.size(), kNone);
  for (size_t i = 0; i < macd.size(); ++i)
    if (!None(fast[i]) && !None(slow[i])) macd[i] = fast[i] - slow[i];
  // The MACD line starts with none, so the signal's window begins at the first real gap. At 12, 26
  // and 9 the gap starts at record 25 and the signal at record 33.
  const Line signal = Ema(macd, Period(a, 2));
  Line histogram(macd.size(), kNone);
  for (size_t i = 0; i < macd.size(); ++i)
    if (!None(signal[i])) histogram[i] = macd[i] - signal[i];
  return {macd, signal, histogram};
}

std::vector<Line> Stochastic(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  const Line hh = Highest(p.high, period), ll = Lowest(p.low, period);
  Line raw(p.close.size(), kNone);
  // A high of 12, a low of 10 and a close of 11.5 give 75. A window without any range gives the
  // middle, 50, and avoids a division by zero.
  for (size_t i = 0; i < raw.size(); ++i)
    if (!None(hh[i])) raw[i] = hh[i] > ll[i] ? 100 * (p.close[i] - ll[i]) / (hh[i] - ll[i]) : 50;
  const Line k = Sma(raw, Period(a, 1));
  return {k, Sma(k, Period(a, 2))};
}

std::vector<Line> VolumeMa(const Prices& p, const Params& a) { return {Sma(p.volume, Period(a, 0))}; }

std::vector<Line> Momentum(const Prices& p, const Params& a) {
  return {Lagged(p.close, Period(a, 0), [](double now, double then) { return now - then; })};
}

// A change against an earlier close of 0 has no percentage, so that record stays none.
std::vector<Line> RateOfChange(const Prices& p, const Params& a) {
  return {Lagged(p.close, Period(a, 0),
                 [](double now, double then) { return then != 0 ? 100 * (now - then) / then : kNone; })};
}

std::vector<Line> WilliamsR(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  const Line hh = Highest(p.high, period), ll = Lowest(p.low, period);
  Line out(p.close.size(), kNone);
  // The distance is measured down from the highest high: with 12, 10 and a close of 11.5 the
  // result is -25.
  for (size_t i = 0; i < out.size(); ++i)
    if (!None(hh[i])) out[i] = hh[i] > ll[i] ? -100 * (hh[i] - p.close[i]) / (hh[i] - ll[i]) : -50;
  return {out};
}

std::vector<Line> Cci(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  Line typical(p.close.size());
  for (size_t i = 0; i < typical.size(); ++i) typical[i] = (p.high[i] + p.low[i] + p.close[i]) / 3;
  const Line mean = Sma(typical, period);
  Line out(typical.size(), kNone);
  for (size_t i = 0; i < out.size(); ++i) {
    if (None(mean[i])) continue;
    double deviation = 0;
    // Every record in the window is measured against the mean at record i, not against its own
    // mean. A mean exists only for a full window, so the index cannot fall below 0.
    for (int k = 0; k < period; ++k) deviation += std::fabs(typical[i - static_cast<size_t>(k)] - mean[i]);
    deviation /= period;
    // Typical prices 10, 11 and 12 have mean 11 and mean deviation 2/3, so the newest gives 1 /
    // (0.015 * 2/3) = 100. A flat window gives 0.
    out[i] = deviation > 0 ? (typical[i] - mean[i]) / (0.015 * deviation) : 0;
  }
  return {out};
}

std::vector<Line> OnBalanceVolume(const Prices& p, const Params&) {
  Line out(p.close.size(), kNone);
  double total = 0;
  // Closes 10, 11, 11, 9 with volumes 5, 7, 4, 6 give 0, 7, 7, 1: the first record and an
  // unchanged close add nothing.
  for (size_t i = 0; i < out.size(); ++i) {
    if (i > 0 && p.close[i] > p.close[i - 1]) total += p.volume[i];
    if (i > 0 && p.close[i] < p.close[i - 1]) total -= p.volume[i];
    out[i] = total;
  }
  return {out};
}

// The true range has a value from record 0 on, so the average needs no extra record before its
// first window.
std::vector<Line> AverageTrueRange(const Prices& p, const Params& a) { return {Wilder(TrueRange(p), Period(a, 0))}; }

}  // namespace stockchart::ind
