#include "ZORFieldMap.h"

#include <algorithm>

struct ZORFieldMap::Block {
  Block* next = nullptr;
  Entry entries[kBlockSize];
};

ZORFieldMap::ZORFieldMap() noexcept { std::fill(std::begin(m_buckets), std::end(m_buckets), nullptr); }

ZORFieldMap::ZORFieldMap(const ZORFieldMap& other) : ZORFieldMap() { *this = other; }

ZORFieldMap& ZORFieldMap::operator=(const ZORFieldMap& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (const Entry* e = other.m_head; e; e = e->next) Slot(e->fid) = e->value;
  return *this;
}

ZORFieldMap::~ZORFieldMap() {
  while (m_blocks) {
    Block* next = m_blocks->next;
    delete m_blocks;
    m_blocks = next;
  }
}

ZORFieldMap::Entry* ZORFieldMap::Find(int32_t fid, uint32_t bucket) const {
  for (Entry* e = m_buckets[bucket]; e; e = e->hashNext)
    if (e->fid == fid) return e;
  return nullptr;
}

ZORFieldMap::Entry* ZORFieldMap::NewEntry() {
  if (!m_free) {
    Block* block = new Block;
    block->next = m_blocks;
    m_blocks = block;
    for (Entry& e : block->entries) {
      e.hashNext = m_free;
      m_free = &e;
    }
  }
  Entry* e = m_free;
  m_free = e->hashNext;
  return e;
}

ZORField& ZORFieldMap::Slot(int32_t fid) {
  uint32_t bucket = Bucket(fid);
  if (Entry* found = Find(fid, bucket)) return found->value;
  Entry* e = NewEntry();
  e->fid = fid;
  e->hashNext = m_buckets[bucket];
  m_buckets[bucket] = e;
  e->prev = m_tail;
  e->next = nullptr;
  (m_tail ? m_tail->next : m_head) = e;
  m_tail = e;
  ++m_count;
  return e->value;
}

bool ZORFieldMap::Lookup(int32_t fid, ZORField*& field) const {
  Entry* e = Find(fid, Bucket(fid));
  if (!e) return false;
  field = &e->value;
  return true;
}

bool ZORFieldMap::RemoveKey(int32_t fid) {
  Entry** link = &m_buckets[Bucket(fid)];
  while (*link && (*link)->fid != fid) link = &(*link)->hashNext;
  Entry* e = *link;
  if (!e) return false;
  *link = e->hashNext;
  (e->prev ? e->prev->next : m_head) = e->next;
  (e->next ? e->next->prev : m_tail) = e->prev;
  e->value.Reset();
  e->hashNext = m_free;
  m_free = e;
  --m_count;
  return true;
}

void ZORFieldMap::RemoveAll() {
  // Only the buckets in use are cleared: a message holds far fewer fields
  // than the table has buckets.
  for (Entry* e = m_head; e;) {
    Entry* next = e->next;
    m_buckets[Bucket(e->fid)] = nullptr;
    e->value.Reset();
    e->hashNext = m_free;
    m_free = e;
    e = next;
  }
  m_head = m_tail = nullptr;
  m_count = 0;
}
