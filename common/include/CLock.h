// CLock: a scoped, counting lock on a CSection, for one scope on one thread.
// Leaving the scope releases the section as often as this object locked it.
#pragma once
#include <cstdint>

#include "CSection.h"

class CLock {
 public:
  CLock(CSection& section, BOOL lockNow) : m_section(section) {
    if (lockNow) Lock();
  }
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;
  ~CLock() {
    while (m_count >= 1) Unlock();
  }

  BOOL Lock() {
    ++m_count;
    return m_section.Lock();
  }
  // Releasing a section this object does not hold would corrupt it: refused.
  BOOL Unlock() {
    if (m_count < 1) return FALSE;
    --m_count;
    return m_section.Unlock();
  }

  int32_t GetLockCount() const { return m_count; }

 private:
  CSection& m_section;
  int32_t m_count = 0;
};
