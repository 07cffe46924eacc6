// TextWriter: the encoders' output, written through a raw pointer into a
// string the caller owns. Room is made ahead of the writes, seldom (the string
// keeps its storage from one text to the next, so a reused string allocates
// nothing), and the string's length is set once, when the writer ends. Used by
// one thread; nothing else touches the string while the writer lives.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "number_text.h"

namespace zormsg {

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : m_out(out) {
    // Only the part beyond the last text is cleared; most texts fit at once.
    m_out.resize(std::max(m_out.size(), kStart));
    m_begin = m_p = m_out.data();
    m_end = m_begin + m_out.size();
  }
  ~TextWriter() { m_out.resize(Size()); }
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
    // Most values are short: two overlapping fixed-size copies each, no call.
    const char* s = text.data();
    if (n >= 8 && n <= 16) {
      std::memcpy(m_p, s, 8);
      std::memcpy(m_p + n - 8, s + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(m_p, s, 4);
      std::memcpy(m_p + n - 4, s + n - 4, 4);
    } else if (n < 4) {
      for (size_t i = 0; i < n; ++i) m_p[i] = s[i];
    } else {
      std::memcpy(m_p, s, n);
    }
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
  void PutDouble(double value) {
    Room(kDoubleTextMax);
    m_p += FormatDouble(m_p, value);
  }

  size_t Size() const { return static_cast<size_t>(m_p - m_begin); }
  // The text written since mark (an earlier Size()).
  std::string_view Since(size_t mark) const { return std::string_view(m_begin + mark, Size() - mark); }
  // Drops what was written since mark.
  void Cut(size_t mark) { m_p = m_begin + mark; }

 private:
  static constexpr size_t kStart = 512;

  void Grow(size_t n) {
    const size_t used = Size();
    m_out.resize(std::max(used + n, 2 * m_out.size()));
    m_begin = m_out.data();
    m_p = m_begin + used;
    m_end = m_begin + m_out.size();
  }

  std::string& m_out;
  char* m_begin;
  char* m_p;
  char* m_end;
};

}  // namespace zormsg
