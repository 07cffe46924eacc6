// ZORFieldMap: the fid -> ZORField table of a message, in order of insertion
// (replacing a value keeps its place). The fids are one flat, ordered array
// beside one of their fields' addresses, searched sixteen fids at a time, and
// through a hash index once a message holds more fields than a search pays
// for. The fields themselves sit in blocks that never move, so a field's
// address holds until it is removed. Fields freed by RemoveKey and RemoveAll
// are kept for reuse, so refilling a map allocates nothing. No lock; nothing
// may be removed while the fields are walked.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZORField.h"

class ZORFieldMap {
 public:
  using POSITION = const void*;

  ZORFieldMap() noexcept {}
  ZORFieldMap(const ZORFieldMap& other);
  ZORFieldMap& operator=(const ZORFieldMap& other);
  ~ZORFieldMap();

  int32_t GetCount() const { return static_cast<int32_t>(m_count); }
  bool IsEmpty() const { return m_count == 0; }

  // Creates the entry when absent, then sets value and type.
  void SetAt(int32_t fid, const std::string& value) { Take(fid, false).SetValue(value); }
  void SetAt(int32_t fid, const char* value) { Take(fid, false).SetValue(value); }
  void SetAt(int32_t fid, std::string_view value) { Take(fid, false).SetValue(value); }
  void SetAt(int32_t fid, int32_t value) { Take(fid, false).SetValue(value); }
  void SetAt(int32_t fid, const double& value) { Take(fid, false).SetValue(value); }
  void SetAt(int32_t fid, const ZORField& value) { Take(fid, false).SetValue(value); }
  // SetAt for a text of a parser's line copy (ZORField::SetCopiedValue).
  void SetCopiedAt(int32_t fid, std::string_view value) { Take(fid, false).SetCopiedValue(value); }
  // The field under fid, created unset when absent.
  ZORField& Slot(int32_t fid) { return Take(fid, true); }

  bool Lookup(int32_t fid, ZORField*& field) const {
    const int64_t at = Find(fid);
    if (at < 0) return false;
    field = m_fields[at];
    return true;
  }
  bool RemoveKey(int32_t fid);
  void RemoveAll();

  // A position is the place of a field + 1.
  POSITION GetStartPosition() const { return m_count ? Position(0) : nullptr; }
  // Hands out the entry at pos and moves pos on; null after the last one.
  // Inline: the encoders walk every field with it.
  void GetNextAssoc(POSITION& pos, int32_t& fid, ZORField*& field) const {
    if (!pos) return;
    const uint32_t at = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pos) - 1);
    fid = m_fids[at];
    field = m_fields[at];
    pos = at + 1 < m_count ? Position(at + 1) : nullptr;
  }

 private:
  // Up to this many fields a search beats a hash index.
  static constexpr uint32_t kSearched = 32;
  // Block k holds kFirstBlock << 2k fields: a few blocks serve any message,
  // and 14 hold more than a process's memory could.
  static constexpr uint32_t kFirstBlock = 16;
  static constexpr int kBlocks = 14;

  struct Cell {
    int32_t fid;
    uint32_t at;  // place + 1; 0: an empty cell
  };

  // Slot; a kept field it reuses is reset only when asked, as every SetValue
  // sets the whole value anyway. Inline: the parsers store every value
  // through it.
  ZORField& Take(int32_t fid, bool reset) {
    const int64_t at = Find(fid);
    if (at >= 0) return *m_fields[at];
    if (m_spare > 0 && m_count < kSearched) {  // the common case: a field kept from before
      m_fids[m_count] = fid;
      m_seen |= SeenBit(fid);
      --m_spare;
      ZORField& field = *m_fields[m_count++];
      if (reset) field.Reset();
      return field;
    }
    return Append(fid);
  }

  static POSITION Position(uint32_t at) { return reinterpret_cast<POSITION>(uintptr_t{at} + 1); }

  // One of 64 bits for a fid, spread as CellOf spreads them.
  static uint64_t SeenBit(int32_t fid) { return uint64_t{1} << ((static_cast<uint32_t>(fid) * 0x9E3779B1u) >> 26); }

  // The place of fid, or -1.
  int64_t Find(int32_t fid) const {
    // Most fids a parser stores are new: their bit is not set, and no
    // search is needed.
    if (!(m_seen & SeenBit(fid))) return -1;
    if (m_count > kSearched) return FindIndexed(fid);
    const int32_t* fids = m_fids;
    const uint32_t n = m_count;
#if defined(__SSE2__)
    // Sixteen fids a step, one branch each; the arrays hold a multiple of
    // sixteen, so a search may read past the count to the end of its step.
    const __m128i key = _mm_set1_epi32(fid);
    for (uint32_t i = 0; i < n; i += 16) {
      const auto* p = reinterpret_cast<const __m128i*>(fids + i);
      const __m128i low = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(p), key),
                                          _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), key));
      const __m128i high = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(p + 2), key),
                                           _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), key));
      unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
      if (n - i < 16) hits &= (1u << (n - i)) - 1;
      if (hits) return i + static_cast<uint32_t>(__builtin_ctz(hits));
    }
#else
    for (uint32_t i = 0; i < n; ++i)
      if (fids[i] == fid) return i;
#endif
    return -1;
  }
  int64_t FindIndexed(int32_t fid) const;
  // Fibonacci hashing: neighbouring fids, the common case, spread apart.
  uint32_t CellOf(int32_t fid) const { return (static_cast<uint32_t>(fid) * 0x9E3779B1u) >> m_shift; }
  void IndexAt(uint32_t at);
  void BuildIndex();
  void DropIndex();

  ZORField& Append(int32_t fid);
  ZORField* NewField();

  // One allocation holds both arrays, the fids first.
  int32_t* m_fids = nullptr;      // m_count in use
  ZORField** m_fields = nullptr;  // m_count in use, then m_spare kept for reuse (no group among them)
  uint32_t m_capacity = 0;        // of both, a multiple of sixteen
  uint32_t m_count = 0;
  uint32_t m_spare = 0;
  uint64_t m_seen = 0;            // the SeenBit of every fid added since RemoveAll
  // The index, in use while there are more than kSearched fields (at most
  // half its cells full); kept, empty, for the next time.
  Cell* m_cells = nullptr;
  uint32_t m_mask = 0;
  uint32_t m_shift = 32;
  // The first allocation holds the first arrays (kFirstBlock places) and
  // block 0, whose fields are made as they are handed out, so a small
  // message costs one allocation and makes only the fields it holds.
  void* m_first = nullptr;
  ZORField* m_blocks[kBlocks] = {};
  int m_block = 0;                // the block fields are handed out from
  uint32_t m_handed = 0;          // fields of it handed out
};
