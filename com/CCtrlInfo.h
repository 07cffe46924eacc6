// CCtrlInfo: the books of one control kind: the permission server's limit
// (-1 = none) and the number of instances counted now. Plain 32-bit values,
// read and written without a lock, as the session manager keeps them.
#pragma once
#include <atomic>

#include "win/wintypes.h"

class CCtrlInfo {
 public:
  void SetMax(LONG max) { m_max = max; }
  LONG GetMax() const { return m_max; }
  LONG GetCurrent() const { return m_current; }
  bool CanIncrement() const { return m_max == -1 || m_current < m_max; }
  bool Increment() {
    if (!CanIncrement()) return false;
    ++m_current;
    return true;
  }
  bool Decrement() {
    if (m_current < 1) return false;
    --m_current;
    return true;
  }
  // Negative when the limit was lowered below the count.
  LONG GetRemaining() const { return m_max == -1 ? -1 : m_max - m_current; }

 private:
  std::atomic<LONG> m_max{0};
  std::atomic<LONG> m_current{0};
};
