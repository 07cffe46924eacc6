#include "ZORMessageCache.h"

#include <algorithm>

#include "CLock.h"
#include "ZORMessage.h"

ZORMessageCache::~ZORMessageCache() {
  CLock lock(m_section, TRUE);
  for (ZORMessage* m : m_messages) delete m;
  m_messages.clear();
}

void ZORMessageCache::Init(int32_t count, int32_t limit) {
  CLock lock(m_section, TRUE);
  if (m_capacity != -1 || count < 0) return;
  m_limit = std::min(limit, count);
  m_capacity = count;
  m_lastSlot = count - 1;
  m_taken = 0;
  m_returned = 0;
  m_messages.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) m_messages.push_back(new ZORMessage);
}

ZORMessageCache& ZORMessageCache::GetStaticInstance() {
  static ZORMessageCache cache;
  return cache;
}
