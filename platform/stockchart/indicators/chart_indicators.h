// The lines of a chart's indicator series, worked out from the chart's
// price series and kept until the chart's records or series change. The
// control's thread only.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"
#include "chart_model.h"

namespace stockchart {

// The records an indicator reads: the chart symbol's open, high, low, close
// and volume series (NaN where a record has none).
ind::Prices PricesOf(const ChartModel& model);

class IndicatorCache {
 public:
  // One line per line of the indicator, one value per record (NaN: none);
  // empty for a series that is no indicator of the catalogue.
  const std::vector<ind::Line>& Lines(const ChartModel& model, const Series& series);
  void Clear() { m_lines.clear(); }

 private:
  uint64_t m_version = ~uint64_t{0};
  std::map<std::string, std::vector<ind::Line>> m_lines;
};

}  // namespace stockchart
