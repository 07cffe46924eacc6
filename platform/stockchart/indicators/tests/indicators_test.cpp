// The indicators against values worked out here, the plain way, from one
// fixed run of prices; each at a short period, at a period equal to the
// number of records and at one more.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogue.h"

namespace stockchart::ind {
namespace {

// Nones and ExpectLines take this length for granted, so they fit lines of FixedPrices and not
// those of LongPrices.
constexpr size_t kRecords = 24;

// Highs, lows and closes that go up, down and up again, with volumes.
Prices FixedPrices() {
  const double closes[kRecords] = {20.0, 20.5, 21.2, 20.8, 21.9, 22.4, 22.1, 23.0, 23.6, 23.1, 22.5, 21.8,
                                   21.0, 21.4, 20.6, 20.1, 20.9, 21.7, 22.6, 23.4, 23.9, 24.5, 24.1, 25.0};
  Prices p;
  // Each record opens at the close before it. The high lies at least 0.3 above open and close and
  // the low at least 0.25 below, so no window is flat and the plain stochastic formula needs no
  // case for a zero range. The small remainders vary ranges and volumes: the first three volumes
  // are 1000, 1700 and 1300.
  for (size_t i = 0; i < kRecords; ++i) {
    const double c = closes[i];
    p.close.push_back(c);
    p.open.push_back(i == 0 ? c - 0.2 : closes[i - 1]);
    p.high.push_back(std::max(c, p.open.back()) + 0.3 + 0.05 * static_cast<double>(i % 3));
    p.low.push_back(std::min(c, p.open.back()) - 0.25 - 0.05 * static_cast<double>(i % 4));
    p.volume.push_back(1000 + 100 * static_cast<double>((i * 7) % 11));
  }
  return p;
}

// The same run three times over, a little higher each time.
Prices LongPrices() {
  const Prices one = FixedPrices();
  Prices p;
  // The lifts are 0, 3 and 6, giving 72 records. The MACD signal at its default periods first has
  // a value at record 33, which 24 records would not reach.
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < kRecords; ++i) {
      const double lift = 3.0 * round;
      p.open.push_back(one.open[i] + lift), p.high.push_back(one.high[i] + lift), p.low.push_back(one.low[i] + lift);
      p.close.push_back(one.close[i] + lift), p.volume.push_back(one.volume[i]);
    }
  return p;
}

const Indicator& Get(LONG number) {
  const Indicator* i = Find(number);
  EXPECT_NE(i, nullptr) << number;
  return *i;
}

// The expected values: NaN where none.
using Expect = std::function<std::vector<Line>(const Prices&, int)>;

Line Nones() { return Line(kRecords, kNone); }

// Averages the n values that end at `end`, inclusive. The caller makes sure that end + 1 is at
// least n, as the index would otherwise wrap.
double WindowMean(const Line& x, size_t end, int n) {
  double s = 0;
  for (int k = 0; k < n; ++k) s += x[end - static_cast<size_t>(k)];
  return s / n;
}

Line PlainSma(const Line& x, int n) {
  Line out = Nones();
  // A period of 3 gives its first value at record 2; a period longer than the line gives none.
  for (size_t i = 0; i < x.size(); ++i)
    if (n >= 1 && i + 1 >= static_cast<size_t>(n)) out[i] = WindowMean(x, i, n);
  return out;
}

// The EMA of the values from `from` on, seeded with the mean of the first n.
Line PlainEma(const Line& x, int n, size_t from = 0) {
  Line out = Nones();
  // With from 5 and n 4 the window covers records 5 to 8, so the seed sits at record 8. A line
  // that starts with none needs `from` at its first value, or NaN would spread through all later
  // values.
  const size_t seed = from + static_cast<size_t>(n) - 1;
  if (n < 1 || seed >= x.size()) return out;
  out[seed] = WindowMean(x, seed, n);
  for (size_t i = seed + 1; i < x.size(); ++i) out[i] = out[i - 1] + 2.0 / (n + 1) * (x[i] - out[i - 1]);
  return out;
}

Line PlainRsi(const Line& c, int n) {
  Line out = Nones();
  // A period of 23 leaves one value, at the last record; 24 and 25 leave none, as 24 closes hold
  // 23 changes.
  if (n < 1 || c.size() <= static_cast<size_t>(n)) return out;
  double up = 0, down = 0;
  for (int i = 1; i <= n; ++i) {
    const double d = c[static_cast<size_t>(i)] - c[static_cast<size_t>(i) - 1];
    if (d > 0) up += d; else down -= d;
  }
  up /= n, down /= n;
  // Divides without a check for zero, which the fixed closes allow. At period 5 the rises add up
  // to 2.8 and the one fall is 0.4, a ratio of 7, so the first value is 100 - 100 / 8 = 87.5.
  out[static_cast<size_t>(n)] = 100 - 100 / (1 + up / down);
  for (size_t i = static_cast<size_t>(n) + 1; i < c.size(); ++i) {
    const double d = c[i] - c[i - 1];
    up = (up * (n - 1) + (d > 0 ? d : 0)) / n;
    down = (down * (n - 1) + (d < 0 ? -d : 0)) / n;
    out[i] = 100 - 100 / (1 + up / down);
  }
  return out;
}

void ExpectLines(const std::vector<Line>& got, const std::vector<Line>& want, const std::string& what) {
  // A failed ASSERT leaves this helper but not the test, so the remaining cases still run. The
  // size checks come first because the loops index both sides.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t l = 0; l < want.size(); ++l) {
    ASSERT_EQ(got[l].size(), kRecords) << what;
    for (size_t i = 0; i < kRecords; ++i) {
      // None has to match in both directions: an unexpected value fails here, and an unexpected
      // NaN fails the nearness check below. The small tolerance allows for sums added up in
      // another order.
      if (std::isnan(want[l][i])) {
        EXPECT_TRUE(std::isnan(got[l][i])) << what << " line " << l << " record " << i << ": " << got[l][i];
      } else {
        EXPECT_NEAR(got[l][i], want[l][i], 1e-9) << what << " line " << l << " record " << i;
      }
    }
  }
}

TEST(Indicators, MatchValuesWorkedOutThePlainWay) {
  // Each case pairs an indicator number with a maker of its parameters and an independent
  // calculation. The period is handed to both sides, so they cannot drift apart.
  struct Case {
    LONG number;
    std::vector<double> (*params)(int period);
    Expect expect;
  };
  auto one = [](int n) { return std::vector<double>{double(n)}; };
  const Case cases[] = {
      {0, one, [](const Prices& p, int n) { return std::vector<Line>{PlainSma(p.close, n)}; }},
      {1, one, [](const Prices& p, int n) { return std::vector<Line>{PlainEma(p.close, n)}; }},
      {6, one,
       [](const Prices& p, int n) {
         Line out = Nones();
         for (size_t i = 0; i < kRecords; ++i) {
           if (i + 1 < static_cast<size_t>(n)) continue;
           double s = 0, w = 0;
           // The index comes to i - n + k, so k = n is the newest record with the heaviest weight.
           // For n = 5 at record 4 the closes 0 to 4 weigh 1 to 5, and w is 15. Adding i + 1
           // before subtracting n keeps the unsigned index from wrapping.
           for (int k = 1; k <= n; ++k) s += k * p.close[i + 1 - static_cast<size_t>(n) + k - 1], w += k;
           out[i] = s / w;
         }
         return std::vector<Line>{out};
       }},
      {27, [](int n) { return std::vector<double>{double(n), 2.0}; },
       [](const Prices& p, int n) {
         Line mid = PlainSma(p.close, n), top = Nones(), bottom = Nones();
         for (size_t i = 0; i < kRecords; ++i) {
           if (std::isnan(mid[i])) continue;
           double sq = 0;
           // The squares are divided by n and not n - 1, to match the population deviation.
           for (int k = 0; k < n; ++k) sq += std::pow(p.close[i - static_cast<size_t>(k)] - mid[i], 2);
           const double sd = std::sqrt(sq / n);
           top[i] = mid[i] + 2 * sd, bottom[i] = mid[i] - 2 * sd;
         }
         return std::vector<Line>{mid, top, bottom};
       }},
      {8, one, [](const Prices& p, int n) { return std::vector<Line>{PlainRsi(p.close, n)}; }},
      {11, one, [](const Prices& p, int n) { return std::vector<Line>{PlainSma(p.volume, n)}; }},
      {12, one,
       [](const Prices& p, int n) {
         Line out = Nones();
         // Starts at the first record with a partner n back, so periods of 24 and 25 never enter
         // the loop.
         for (size_t i = static_cast<size_t>(n); i < kRecords; ++i) out[i] = p.close[i] - p.close[i - static_cast<size_t>(n)];
         return std::vector<Line>{out};
       }},
      {10, [](int n) { return std::vector<double>{double(n), 3, 3}; },
       [](const Prices& p, int n) {
         Line raw = Nones();
         for (size_t i = 0; i < kRecords; ++i) {
           if (i + 1 < static_cast<size_t>(n)) continue;
           // The start values lie far outside the prices, so the first record of the window
           // replaces both.
           double hh = -1e300, ll = 1e300;
           for (int k = 0; k < n; ++k)
             hh = std::max(hh, p.high[i - static_cast<size_t>(k)]), ll = std::min(ll, p.low[i - static_cast<size_t>(k)]);
           raw[i] = 100 * (p.close[i] - ll) / (hh - ll);
         }
         Line k = Nones(), d = Nones();
         // Once the raw line has a value it has one at every later record, so testing the oldest
         // of the three is enough. At period 5, raw starts at record 4, %K at 6 and %D at 8.
         for (size_t i = 0; i < kRecords; ++i)
           if (i >= 2 && !std::isnan(raw[i - 2])) k[i] = (raw[i] + raw[i - 1] + raw[i - 2]) / 3;
         for (size_t i = 0; i < kRecords; ++i)
           if (i >= 2 && !std::isnan(k[i - 2])) d[i] = (k[i] + k[i - 1] + k[i - 2]) / 3;
         return std::vector<Line>{k, d};
       }},
  };
  const Prices prices = FixedPrices();
  const int n = static_cast<int>(kRecords);
  // The periods 5, 23, 24 and 25 cover the edges: 23 is the longest with a value for RSI and
  // momentum, 24 the longest for a simple average, and 25 must give none everywhere.
  for (const Case& c : cases)
    for (int period : {5, n - 1, n, n + 1}) {
      const std::string what = std::string(Get(c.number).name) + " over " + std::to_string(period);
      ExpectLines(Compute(Get(c.number), prices, c.params(period)), c.expect(prices, period), what);
    }
}

TEST(Indicators, MacdIsTheGapOfTwoAveragesWithItsSignal) {
  const Prices p = FixedPrices();
  // Short periods, so that 24 records give every line values.
  const std::vector<Line> got = Compute(Get(9), p, {3, 6, 4});
  const Line fast = PlainEma(p.close, 3), slow = PlainEma(p.close, 6);
  Line macd = Nones();
  // The slow average of 6 has its first value at record 5. The signal below therefore starts its
  // window there, and its first value falls on record 8.
  for (size_t i = 5; i < kRecords; ++i) macd[i] = fast[i] - slow[i];
  const Line signal = PlainEma(macd, 4, 5);
  Line histogram = Nones();
  for (size_t i = 0; i < kRecords; ++i)
    if (!std::isnan(signal[i])) histogram[i] = macd[i] - signal[i];
  ExpectLines(got, {macd, signal, histogram}, "MACD 3 6 4");
  // At the usual periods the slow average needs 26 records: 24 give none.
  const std::vector<Line> usual = Compute(Get(9), p, {});
  EXPECT_TRUE(std::isnan(usual[0][kRecords - 1]));
}

TEST(Indicators, PassOverRecordsWithoutAClose) {
  Prices p = FixedPrices();
  Prices gaps = p;
  // All five lines get the gap at the same place, which keeps their other records aligned. Every
  // record from 3 on moves up by one.
  gaps.close.insert(gaps.close.begin() + 3, kNone);
  gaps.open.insert(gaps.open.begin() + 3, kNone);
  gaps.high.insert(gaps.high.begin() + 3, kNone);
  gaps.low.insert(gaps.low.begin() + 3, kNone);
  gaps.volume.insert(gaps.volume.begin() + 3, kNone);
  const Line plain = Compute(Get(0), p, {4})[0], withGap = Compute(Get(0), gaps, {4})[0];
  ASSERT_EQ(withGap.size(), kRecords + 1);
  EXPECT_TRUE(std::isnan(withGap[3]));
  // Record i with the gap is record i - 1 without it. At record 4 the window skips the gap and
  // averages closes 0, 1, 2 and 4, which is 20.625, the plain value at record 3.
  for (size_t i = 4; i <= kRecords; ++i) {
    if (std::isnan(plain[i - 1])) continue;
    EXPECT_DOUBLE_EQ(withGap[i], plain[i - 1]) << i;
  }
}

TEST(Indicators, PriceRelatedNumbersAreDrawnOverThePrices) {
  // The numbers the chart puts into its price panel.
  const std::vector<LONG> over = {0, 1, 2, 3, 4, 5, 6, 7, 17, 27, 28, 30, 35, 37, 40, 42, 43, 44, 45};
  for (const Indicator& i : Catalogue()) {
    // Compared both ways, so an indicator wrongly marked for the price panel fails as well as one
    // wrongly left out. The loop after this one catches listed numbers that the catalogue lacks.
    const bool listed = std::find(over.begin(), over.end(), i.number) != over.end();
    EXPECT_EQ(i.overPrices, listed) << i.name;
  }
  for (LONG n : over) EXPECT_NE(Find(n), nullptr) << n;
  // Each indicator gives its lines at its usual parameters, one value per record.
  const Prices p = LongPrices();
  for (const Indicator& i : Catalogue()) {
    // Empty parameters make Compute use each default. The newest record is checked because a line
    // whose window never fills would be none there too.
    const std::vector<Line> lines = Compute(i, p, {});
    ASSERT_EQ(lines.size(), i.lines.size()) << i.name;
    for (const Line& l : lines) {
      ASSERT_EQ(l.size(), p.close.size()) << i.name;
      EXPECT_TRUE(std::isfinite(l.back())) << i.name << " has no value at the newest record";
    }
  }
}

TEST(Indicators, PricesOfOneRecordLineUpWithTheirFormulas) {
  const Prices p = FixedPrices();
  // Record 7 has a high of 23.35, a low of 21.7 and a close of 23, so the median price is 22.525
  // and the weighted close 22.7625.
  const size_t i = 7;
  EXPECT_DOUBLE_EQ(Compute(Get(37), p, {})[0][i], (p.high[i] + p.low[i]) / 2);
  EXPECT_DOUBLE_EQ(Compute(Get(40), p, {})[0][i], (p.high[i] + p.low[i] + p.close[i]) / 3);
  EXPECT_DOUBLE_EQ(Compute(Get(42), p, {})[0][i], (p.high[i] + p.low[i] + 2 * p.close[i]) / 4);
  // A parabolic SAR below the lows while the prices rise, above while they fall.
  const Line sar = Compute(Get(17), p, {})[0];
  // The last records rise to a close of 25, while record 14 lies in the fall from 23.6 to 20.1, so
  // the two checks see the stop on either side.
  EXPECT_LT(sar[kRecords - 1], p.low[kRecords - 1]);
  EXPECT_GT(sar[14], p.high[14]);
}

}  // namespace
}  // namespace stockchart::ind
