/*
 * Keeps one sorted vector of dates and translates between a date, a record index and a fractional
 * position. Find, PlaceOf and PositionOf search by bisection, so their answers hold only while the
 * dates ascend. Insert does not look at the order: an index from PlaceOf keeps it, another may
 * break it. PositionOf and DateAt extrapolate with the same EndSpacing, which keeps them inverse
 * to each other past both ends.
 */
#include "record_axis.h"

#include <algorithm>
#include <cmath>

namespace stockchart {

namespace {
// Dates count in days, so this is about 1.16e-6.
constexpr double kTenthOfASecond = 0.1 / 86400.0;

// The spacing to extrapolate with at one end: the mean of up to the last ten
// gaps there, one day when there is no gap.
double EndSpacing(const std::vector<double>& d, bool atEnd) {
  const size_t n = d.size();
  if (n < 2) return 1.0;
  const size_t gaps = std::min<size_t>(10, n - 1);
  const double span = atEnd ? d[n - 1] - d[n - 1 - gaps] : d[gaps] - d[0];
  return span > 0 ? span / static_cast<double>(gaps) : 1.0;
}
}  // namespace

bool SameDate(double a, double b) { return std::fabs(a - b) < kTenthOfASecond; }

std::optional<size_t> RecordAxis::Find(double date) const {
  // Searching from a tolerance below the date also finds a stored date slightly earlier than the
  // one asked for.
  auto it = std::lower_bound(m_dates.begin(), m_dates.end(), date - kTenthOfASecond);
  if (it != m_dates.end() && SameDate(*it, date)) return static_cast<size_t>(it - m_dates.begin());
  return std::nullopt;
}

size_t RecordAxis::PlaceOf(double date) const {
  return static_cast<size_t>(std::upper_bound(m_dates.begin(), m_dates.end(), date) - m_dates.begin());
}

void RecordAxis::Insert(size_t at, double date) {
  m_dates.insert(m_dates.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_dates.size())), date);
}

double RecordAxis::PositionOf(double date) const {
  const size_t n = m_dates.size();
  if (n == 0) return 0;
  if (date <= m_dates.front()) return (date - m_dates.front()) / EndSpacing(m_dates, false);
  // With dates 10, 11 and 13 the end spacing is 3 / 2 = 1.5, so date 16 lies at 2 + 3 / 1.5 = 4.
  if (date >= m_dates.back()) return static_cast<double>(n - 1) + (date - m_dates.back()) / EndSpacing(m_dates, true);
  const size_t hi = static_cast<size_t>(std::lower_bound(m_dates.begin(), m_dates.end(), date) - m_dates.begin());
  // The date is later than the front here, so hi is at least 1.
  const size_t lo = hi - 1;
  const double gap = m_dates[hi] - m_dates[lo];
  return static_cast<double>(lo) + (gap > 0 ? (date - m_dates[lo]) / gap : 0.0);
}

double RecordAxis::DateAt(double position) const {
  const size_t n = m_dates.size();
  if (n == 0) return 0;
  if (position <= 0) return m_dates.front() + position * EndSpacing(m_dates, false);
  const double last = static_cast<double>(n - 1);
  if (position >= last) return m_dates.back() + (position - last) * EndSpacing(m_dates, true);
  const size_t lo = static_cast<size_t>(std::floor(position));
  return m_dates[lo] + (position - static_cast<double>(lo)) * (m_dates[lo + 1] - m_dates[lo]);
}

}  // namespace stockchart
