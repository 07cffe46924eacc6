// Bars as the chart's data layer yields them, for its tests: compared field
// by field (the Julian date to a tenth of a millisecond, prices exactly).
#pragma once
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "CChartData.h"
#include "CChartDataIterator.h"

namespace zortest {

struct ChartBar {
  double date, open, high, low, close;
  int64_t volume;
  bool operator==(const ChartBar& o) const {
    return std::abs(date - o.date) < 1e-7 && open == o.open && high == o.high && low == o.low && close == o.close &&
           volume == o.volume;
  }
};

inline std::ostream& operator<<(std::ostream& out, const ChartBar& b) {
  return out << "{jd " << std::fixed << b.date << " o " << b.open << " h " << b.high << " l " << b.low << " c "
             << b.close << " v " << b.volume << "}";
}

// Every bar of the data object's iterator, from a fresh start.
inline std::vector<ChartBar> WalkBars(CChartData& data) {
  std::vector<ChartBar> bars;
  CChartDataIterator* it = data.GetIterator();
  while (it->HasNext()) {
    ChartBar b{};
    LONG volume = 0;
    CChartJulianDate date;
    it->Next(&b.open, &b.high, &b.close, &b.low, &volume, &date);  // close third, low fourth
    b.volume = volume;
    b.date = date.GetValue();
    bars.push_back(b);
  }
  return bars;
}

}  // namespace zortest
