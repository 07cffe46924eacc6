/*
 * Moves and resizes a pair of record numbers that bounds the view. The class does not store how
 * many records exist, so callers pass the count that fits the call: the current one to the puts,
 * ScrollRight and ZoomOut, the one before the insert to Inserted. An m_last of 0 marks an empty
 * range, which scrolling and zooming leave alone and the next insert of records fills.
 */
#include "visible_range.h"

#include <algorithm>

namespace stockchart {

namespace {
LONG Clamp(LONG v, LONG lo, LONG hi) { return std::max(lo, std::min(v, hi)); }
// Capped before the cast, so a huge count does not turn negative.
LONG Records(size_t n) { return static_cast<LONG>(std::min<size_t>(n, 0x7FFFFFFF)); }
}  // namespace

void VisibleRange::PutFirst(LONG first, size_t records) {
  const LONG n = Records(records);
  if (n == 0) return Cleared();
  // One less than the number of records in view, taken before m_first changes. An empty range
  // counts as the full width.
  const LONG width = m_last > 0 ? m_last - m_first : n - 1;
  m_first = Clamp(first, 1, n);
  if (m_last < m_first) m_last = std::min(n, m_first + width);
}

void VisibleRange::PutLast(LONG last, size_t records) {
  const LONG n = Records(records);
  if (n == 0) return Cleared();
  const LONG width = m_last > 0 ? m_last - m_first : n - 1;
  m_last = Clamp(last, 1, n);
  if (m_first < 1 || m_first > m_last) m_first = std::max<LONG>(1, m_last - width);
}

void VisibleRange::Inserted(size_t at, size_t count, size_t recordsBefore) {
  const LONG added = Records(count);
  const LONG before = Records(recordsBefore);
  if (added == 0) return;
  if (before == 0 || m_last == 0) {
    m_first = 1, m_last = before + added;
    return;
  }
  const LONG place = Records(at) + 1;  // the number of the first record added
  const bool all = m_first == 1 && m_last == before;
  const bool atNewest = m_last == before;
  if (place <= m_first) {
    m_first += added, m_last += added;  // before the view: the same records stay
    // When everything was in view the new records at the front join it: 1 to 150 with 30 added
    // becomes 1 to 180.
    if (all) m_first = 1;
  } else if (place <= m_last) {
    m_last += added;  // inside the view: it widens over them
  } else if (all) {
    m_last += added;
  } else if (atNewest) {
    m_first += added, m_last += added;
  }
}

bool VisibleRange::ScrollLeft(LONG n) {
  if (m_last == 0 || n <= 0) return false;
  const LONG step = std::min(n, m_first - 1);
  m_first -= step, m_last -= step;
  return step > 0;
}

bool VisibleRange::ScrollRight(LONG n, size_t records) {
  if (m_last == 0 || n <= 0) return false;
  const LONG step = std::min(n, Records(records) - m_last);
  m_first += step, m_last += step;
  return step > 0;
}

bool VisibleRange::ZoomIn(LONG n) {
  if (m_last == 0 || n <= 0) return false;
  // The inner max keeps a view of one record as it is. For 85 to 100 and n = 100 the result is
  // min(185, 99) = 99.
  const LONG first = std::min(m_first + n, std::max(m_first, m_last - 1));
  const bool moved = first != m_first;
  m_first = first;
  return moved;
}

bool VisibleRange::ZoomOut(LONG n, size_t records) {
  if (m_last == 0 || n <= 0) return false;
  const LONG before = Count();
  LONG first = m_first - n;
  if (first < 1) {
    // What does not fit on the left is added on the right: 3 to 10 with n = 5 gives first = -2, so
    // the last becomes 13 and the view 1 to 13.
    m_last = std::min(Records(records), m_last + (1 - first));
    first = 1;
  }
  m_first = first;
  return Count() != before;
}

}  // namespace stockchart
