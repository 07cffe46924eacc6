// CSection: a critical section. Re-entrant for the owning thread; any thread
// may lock it. Not copyable; the owner keeps it alive while anyone locks it.
#pragma once
#include <mutex>

#include "win/wintypes.h"

class CSection {
 public:
  CSection() = default;
  CSection(const CSection&) = delete;
  CSection& operator=(const CSection&) = delete;

  BOOL Lock() {
    m_section.lock();
    return TRUE;
  }
  BOOL Unlock() {
    m_section.unlock();
    return TRUE;
  }

 private:
  std::recursive_mutex m_section;
};
