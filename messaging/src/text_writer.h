// TextWriter: the encoders' output, written through a raw pointer into a
// room string the caller owns (the thread's scratch buffer), from a given
// offset on. The room only grows, seldom: it keeps its length from one text
// to the next, so a text costs neither an allocation nor clearing memory it
// is about to overwrite. The text is Text(); the caller copies it where it
// goes. Used by one thread; nothing else touches the room while the writer
// lives.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "ZORField.h"
#include "number_text.h"

namespace zormsg {

class TextWriter {
 public:
  explicit TextWriter(std::string& room, size_t from = 0) : m_room(room), m_from(from) {
    if (m_room.size() < from + kStart) m_room.resize(from + kStart);
    m_begin = m_room.data();
    m_p = m_begin + from;
    m_end = m_begin + m_room.size();
  }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Makes room for n more characters.
  void Room(size_t n) {
    if (static_cast<size_t>(m_end - m_p) < n) Grow(n);
  }
  void Put(char c) {
    Room(1);
    *m_p++ = c;
  }
  void Put(std::string_view text) {
    const size_t n = text.size();
    Room(std::max<size_t>(n, 16));
    // Most values are short: copied without a call.
    if (n <= 32)
      CopyShort(m_p, text.data(), n);
    else
      std::memcpy(m_p, text.data(), n);
    m_p += n;
  }
  // Put for a text known to hold at most 32 characters.
  void PutShort(std::string_view text) {
    const size_t n = std::min<size_t>(text.size(), 32);
    Room(32);
    CopyShort(m_p, text.data(), n);
    m_p += n;
  }
  void PutInt(int32_t value) {
    Room(11);
    m_p += FormatInt(m_p, value);
  }
  // "key=", with one room check.
  void PutKey(int32_t key) {
    Room(12);
    char* p = m_p;
    p += FormatInt(p, key);
    *p++ = '=';
    m_p = p;
  }
  // A key prepared as text of at most 8 characters, padded to 8: one move.
  template <class Key>
  void PutKey(const Key& key) {
    Room(sizeof key.key);
    std::memcpy(m_p, key.key, sizeof key.key);
    m_p += key.keySize;
  }
  void PutDouble(double value) {
    Room(kDoubleTextMax);
    m_p += FormatDouble(m_p, value);
  }

  // What was written, from the offset on.
  size_t Size() const { return static_cast<size_t>(m_p - m_begin) - m_from; }
  std::string_view Text() const { return Since(0); }
  // The text written since mark (an earlier Size()).
  std::string_view Since(size_t mark) const { return std::string_view(m_begin + m_from + mark, Size() - mark); }
  // Drops what was written since mark.
  void Cut(size_t mark) { m_p = m_begin + m_from + mark; }
  // The room before the offset, for a header written once the text is known.
  char* Front() { return m_begin; }

 private:
  static constexpr size_t kStart = 512;

  void Grow(size_t n) {
    const size_t used = static_cast<size_t>(m_p - m_begin);
    m_room.resize(std::max(used + n, 2 * m_room.size()));
    m_begin = m_room.data();
    m_p = m_begin + used;
    m_end = m_begin + m_room.size();
  }

  std::string& m_room;
  const size_t m_from;
  char* m_begin;
  char* m_p;
  char* m_end;
};

}  // namespace zormsg
