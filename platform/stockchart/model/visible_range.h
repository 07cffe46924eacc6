// The range of records in view, record numbers from 1 (0 and 0 while there
// are none). It is kept inside the records: 1 <= first <= last <= count.
// A plain value; the control's thread.
#pragma once
#include <cstddef>

#include "win/wintypes.h"

namespace stockchart {

class VisibleRange {
 public:
  LONG First() const { return m_first; }
  LONG Last() const { return m_last; }
  LONG Count() const { return m_last > 0 ? m_last - m_first + 1 : 0; }

  // A put is clamped to the records. A first beyond the last moves the last
  // along by the old width (and a last before the first the first), so that
  // a first-then-last pair of puts sets any range.
  void PutFirst(LONG first, size_t records);
  void PutLast(LONG last, size_t records);
  // The same records stay in view when records are inserted before or among
  // them; a range that ends at the newest record follows the newest (all
  // records stay in view when all were).
  void Inserted(size_t at, size_t count, size_t recordsBefore);
  void Cleared() { m_first = m_last = 0; }

  // By n records, within the records; false when nothing moved.
  bool ScrollLeft(LONG n);
  bool ScrollRight(LONG n, size_t records);
  // n records fewer (at least two stay) or more in view; the last stays
  // where it can.
  bool ZoomIn(LONG n);
  bool ZoomOut(LONG n, size_t records);

 private:
  LONG m_first = 0;
  LONG m_last = 0;
};

}  // namespace stockchart
