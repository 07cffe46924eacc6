// TextSet: the texts a collection has seen, for a set that grows all day and
// is emptied whole (the execution ids an account applied, the identities of
// the recorded order events). A flat table of the texts' hashes (open
// addressing, at most half full) tells a new text from a held one with one
// probe in the common case, where a node per text costs a cache miss per
// step; the texts are kept in the order they came. Not thread-safe: the
// owner's lock or thread guards it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TextSet {
 public:
  // True when the text was new (it is held now), false when it was held.
  bool Insert(std::string text);
  void Clear();
  size_t Size() const { return m_texts.size(); }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t number = 0;  // 1 + the text's place in m_texts; 0: empty
  };
  // Doubles the table (64 slots at first), moving the slots by their hashes.
  void Grow();

  std::vector<Slot> m_slots;  // a power of two, or none
  std::vector<std::string> m_texts;
};
