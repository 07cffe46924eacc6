#include "ZORFieldMap.h"

#include <algorithm>
#include <cstring>
#include <new>

ZORFieldMap::ZORFieldMap(const ZORFieldMap& other) : ZORFieldMap() { *this = other; }

ZORFieldMap& ZORFieldMap::operator=(const ZORFieldMap& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (uint32_t i = 0; i < other.m_count; ++i) Slot(other.m_fids[i]) = *other.m_fields[i];
  return *this;
}

namespace {
constexpr size_t kFirstArrays = (sizeof(int32_t) + sizeof(ZORField*)) * 16;
}

ZORFieldMap::~ZORFieldMap() {
  for (int k = 1; k <= m_block; ++k) delete[] m_blocks[k];
  if (m_first) {
    // Block 0's fields are made as they are handed out.
    const uint32_t made = m_block == 0 ? m_handed : kFirstBlock;
    for (uint32_t i = 0; i < made; ++i) m_blocks[0][i].~ZORField();
    if (m_fids != m_first) ::operator delete(m_fids);
    ::operator delete(m_first);
  }
  delete[] m_cells;
}

int64_t ZORFieldMap::FindIndexed(int32_t fid) const {
  for (uint32_t c = CellOf(fid); m_cells[c].at; c = (c + 1) & m_mask)
    if (m_cells[c].fid == fid) return m_cells[c].at - 1;
  return -1;
}

void ZORFieldMap::IndexAt(uint32_t at) {
  uint32_t c = CellOf(m_fids[at]);
  while (m_cells[c].at) c = (c + 1) & m_mask;
  m_cells[c] = Cell{m_fids[at], at + 1};
}

void ZORFieldMap::BuildIndex() {
  uint32_t cells = 4 * kSearched;
  while (cells < 2 * (m_count + 1)) cells *= 2;
  if (m_cells && cells == m_mask + 1) {
    std::memset(static_cast<void*>(m_cells), 0, sizeof(Cell) * cells);
  } else {
    delete[] m_cells;
    m_cells = new Cell[cells]();
    m_mask = cells - 1;
    m_shift = 32 - static_cast<uint32_t>(__builtin_ctz(cells));
  }
  for (uint32_t i = 0; i < m_count; ++i) IndexAt(i);
}

void ZORFieldMap::DropIndex() {
  if (m_cells) std::memset(static_cast<void*>(m_cells), 0, sizeof(Cell) * (m_mask + 1));
}

ZORField* ZORFieldMap::NewField() {
  if (m_handed == kFirstBlock << (2 * m_block)) {
    if (m_block + 1 == kBlocks) throw std::bad_alloc();
    m_blocks[m_block + 1] = new ZORField[kFirstBlock << (2 * (m_block + 1))];
    ++m_block;
    m_handed = 0;
  }
  if (m_block == 0) return new (m_blocks[0] + m_handed++) ZORField;
  return &m_blocks[m_block][m_handed++];
}

ZORField& ZORFieldMap::Append(int32_t fid) {
  if (!m_first) {
    static_assert(kFirstBlock == 16 && kFirstArrays % 16 == 0);
    m_first = ::operator new(kFirstArrays + sizeof(ZORField) * kFirstBlock);
    m_fids = static_cast<int32_t*>(m_first);
    std::memset(m_fids, 0, sizeof(int32_t) * kFirstBlock);
    m_fields = reinterpret_cast<ZORField**>(m_fids + kFirstBlock);
    m_blocks[0] = reinterpret_cast<ZORField*>(static_cast<char*>(m_first) + kFirstArrays);
    m_capacity = kFirstBlock;
  } else if (m_count == m_capacity) {
    // Room for the count, the spare fields after it and the one added.
    const uint32_t capacity = 2 * m_capacity;
    void* both = ::operator new((sizeof(int32_t) + sizeof(ZORField*)) * capacity);
    auto* fids = static_cast<int32_t*>(both);
    auto* fields = reinterpret_cast<ZORField**>(fids + capacity);
    // The fids past the count are read (and ignored) by a search.
    std::memset(fids, 0, sizeof(int32_t) * capacity);
    std::memcpy(fids, m_fids, sizeof(int32_t) * m_count);
    std::memcpy(fields, m_fields, sizeof(ZORField*) * (m_count + m_spare));
    if (m_fids != m_first) ::operator delete(m_fids);
    m_fids = fids;
    m_fields = fields;
    m_capacity = capacity;
  }
  if (m_spare > 0) {
    --m_spare;
    m_fields[m_count]->Reset();
  } else {
    m_fields[m_count] = NewField();
  }
  m_fids[m_count] = fid;
  m_seen |= SeenBit(fid);
  const uint32_t at = m_count++;
  if (m_count == kSearched + 1 || (m_count > kSearched && 2 * (m_count + 1) > m_mask + 1))
    BuildIndex();
  else if (m_count > kSearched)
    IndexAt(at);
  return *m_fields[at];
}

bool ZORFieldMap::RemoveKey(int32_t fid) {
  const int64_t found = Find(fid);
  if (found < 0) return false;
  const uint32_t at = static_cast<uint32_t>(found);
  // The later fields move up a place and the freed one joins the spare
  // ones at the end; the fields themselves stay where they are.
  ZORField* field = m_fields[at];
  field->Reset();
  std::memmove(m_fids + at, m_fids + at + 1, sizeof(int32_t) * (m_count - at - 1));
  std::memmove(m_fields + at, m_fields + at + 1, sizeof(ZORField*) * (m_count + m_spare - at - 1));
  --m_count;
  m_fields[m_count + m_spare] = field;
  ++m_spare;
  if (m_count > kSearched)
    BuildIndex();
  else if (m_count == kSearched)
    DropIndex();
  return true;
}

void ZORFieldMap::RemoveAll() {
  // Groups go now; the other values stay until their field is reused.
  for (uint32_t i = 0; i < m_count; ++i)
    if (m_fields[i]->GetType() == ZORField::ftGroup) m_fields[i]->Reset();
  // Every field becomes a spare one, in the same order: a refill takes back
  // the same fields, strings with room for the same values.
  if (m_count > kSearched) DropIndex();
  m_spare += m_count;
  m_count = 0;
  m_seen = 0;
}
