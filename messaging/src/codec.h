// What the native and the FIX codec share: item scanning, value text, and the
// reading and writing of repeating groups. A dialect says which separator and
// which keys (fids or FIX tags) a text uses.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZORField.h"
#include "fix_tables.h"
#include "number_text.h"
#include "text_writer.h"

class ZORField;
class ZORMessage;
class ZORRepGroup;

namespace zormsg {

constexpr char kSOH = '\x01';

struct Dialect {
  char separator;
  bool fix;
};
inline constexpr Dialect kNative{';', false};
inline constexpr Dialect kFix{kSOH, true};

// Whether a value can travel in the dialect: no separator, line end or NUL.
bool Carries(const Dialect& d, std::string_view value);

// Length of text up to the first "\n", "\r" or NUL.
size_t LineLength(std::string_view text);

// The item at pos (up to the next separator); pos moves past the separator,
// or to the end of line. terminated tells whether a separator ended it.
// Inline: the parsers call it for every item.
inline std::string_view NextItem(std::string_view line, size_t& pos, char separator, bool* terminated = nullptr) {
  const size_t start = pos;
  const size_t end = line.find(separator, start);
  if (terminated) *terminated = end != std::string_view::npos;
  pos = end == std::string_view::npos ? line.size() : end + 1;
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Where the first "=" of an item is, or npos. A plain loop: it is found after
// a few key digits, sooner than a call to the C library would return.
inline size_t EqualsAt(std::string_view item) {
  for (size_t i = 0; i < item.size(); ++i)
    if (item[i] == '=') return i;
  return std::string_view::npos;
}

// Splits "key=value" at its first "=", found at eq; false when the item has
// none. The key is the leading number of the text before the "=" (0 when
// there is none).
inline bool SplitItemAt(std::string_view item, size_t eq, int32_t& key, std::string_view& value) {
  if (eq == std::string_view::npos) return false;
  key = LeadingIntFast(item.substr(0, eq));
  value = item.substr(eq + 1);
  return true;
}
inline bool SplitItem(std::string_view item, int32_t& key, std::string_view& value) {
  return SplitItemAt(item, EqualsAt(item), key, value);
}

// Fields whose values never reach a log.
inline bool IsPasswordFid(int32_t fid) { return fid == 101 || fid == 133; }
inline constexpr std::string_view kRedacted = "***";

// Writes the value as it stands; false when a string holds a character the
// dialect cannot carry (number texts never do). Inline, as PutValue below:
// the encoders call them for every field.
inline bool PutStored(const Dialect& d, const ZORField& field, TextWriter& out) {
  switch (field.GetType()) {
    case ZORField::ftInteger: out.PutInt(field.IntValue()); return true;
    case ZORField::ftDouble: out.PutDouble(field.DoubleValue()); return true;
    case ZORField::ftString: out.Put(field.StringValue()); return Carries(d, field.StringValue());
    default: return true;
  }
}

// PutStored with FIX's write conversions and the month of 2040 from owner.
bool PutFixValue(const ZORMessage& owner, FixConversion conversion, const ZORField& field, TextWriter& out);

// Writes the value text of field in the dialect. Sets empty when nothing was
// written; false when the value holds a character the dialect cannot carry.
inline bool PutValue(const Dialect& d, const ZORMessage& owner, int32_t fid, const ZORField& field, TextWriter& out,
                     bool redact, bool& empty) {
  const size_t start = out.Size();
  bool carried = true;
  if (redact && IsPasswordFid(fid))
    out.Put(kRedacted);
  else if (d.fix) {
    const FixWrite* write = FixWriteFor(fid);
    carried = PutFixValue(owner, write ? write->conversion : FixConversion::kNone, field, out);
  }
  else
    carried = PutStored(d, field, out);
  empty = out.Size() == start;
  return carried;
}

// Writes group gfid of field ("key=N" and the instances); false when a group
// inside it has no definition or a value cannot be carried.
bool WriteGroup(const Dialect& d, const ZORRepGroup& group, int32_t gfid, TextWriter& out, bool redact, int depth = 0);

// Reads count instances of group gfid from rest, the text after the count
// item, into group; returns how many characters of rest the group took.
size_t ReadGroup(const Dialect& d, ZORRepGroup& group, int32_t gfid, int32_t count, std::string_view rest,
                 int depth = 0);

// A private copy of the line of a received text that the parsers read: from
// index `from` up to the first "\n", "\r" or NUL, so the caller's text is
// never touched and may even be a field of the message being filled. In the
// thread's parse buffer when it fits, else on the heap; a NUL follows it,
// and at least kOverRead more characters may be read beyond that (the item
// scan reads 16 at a time, a short value is copied in one move).
class LineCopy {
 public:
  static constexpr size_t kOverRead = 32;
  static_assert(kOverRead >= ZORField::kInline, "a short value is copied whole from the line");
  LineCopy(const char* text, size_t size, size_t from);
  std::string_view Line() const { return std::string_view(m_data, m_size); }

 private:
  std::unique_ptr<char[]> m_heap;
  char* m_data = nullptr;
  size_t m_size = 0;
};

// Where the item at p of a line copy ends: its separator, or the NUL after
// the line. Reads up to LineCopy::kOverRead characters at a time.
inline const char* ItemEnd(const char* p, char separator) {
#if defined(__SSE2__)
  const __m128i sep = _mm_set1_epi8(separator);
  const __m128i nul = _mm_setzero_si128();
  for (;; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int stops = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, sep), _mm_cmpeq_epi8(v, nul)));
    if (stops) return p + __builtin_ctz(static_cast<unsigned>(stops));
  }
#else
  while (*p != separator && *p != '\0') ++p;
  return p;
#endif
}

// NextItem for a line copy: the item at pos, pos moved past its separator or
// to the end of the line.
inline std::string_view NextCopiedItem(std::string_view line, size_t& pos, char separator, bool* terminated) {
  const char* start = line.data() + pos;
  const char* end = ItemEnd(start, separator);
  const size_t at = static_cast<size_t>(end - line.data());
  *terminated = at < line.size();
  pos = *terminated ? at + 1 : line.size();
  return std::string_view(start, static_cast<size_t>(end - start));
}

// The end of the item at p of a line copy (its separator, or the NUL after the
// line), and where its first "=" is (EqualsAt), found in the same sixteen
// characters, where keys and most items end.
inline const char* CopiedItemEnd(const char* p, char separator, size_t& equals) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(separator)), _mm_cmpeq_epi8(v, _mm_setzero_si128()))));
  const unsigned eqs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('='))));
  if (stops) {
    const unsigned length = static_cast<unsigned>(__builtin_ctz(stops));
    const unsigned before = eqs & ((1u << length) - 1);
    equals = before ? static_cast<size_t>(__builtin_ctz(before)) : std::string_view::npos;
    return p + length;
  }
  const char* end = ItemEnd(p + 16, separator);
  equals = eqs ? static_cast<size_t>(__builtin_ctz(eqs)) : EqualsAt(std::string_view(p, static_cast<size_t>(end - p)));
  return end;
#else
  const char* end = ItemEnd(p, separator);
  equals = EqualsAt(std::string_view(p, static_cast<size_t>(end - p)));
  return end;
#endif
}

// The key of an item, its text before the "=" at eq (eq > 0): up to nine
// plain digits read in a loop that knows their count, anything else as
// LeadingInt reads it.
inline int32_t KeyOf(const char* item, size_t eq) {
  if (eq <= 9) {
    uint32_t key = 0;
    size_t i = 0;
    for (; i < eq; ++i) {
      const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(item[i])) - '0';
      if (digit > 9) break;
      key = key * 10 + digit;
    }
    if (i == eq && eq > 0) return static_cast<int32_t>(key);
  }
  return LeadingIntFast(std::string_view(item, eq));
}

// The codecs, writing into out (through the thread's scratch buffer); false
// when the message cannot be written whole (out then holds the native text
// as far as it was written, and no FIX text).
bool EncodeNative(const ZORMessage& m, std::string& out, bool redact);
bool EncodeFix(ZORMessage& m, std::string& out, bool redact);

// Order-type folding of the FIX form (after reading, before writing).
void FoldOrderType(ZORMessage& m);
void UnfoldOrderType(ZORMessage& m);

}  // namespace zormsg
