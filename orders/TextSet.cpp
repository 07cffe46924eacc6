/*
 * Keeps texts in one buffer and finds them through a linear-probing hash table, where Insert grows
 * the table before it probes.
 */
#include "TextSet.h"

#include <algorithm>
#include <functional>

namespace {
// 32 bits of the text's hash, both halves mixed in.
uint32_t HashOf(std::string_view text) {
  const uint64_t hash = std::hash<std::string_view>{}(text);
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}
}  // namespace

bool TextSet::Insert(std::string_view text) {
  // The text is counted before it is known to be new. At 32 texts in 64 slots, 33 * 2 exceeds 64
  // and the table doubles; the free slots this keeps are what end the loop below.
  if ((m_ends.size() + 1) * 2 > m_slots.size()) Grow();
  const uint32_t hash = HashOf(text);
  const size_t mask = m_slots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = m_slots[at];
    if (slot.number == 0) {
      m_chars.append(text);
      m_ends.push_back(m_chars.size());
      slot = Slot{hash, static_cast<uint32_t>(m_ends.size())};
      return true;
    }
    if (slot.hash == hash && Text(slot.number) == text) return false;
  }
}

void TextSet::Clear() {
  m_slots.clear();
  m_chars.clear();
  m_ends.clear();
}

std::string_view TextSet::Text(uint32_t number) const {
  // Numbers start at 1, so text 3 begins where text 2 ends, at m_ends[1].
  const size_t begin = number > 1 ? m_ends[number - 2] : 0;
  return std::string_view(m_chars).substr(begin, m_ends[number - 1] - begin);
}

void TextSet::Grow() {
  std::vector<Slot> slots(std::max<size_t>(64, m_slots.size() * 2));
  const size_t mask = slots.size() - 1;
  for (const Slot& slot : m_slots) {
    if (slot.number == 0) continue;
    size_t at = slot.hash & mask;
    while (slots[at].number != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  m_slots.swap(slots);
}
