// The record axis every series of a chart shares: one date per record, in
// date order (ticks may share a date). Record numbers outside this class
// count from 1; positions here from 0. A plain value; the control's thread.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace stockchart {

// The value of a record that has none (also what a caller passes for a gap).
constexpr double kEmpty = -987654321.0;
inline bool IsEmpty(double v) { return v == kEmpty; }

// Dates within a tenth of a second are the same record's.
bool SameDate(double a, double b);

class RecordAxis {
 public:
  size_t Count() const { return m_dates.size(); }
  bool Empty() const { return m_dates.empty(); }
  double Date(size_t at) const { return m_dates[at]; }
  const std::vector<double>& Dates() const { return m_dates; }

  // The first record of that date.
  std::optional<size_t> Find(double date) const;
  // Where a new record of that date goes: after every record not later.
  size_t PlaceOf(double date) const;
  void Insert(size_t at, double date);
  void Clear() { m_dates.clear(); }

  // The fractional position of a date: a record's own position, between two
  // records in proportion, and past either end by the mean spacing of the
  // nearest records. 0 for an empty axis.
  double PositionOf(double date) const;
  // The date at a fractional position, the inverse of PositionOf.
  double DateAt(double position) const;

 private:
  std::vector<double> m_dates;
};

}  // namespace stockchart
