// TextSet: the texts a collection has seen, for a set that grows all day and
// is emptied whole (the execution ids an account applied, the identities of
// the recorded order events). A flat table of 32 bits of each text's hash
// (open addressing, at most half full) tells a new text from a held one with
// one probe in the common case, where a node per text costs a cache miss per
// step; the texts themselves lie one after another in one buffer, in the
// order they came, so holding one costs no allocation of its own. Not
// thread-safe: the owner's lock or thread guards it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextSet {
 public:
  // True when the text was new (it is held now), false when it was held.
  bool Insert(std::string_view text);
  void Clear();
  size_t Size() const { return m_ends.size(); }

 private:
  struct Slot {
    uint32_t hash = 0;    // where the probe starts, and the first test of a match
    uint32_t number = 0;  // 1 + the text's place among the texts; 0: empty
  };
  std::string_view Text(uint32_t number) const;
  // Doubles the table (64 slots at first), moving the slots by their hashes.
  void Grow();

  std::vector<Slot> m_slots;  // a power of two, or none
  std::string m_chars;        // the texts, one after another
  std::vector<size_t> m_ends;  // where each text ends in m_chars
};
