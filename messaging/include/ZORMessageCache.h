// ZORMessageCache: a pool of preallocated messages, one static instance per
// module, guarded by its own section. Init runs once; the pool owns its
// messages and deletes them when it goes.
#pragma once
#include <cstdint>
#include <vector>

#include "CSection.h"

class ZORMessage;

class ZORMessageCache {
 public:
  ZORMessageCache() = default;
  ZORMessageCache(const ZORMessageCache&) = delete;
  ZORMessageCache& operator=(const ZORMessageCache&) = delete;
  ~ZORMessageCache();

  // Allocates count empty messages; only while the capacity is -1.
  void Init(int32_t count, int32_t limit);
  void ReportProfiling() {}

  int32_t GetCapacity() const { return m_capacity; }
  int32_t GetLimit() const { return m_limit; }
  int32_t GetLastSlot() const { return m_lastSlot; }

  // The module's pool.
  static ZORMessageCache& GetStaticInstance();

 private:
  CSection m_section;
  int32_t m_capacity = -1;
  int32_t m_lastSlot = -1;
  int32_t m_taken = 0;
  int32_t m_returned = 0;
  int32_t m_limit = 0;
  std::vector<ZORMessage*> m_messages;
};
