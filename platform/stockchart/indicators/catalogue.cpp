/*
 * Holds the table of indicators and runs one of them over a chart's records. A caller takes an
 * entry from Find or Catalogue and passes it to Compute with the prices and whatever parameters it
 * has. Compute completes the parameters, packs the records that have a close into gapless lines,
 * calls the entry's formula on those and spreads the results back to the original record
 * positions. The formulas can therefore index their windows without testing for gaps, and the
 * caller gets lines as long as its close line.
 */
#include "catalogue.h"

#include "formulas.h"

namespace stockchart::ind {

// The numbers of the indicators drawn over the prices are the ones the
// chart puts into its price panel; the others get panels of their own.
const std::vector<Indicator>& Catalogue() {
  // Built on the first call and kept for the life of the program, so pointers from Find stay
  // valid. An entry's parameters must stand in the order its formula indexes them, and its line
  // names in the order the formula returns its lines.
  static const std::vector<Indicator> catalogue = {
      {0, "Simple Moving Average", true, {{"Periods", 14}}, {"Average"}, SimpleMa},
      {1, "Exponential Moving Average", true, {{"Periods", 14}}, {"Average"}, ExponentialMa},
      {2, "Time Series Moving Average", true, {{"Periods", 14}}, {"Average"}, TimeSeriesAverage},
      {3, "Triangular Moving Average", true, {{"Periods", 14}}, {"Average"}, TriangularMa},
      {4, "Adaptive Moving Average", true, {{"Periods", 10}, {"Fast", 2}, {"Slow", 30}}, {"Average"}, AdaptiveMa},
      {5, "VIDYA", true, {{"Periods", 14}}, {"Average"}, VidyaMa},
      {6, "Weighted Moving Average", true, {{"Periods", 14}}, {"Average"}, WeightedMa},
      {7, "Welles Wilder Smoothing", true, {{"Periods", 14}}, {"Average"}, WilderSmoothing},
      {8, "Relative Strength Index", false, {{"Periods", 14}}, {"RSI"}, Rsi},
      {9, "MACD", false, {{"Fast", 12}, {"Slow", 26}, {"Signal", 9}}, {"MACD", "Signal", "Histogram"}, Macd},
      {10, "Stochastic Oscillator", false, {{"%K Periods", 14}, {"%K Slowing", 3}, {"%D Periods", 3}},
       {"%K", "%D"}, Stochastic},
      {11, "Volume Moving Average", false, {{"Periods", 14}}, {"Average"}, VolumeMa},
      {12, "Momentum", false, {{"Periods", 14}}, {"Momentum"}, Momentum},
      {13, "Rate of Change", false, {{"Periods", 14}}, {"ROC"}, RateOfChange},
      {14, "Williams %R", false, {{"Periods", 14}}, {"%R"}, WilliamsR},
      {15, "Commodity Channel Index", false, {{"Periods", 20}}, {"CCI"}, Cci},
      {16, "On Balance Volume", false, {}, {"OBV"}, OnBalanceVolume},
      {17, "Parabolic SAR", true, {{"Step", 0.02}, {"Maximum", 0.2}}, {"SAR"}, ParabolicSar},
      {18, "Average True Range", false, {{"Periods", 14}}, {"ATR"}, AverageTrueRange},
      {27, "Bollinger Bands", true, {{"Periods", 20}, {"Deviations", 2}}, {"Middle", "Top", "Bottom"}, BollingerBands},
      {28, "Moving Average Envelope", true, {{"Periods", 20}, {"Percent", 5}}, {"Middle", "Top", "Bottom"},
       MaEnvelope},
      {30, "Price Channel", true, {{"Periods", 20}}, {"Top", "Bottom"}, PriceChannel},
      {35, "Keltner Channel", true, {{"Periods", 20}, {"Multiplier", 2}}, {"Middle", "Top", "Bottom"},
       KeltnerChannel},
      {37, "Median Price", true, {}, {"Median"}, MedianPrice},
      {40, "Typical Price", true, {}, {"Typical"}, TypicalPrice},
      {42, "Weighted Close", true, {}, {"Weighted"}, WeightedClose},
      {43, "Double Exponential Moving Average", true, {{"Periods", 14}}, {"Average"}, DoubleEma},
      {44, "Triple Exponential Moving Average", true, {{"Periods", 14}}, {"Average"}, TripleEma},
      {45, "Volume Weighted Moving Average", true, {{"Periods", 14}}, {"Average"}, VolumeWeightedMa},
  };
  return catalogue;
}

const Indicator* Find(LONG number) {
  // The numbers have gaps, such as from 18 to 27, so a number is searched for and never used as an
  // index.
  for (const Indicator& i : Catalogue())
    if (i.number == number) return &i;
  return nullptr;
}

std::vector<Line> Compute(const Indicator& indicator, const Prices& prices, const std::vector<double>& params) {
  std::vector<double> full;
  // Parameters beyond the entry's own are ignored, and a NaN or infinite one takes its default.
  // For MACD, {5} becomes {5, 26, 9}.
  for (size_t i = 0; i < indicator.parameters.size(); ++i)
    full.push_back(i < params.size() && std::isfinite(params[i]) ? params[i] : indicator.parameters[i].value);
  // The records that have a close, their other values filled in from it.
  const size_t n = prices.close.size();
  std::vector<size_t> kept;
  Prices c;
  // A line shorter than the closes reads as none past its end.
  auto at = [n](const Line& l, size_t i) { return i < l.size() && i < n ? l[i] : kNone; };
  for (size_t i = 0; i < n; ++i) {
    const double close = prices.close[i];
    if (None(close)) continue;
    kept.push_back(i);
    const double open = at(prices.open, i), high = at(prices.high, i), low = at(prices.low, i);
    const double volume = at(prices.volume, i);
    // All five lines grow together, so index k in each of them is record kept[k]. A missing volume
    // becomes 0 and adds nothing to a sum.
    c.close.push_back(close);
    c.open.push_back(None(open) ? close : open);
    c.high.push_back(None(high) ? close : high);
    c.low.push_back(None(low) ? close : low);
    c.volume.push_back(None(volume) ? 0 : volume);
  }
  std::vector<Line> lines = indicator.compute(c, full);
  for (Line& l : lines) {
    Line spread(n, kNone);
    // With closes {10, none, 12}, kept is {0, 2}: the formula's second value lands on record 2 and
    // record 1 stays none.
    for (size_t k = 0; k < kept.size() && k < l.size(); ++k) spread[kept[k]] = l[k];
    l = std::move(spread);
  }
  return lines;
}

}  // namespace stockchart::ind
