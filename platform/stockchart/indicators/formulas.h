// The formulas behind the catalogue's indicators, one per indicator, each
// on records that all have a close (the catalogue passes over the others)
// and with its parameters complete. Pure functions.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue.h"

namespace stockchart::ind {

using Params = std::vector<double>;

// Parameter i as a period: a whole number from 0 (no values) up.
inline int Period(const Params& a, size_t i) { return static_cast<int>(std::clamp(std::round(a[i]), 0.0, 100000.0)); }

// Drawn over the prices.
std::vector<Line> SimpleMa(const Prices& p, const Params& a);
std::vector<Line> ExponentialMa(const Prices& p, const Params& a);
std::vector<Line> TimeSeriesAverage(const Prices& p, const Params& a);
std::vector<Line> TriangularMa(const Prices& p, const Params& a);
std::vector<Line> AdaptiveMa(const Prices& p, const Params& a);
std::vector<Line> VidyaMa(const Prices& p, const Params& a);
std::vector<Line> WeightedMa(const Prices& p, const Params& a);
std::vector<Line> WilderSmoothing(const Prices& p, const Params& a);
std::vector<Line> ParabolicSar(const Prices& p, const Params& a);
std::vector<Line> BollingerBands(const Prices& p, const Params& a);
std::vector<Line> MaEnvelope(const Prices& p, const Params& a);
std::vector<Line> PriceChannel(const Prices& p, const Params& a);
std::vector<Line> KeltnerChannel(const Prices& p, const Params& a);
std::vector<Line> MedianPrice(const Prices& p, const Params& a);
std::vector<Line> TypicalPrice(const Prices& p, const Params& a);
std::vector<Line> WeightedClose(const Prices& p, const Params& a);
std::vector<Line> DoubleEma(const Prices& p, const Params& a);
std::vector<Line> TripleEma(const Prices& p, const Params& a);
std::vector<Line> VolumeWeightedMa(const Prices& p, const Params& a);

// In panels of their own.
std::vector<Line> Rsi(const Prices& p, const Params& a);
std::vector<Line> Macd(const Prices& p, const Params& a);
std::vector<Line> Stochastic(const Prices& p, const Params& a);
std::vector<Line> VolumeMa(const Prices& p, const Params& a);
std::vector<Line> Momentum(const Prices& p, const Params& a);
std::vector<Line> RateOfChange(const Prices& p, const Params& a);
std::vector<Line> WilliamsR(const Prices& p, const Params& a);
std::vector<Line> Cci(const Prices& p, const Params& a);
std::vector<Line> OnBalanceVolume(const Prices& p, const Params& a);
std::vector<Line> AverageTrueRange(const Prices& p, const Params& a);

// The true range of each record (the first: its high less its low).
Line TrueRange(const Prices& p);

}  // namespace stockchart::ind
