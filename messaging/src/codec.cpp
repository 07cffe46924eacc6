#include "codec.h"

#include <cstring>

#include "ZORMessage.h"
#include "fix_tables.h"
#include "number_text.h"
#include "text_writer.h"

namespace zormsg {
namespace {

// Nested groups cannot arise from the definitions; the limit keeps a future
// definition from recursing without end on hostile input.
constexpr int kMaxDepth = 8;

int32_t KeyOfFid(const Dialect& d, int32_t fid) { return d.fix ? ZORMessage::ConvertToZORFix(fid) : fid; }
int32_t FidOfKey(const Dialect& d, int32_t key) { return d.fix ? ZORMessage::ConvertFromZORFix(0, key) : key; }

void PutKey(TextWriter& out, char separator, int32_t key) {
  out.Put(separator);
  out.PutKey(key);
}

// Head and tail values: the string form, written even when absent or empty.
bool PutBoundValue(const Dialect& d, const ZORMessage& instance, int32_t fid, TextWriter& out, bool redact) {
  ZORField* field;
  if (!instance.Lookup(fid, field) || field->GetType() == ZORField::ftGroup) return true;
  if (redact && IsPasswordFid(fid)) {
    out.Put(kRedacted);
    return true;
  }
  return PutStored(d, *field, out);
}

void StoreMember(const Dialect& d, ZORMessage& instance, int32_t fid, std::string_view value) {
  if (d.fix)
    instance.SetFidZORFixVal(fid, value);
  else
    instance.SetAt(fid, value);
}

bool IsMember(const std::vector<int32_t>& members, int32_t fid) {
  for (int32_t m : members)
    if (m == fid) return true;
  return false;
}

// Stores one item of an instance; a member that is a group reads its own
// instances and moves pos past them.
void StoreItem(const Dialect& d, ZORMessage& instance, const std::vector<int32_t>& members, std::string_view item,
               std::string_view rest, size_t& pos, int depth) {
  int32_t key;
  std::string_view value;
  if (!SplitItem(item, key, value)) return;
  int32_t fid = FidOfKey(d, key);
  if (IsMember(members, fid) && ZORMessage::IsGroupId(fid) && depth < kMaxDepth) {
    int32_t count = LeadingInt(value);
    if (count < 1) return;
    ZORField& nested = instance.Slot(fid);
    nested = ZORField(true);
    pos += ReadGroup(d, *nested.GetRepGroup(), fid, count, rest.substr(pos), depth + 1);
    return;
  }
  StoreMember(d, instance, fid, value);
}

}  // namespace

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;

// The n (1 to 7) characters at p in one word, some of them twice; the rest of
// the word is spaces, which no dialect treats specially.
uint64_t ShortWord(const char* p, size_t n) {
  if (n >= 4) {
    uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | uint64_t{high} << 32;
  }
  auto at = [&](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
  return (kOnes * ' ' & ~uint64_t{0xFFFFFF}) | at(0) | at(n / 2) << 8 | at(n - 1) << 16;
}

// Whether no byte of word is below 14 (NUL, '\n' and '\r' are) or the
// separator; exact, so a word that fails holds such a byte.
bool PlainWord(uint64_t word, char separator) {
  constexpr uint64_t kHighs = kOnes * 0x80;
  const uint64_t other = word ^ (kOnes * static_cast<unsigned char>(separator));  // separators become 0
  return ((((word - kOnes * 14) & ~word) | ((other - kOnes) & ~other)) & kHighs) == 0;
}

}  // namespace

bool Carries(const Dialect& d, std::string_view value) {
  // Eight characters at a time, the last word overlapping the one before it;
  // only a value with a word that is not plain is looked at character by
  // character.
  const size_t n = value.size();
  const char* p = value.data();
  auto word = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, p + at, 8);
    return w;
  };
  bool plain;
  if (n == 0) {
    return true;
  } else if (n < 8) {
    plain = PlainWord(ShortWord(p, n), d.separator);
  } else {
    plain = true;
    for (size_t i = 0; plain && i + 8 < n; i += 8) plain = PlainWord(word(i), d.separator);
    plain = plain && PlainWord(word(n - 8), d.separator);
  }
  if (plain) return true;
  for (char c : value)
    if (c == d.separator || c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

namespace {

// Copies src up to its first line end or NUL (at most n characters) to dst;
// returns how many were copied. Sixteen at a time while they last.
size_t CopyLine(const char* src, size_t n, char* dst) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128(), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    const __m128i ends =
        _mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends)))
      return i + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  for (; i < n; ++i) {
    const char c = src[i];
    if (c == '\n' || c == '\r' || c == '\0') break;
    dst[i] = c;
  }
  return i;
}

}  // namespace

LineCopy::LineCopy(const char* text, size_t size, size_t from) {
  if (!text || from >= size) {
    static constexpr char kEmpty[kOverRead + 1] = {};
    m_data = const_cast<char*>(kEmpty);  // read only: nothing is ever written to it
    return;
  }
  const size_t n = size - from;
  m_data = ZORMessage::TLSBuffer::Get().parse.get();
  if (n + 1 + kOverRead > ZORMessage::TLSBuffer::kSize) {
    m_heap.reset(new char[n + 1 + kOverRead]);
    m_data = m_heap.get();
  }
  m_size = CopyLine(text + from, n, m_data);
  // The NUL, and characters the scan may read past it set to something.
  std::memset(m_data + m_size, 0, 1 + kOverRead);
}

size_t LineLength(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r' || text[i] == '\0') return i;
  return text.size();
}

bool PutFixValue(const ZORMessage& owner, FixConversion conversion, const ZORField& field,
                 TextWriter& out) {
  if (conversion == FixConversion::kNone) return PutStored(kFix, field, out);
  // An integer is looked up as a number, without writing its text first.
  if (field.GetType() == ZORField::ftInteger && conversion != FixConversion::kMaturity) {
    if (const char* fix = FixValueText(conversion, field.IntValue()))
      out.Put(fix);
    else
      out.PutInt(field.IntValue());
    return true;
  }
  const size_t start = out.Size();
  const bool carried = PutStored(kFix, field, out);
  if (const char* fix = FixValueText(conversion, out.Since(start))) {
    out.Cut(start);
    out.Put(fix);
  }
  // MaturityMonthYear: the year, then the month from 2036 when there is one.
  int32_t month;
  if (conversion == FixConversion::kMaturity && out.Size() > start && owner.GetMessageField(2036, month)) {
    if (month >= 0 && month < 10) out.Put('0');
    out.PutInt(month);
  }
  return carried;
}

bool WriteGroup(const Dialect& d, const ZORRepGroup& group, int32_t gfid, TextWriter& out, bool redact, int depth) {
  const std::vector<int32_t>* members = ZORMessage::GetGroupMembers(gfid);
  if (!members || depth > kMaxDepth) return false;
  int32_t count = group.GetNumGroups();
  if (count == 0) return true;
  int32_t head = members->front(), tail = members->back();
  int32_t headKey = KeyOfFid(d, head), tailKey = KeyOfFid(d, tail);
  if (headKey < 1 || tailKey < 1) return false;
  out.PutKey(KeyOfFid(d, gfid));
  out.PutInt(count);
  for (int32_t i = 0; i < count; ++i) {
    ZORMessage* instance;
    group.GetGroup(i, instance);
    PutKey(out, d.separator, headKey);
    if (!PutBoundValue(d, *instance, head, out, redact)) return false;
    ZORFieldMap::POSITION pos = instance->GetStartPosition();
    while (pos) {
      int32_t fid;
      ZORField* field;
      instance->GetNextAssoc(pos, fid, field);
      if (fid == head || fid == tail) continue;
      int32_t key = KeyOfFid(d, fid);
      if (d.fix && key < 1) continue;  // no FIX tag
      if (field->GetType() == ZORField::ftGroup) {
        if (field->GetNumGroups() == 0) continue;
        out.Put(d.separator);
        if (!WriteGroup(d, *field->GetRepGroup(), fid, out, redact, depth + 1)) return false;
        continue;
      }
      // Members are written even when empty, in both dialects, so every
      // instance keeps its shape on the wire.
      PutKey(out, d.separator, key);
      bool empty;
      if (!PutValue(d, *instance, fid, *field, out, redact, empty)) return false;
    }
    PutKey(out, d.separator, tailKey);
    if (!PutBoundValue(d, *instance, tail, out, redact)) return false;
  }
  return true;
}

size_t ReadGroup(const Dialect& d, ZORRepGroup& group, int32_t gfid, int32_t count, std::string_view rest,
                 int depth) {
  const std::vector<int32_t>* members = ZORMessage::GetGroupMembers(gfid);
  if (!members || count < 1) return 0;
  int32_t head = members->front();
  int32_t headKey = KeyOfFid(d, head);
  if (headKey < 1) return 0;
  char prefixText[16];
  size_t prefixLength = FormatInt(prefixText, headKey);
  prefixText[prefixLength++] = '=';
  std::string_view headPrefix(prefixText, prefixLength);
  auto isHead = [&](std::string_view item) { return item.substr(0, headPrefix.size()) == headPrefix; };

  size_t pos = 0;
  std::string_view item = NextItem(rest, pos, d.separator);
  if (!isHead(item)) return 0;  // not a group after all: the items stay top-level
  ZORMessage* instance = &group.AddNew();
  StoreMember(d, *instance, head, item.substr(headPrefix.size()));

  // Instances before the last run up to the next head item, whatever their
  // fids. When no head item follows, fewer instances came than announced:
  // the current one is read as the last.
  for (int32_t k = 1; k < count; ++k) {
    size_t boundary = std::string_view::npos;
    for (size_t scan = pos; scan < rest.size();) {
      size_t start = scan;
      if (isHead(NextItem(rest, scan, d.separator))) {
        boundary = start;
        break;
      }
    }
    if (boundary == std::string_view::npos) break;
    while (pos < boundary) {
      item = NextItem(rest, pos, d.separator);
      StoreItem(d, *instance, *members, item, rest, pos, depth);
    }
    if (pos != boundary) break;  // a nested group ran past the boundary
    item = NextItem(rest, pos, d.separator);
    instance = &group.AddNew();
    StoreMember(d, *instance, head, item.substr(headPrefix.size()));
  }

  // The last instance takes members only; the first other item ends the group.
  while (pos < rest.size()) {
    size_t start = pos;
    item = NextItem(rest, pos, d.separator);
    int32_t key;
    std::string_view value;
    if (!SplitItem(item, key, value) || !IsMember(*members, FidOfKey(d, key))) {
      pos = start;
      break;
    }
    StoreItem(d, *instance, *members, item, rest, pos, depth);
  }
  return pos;
}

}  // namespace zormsg
