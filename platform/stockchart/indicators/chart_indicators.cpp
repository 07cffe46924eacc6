/*
 * Turns a chart's price series into the lines the indicators read, and keeps each indicator
 * series' computed lines by series name. A request first compares the model's version with the
 * cached one, then looks up the name, and computes on a miss.
 */
#include "chart_indicators.h"

namespace stockchart {

namespace {
ind::Line LineOf(const Series* s, size_t records) {
  ind::Line out(records, ind::kNone);
  if (!s) return out;
  for (size_t i = 0; i < records && i < s->values.size(); ++i)
    if (!IsEmpty(s->values[i])) out[i] = s->values[i];
  return out;
}
}  // namespace

ind::Prices PricesOf(const ChartModel& model) {
  const size_t n = model.RecordCount();
  return {LineOf(model.PriceSeries("open"), n), LineOf(model.PriceSeries("high"), n),
          LineOf(model.PriceSeries("low"), n), LineOf(model.PriceSeries("close"), n),
          LineOf(model.PriceSeries("volume"), n)};
}

const std::vector<ind::Line>& IndicatorCache::Lines(const ChartModel& model, const Series& series) {
  if (m_version != model.Version()) {
    // This ends the life of every reference handed out before, so a caller must not hold one
    // across a change of the model.
    m_lines.clear();
    m_version = model.Version();
  }
  auto it = m_lines.find(series.name);
  if (it != m_lines.end()) return it->second;
  std::vector<ind::Line> lines;
  if (const ind::Indicator* indicator = series.type == kIndicatorSeries ? ind::Find(series.indicator) : nullptr)
    lines = ind::Compute(*indicator, PricesOf(model), series.params);
  // An empty result is stored as well, so a series without a catalogue entry is not looked up
  // again at this version.
  return m_lines.emplace(series.name, std::move(lines)).first->second;
}

}  // namespace stockchart
