// The indicators drawn over the prices.
#include <algorithm>

#include "formulas.h"

namespace stockchart::ind {

namespace {

// Joins two lines record by record through f, with k passed on to it. A record where either line
// is none stays none; b must be at least as long as a.
Line Combine(const Line& a, const Line& b, double (*f)(double, double, double), double k) {
  Line out(a.size(), kNone);
  for (size_t i = 0; i < a.size(); ++i)
    if (!None(a[i]) && !None(b[i])) out[i] = f(a[i], b[i], k);
  return out;
}
double Plus(double a, double b, double k) { return a + k * b; }
double Minus(double a, double b, double k) { return a - k * b; }
// Ignores its second value, so MaEnvelope can pass the middle line twice to Combine.
double Scaled(double a, double, double k) { return a * k; }

template <class F>
Line PerRecord(const Prices& p, F f) {
  // No window is involved, so every record gets a value. This counts on open, high and low being
  // filled in wherever there is a close.
  Line out(p.close.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = f(p.open[i], p.high[i], p.low[i], p.close[i]);
  return out;
}
}  // namespace

std::vector<Line> SimpleMa(const Prices& p, const Params& a) { return {Sma(p.close, Period(a, 0))}; }
std::vector<Line> ExponentialMa(const Prices& p, const Params& a) { return {Ema(p.close, Period(a, 0))}; }
std::vector<Line> TimeSeriesAverage(const Prices& p, const Params& a) { return {TimeSeriesMa(p.close, Period(a, 0))}; }
std::vector<Line> TriangularMa(const Prices& p, const Params& a) { return {Tma(p.close, Period(a, 0))}; }
std::vector<Line> AdaptiveMa(const Prices& p, const Params& a) {
  // Fast and slow are raised to at least 1, where the EMA weight 2 / (period + 1) is 1 and follows
  // the price fully. The window period is not raised, so 0 still means no values.
  return {Adaptive(p.close, Period(a, 0), std::max(1, Period(a, 1)), std::max(1, Period(a, 2)))};
}
std::vector<Line> VidyaMa(const Prices& p, const Params& a) { return {Vidya(p.close, Period(a, 0))}; }
std::vector<Line> WeightedMa(const Prices& p, const Params& a) { return {Wma(p.close, Period(a, 0))}; }
std::vector<Line> WilderSmoothing(const Prices& p, const Params& a) { return {Wilder(p.close, Period(a, 0))}; }
std::vector<Line> DoubleEma(const Prices& p, const Params& a) { return {Dema(p.close, Period(a, 0))}; }
std::vector<Line> TripleEma(const Prices& p, const Params& a) { return {Tema(p.close, Period(a, 0))}; }
std::vector<Line> VolumeWeightedMa(const Prices& p, const Params& a) {
  return {Vwma(p.close, p.volume, Period(a, 0))};
}

std::vector<Line> ParabolicSar(const Prices& p, const Params& a) {
  const double step = a[0], most = a[1];
  const size_t n = p.close.size();
  Line out(n, kNone);
  if (n < 2 || step <= 0) return {out};
  // The first two closes choose the starting direction, and equal closes count as rising. The stop
  // then starts on the far side of both records and the extreme on the near side.
  bool up = p.close[1] >= p.close[0];
  double sar = up ? std::min(p.low[0], p.low[1]) : std::max(p.high[0], p.high[1]);
  double extreme = up ? std::max(p.high[0], p.high[1]) : std::min(p.low[0], p.low[1]);
  double af = step;
  out[1] = sar;
  for (size_t i = 2; i < n; ++i) {
    // The stop moves by a fraction of its distance to the extreme: from 10 towards 15 at 0.02 it
    // goes to 10.1. The extreme is still that of the earlier records, because record i updates it
    // further down.
    sar += af * (extreme - sar);
    // Never inside the two records before.
    sar = up ? std::min({sar, p.low[i - 1], p.low[i - 2]}) : std::max({sar, p.high[i - 1], p.high[i - 2]});
    // The test must follow the clamp above, since it compares this record with the stop as finally
    // placed. On a turn the stop jumps to the old trend's extreme, and the new trend starts its
    // own extreme and the first step.
    if (up ? p.low[i] < sar : p.high[i] > sar) {
      up = !up;
      sar = extreme;
      extreme = up ? p.high[i] : p.low[i];
      af = step;
    } else if (up ? p.high[i] > extreme : p.low[i] < extreme) {
      extreme = up ? p.high[i] : p.low[i];
      // The step grows only when a record sets a new extreme, and no further than the maximum.
      // With 0.02 and 0.2 it is reached after nine new extremes.
      af = std::min(af + step, most);
    }
    out[i] = sar;
  }
  return {out};
}

std::vector<Line> BollingerBands(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  const Line mid = Sma(p.close, period), sd = StdDev(p.close, period);
  // A middle of 20 and a deviation of 0.5 at 2 deviations give a top of 21 and a bottom of 19.
  return {mid, Combine(mid, sd, Plus, a[1]), Combine(mid, sd, Minus, a[1])};
}

std::vector<Line> MaEnvelope(const Prices& p, const Params& a) {
  const Line mid = Sma(p.close, Period(a, 0));
  // A percent of 5 scales the middle by 1.05 and 0.95.
  return {mid, Combine(mid, mid, Scaled, 1 + a[1] / 100), Combine(mid, mid, Scaled, 1 - a[1] / 100)};
}

std::vector<Line> PriceChannel(const Prices& p, const Params& a) {
  return {Highest(p.high, Period(a, 0)), Lowest(p.low, Period(a, 0))};
}

std::vector<Line> KeltnerChannel(const Prices& p, const Params& a) {
  const int period = Period(a, 0);
  // Both averages take the same period, but the range is smoothed with Wilder's slower weight, 1 /
  // period, while the middle uses 2 / (period + 1).
  const Line mid = Ema(p.close, period), range = Wilder(TrueRange(p), period);
  return {mid, Combine(mid, range, Plus, a[1]), Combine(mid, range, Minus, a[1])};
}

std::vector<Line> MedianPrice(const Prices& p, const Params&) {
  return {PerRecord(p, [](double, double h, double l, double) { return (h + l) / 2; })};
}
std::vector<Line> TypicalPrice(const Prices& p, const Params&) {
  return {PerRecord(p, [](double, double h, double l, double c) { return (h + l + c) / 3; })};
}
std::vector<Line> WeightedClose(const Prices& p, const Params&) {
  return {PerRecord(p, [](double, double h, double l, double c) { return (h + l + 2 * c) / 4; })};
}

Line TrueRange(const Prices& p) {
  Line out(p.close.size(), kNone);
  for (size_t i = 0; i < out.size(); ++i) {
    // The previous close counts, so a gap between records widens the range: a high of 12 and a low
    // of 11 after a close of 9 give 3, not 1.
    out[i] = p.high[i] - p.low[i];
    if (i > 0)
      out[i] = std::max({out[i], std::fabs(p.high[i] - p.close[i - 1]), std::fabs(p.low[i] - p.close[i - 1])});
  }
  return out;
}

}  // namespace stockchart::ind
