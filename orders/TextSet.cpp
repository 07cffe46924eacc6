#include "TextSet.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

bool TextSet::Insert(std::string text) {
  if ((m_texts.size() + 1) * 2 > m_slots.size()) Grow();
  const uint64_t hash = std::hash<std::string_view>{}(text);
  const size_t mask = m_slots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = m_slots[at];
    if (slot.number == 0) {
      m_texts.push_back(std::move(text));
      slot = Slot{hash, static_cast<uint32_t>(m_texts.size())};
      return true;
    }
    if (slot.hash == hash && m_texts[slot.number - 1] == text) return false;
  }
}

void TextSet::Clear() {
  m_slots.clear();
  m_texts.clear();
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
