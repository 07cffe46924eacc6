// ZORFieldMap: the fid -> ZORField table of a message. A hash table of 47
// buckets over entries allocated ten at a time; iteration follows insertion
// order (replacing a value keeps its place). Entries freed by RemoveAll are
// kept for reuse, so refilling a map allocates nothing. No lock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ZORField.h"

class ZORFieldMap {
 public:
  using POSITION = const void*;
  static constexpr int32_t kHashSize = 47;
  static constexpr int32_t kBlockSize = 10;

  ZORFieldMap() noexcept;
  ZORFieldMap(const ZORFieldMap& other);
  ZORFieldMap& operator=(const ZORFieldMap& other);
  ~ZORFieldMap();

  int32_t GetCount() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }

  // Creates the entry when absent, then sets value and type.
  void SetAt(int32_t fid, const std::string& value) { Slot(fid).SetValue(value); }
  void SetAt(int32_t fid, const char* value) { Slot(fid).SetValue(value); }
  void SetAt(int32_t fid, std::string_view value) { Slot(fid).SetValue(value); }
  void SetAt(int32_t fid, int32_t value) { Slot(fid).SetValue(value); }
  void SetAt(int32_t fid, const double& value) { Slot(fid).SetValue(value); }
  void SetAt(int32_t fid, const ZORField& value) { Slot(fid).SetValue(value); }
  // The field under fid, created unset when absent.
  ZORField& Slot(int32_t fid);

  bool Lookup(int32_t fid, ZORField*& field) const;
  bool RemoveKey(int32_t fid);
  void RemoveAll();

  POSITION GetStartPosition() const { return m_head; }
  // Hands out the entry at pos and moves pos on; null after the last one.
  // Inline: the encoders walk every field with it.
  void GetNextAssoc(POSITION& pos, int32_t& fid, ZORField*& field) const {
    auto* e = const_cast<Entry*>(static_cast<const Entry*>(pos));
    if (!e) return;
    fid = e->fid;
    field = &e->value;
    pos = e->next;
  }

 private:
  struct Entry {
    Entry* hashNext = nullptr;  // bucket chain, or the free list
    Entry* prev = nullptr;      // insertion order
    Entry* next = nullptr;
    int32_t fid = 0;
    ZORField value;
  };
  struct Block;

  Entry* Find(int32_t fid, uint32_t bucket) const;
  Entry* NewEntry();
  static uint32_t Bucket(int32_t fid) { return static_cast<uint32_t>(fid) % kHashSize; }

  Entry* m_buckets[kHashSize];
  Entry* m_head = nullptr;
  Entry* m_tail = nullptr;
  Entry* m_free = nullptr;
  Block* m_blocks = nullptr;
  int32_t m_count = 0;
};
