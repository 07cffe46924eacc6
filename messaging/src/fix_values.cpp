// Reading FIX: the items of a text, the values with their conversions, and
// the folding of order-type combinations between the internal order-type
// codes and FIX's separate fields.
#include <cstring>
#include <date/date.h>

#include "ZORMessage.h"
#include "codec.h"
#include "eastern_time.h"
#include "fix_tables.h"
#include "number_text.h"

namespace zormsg {
namespace {

// Reads exactly width digits at text[pos].
bool ReadDigits(std::string_view text, size_t& pos, size_t width, int& value) {
  if (pos + width > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < width; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Writes value as two digits at p and returns the position after them.
char* PutTwo(char* p, unsigned value) {
  p[0] = static_cast<char>('0' + value / 10 % 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

// The texts of 1022 and 1021 (up to the seconds) for the UTC second of a
// TransactTime, from its first 17 characters; false when they are no time.
bool EasternTexts(std::string_view second, char (&date)[16], size_t& dateSize, char (&time)[8]) {
  size_t pos = 0;
  int y, mo, d, h, mi, s;
  if (!ReadDigits(second, pos, 4, y) || !ReadDigits(second, pos, 2, mo) || !ReadDigits(second, pos, 2, d) ||
      !Expect(second, pos, '-') || !ReadDigits(second, pos, 2, h) || !Expect(second, pos, ':') ||
      !ReadDigits(second, pos, 2, mi) || !Expect(second, pos, ':') || !ReadDigits(second, pos, 2, s))
    return false;
  date::year_month_day ymd{date::year{y}, date::month{static_cast<unsigned>(mo)}, date::day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return false;
  std::chrono::sys_seconds utc = date::sys_days{ymd} + std::chrono::hours(h) + std::chrono::minutes(mi) +
                                 std::chrono::seconds(s);
  std::chrono::sys_seconds eastern = utc + EasternOffsetAt(utc);
  auto day = std::chrono::floor<date::days>(eastern);
  date::year_month_day local{day};
  date::hh_mm_ss<std::chrono::seconds> clock{eastern - day};

  char* p = PutTwo(date, static_cast<unsigned>(local.month()));
  *p++ = '/';
  p = PutTwo(p, static_cast<unsigned>(local.day()));
  *p++ = '/';
  p += FormatInt(p, static_cast<int>(local.year()));
  dateSize = static_cast<size_t>(p - date);
  p = PutTwo(time, static_cast<unsigned>(clock.hours().count()));
  *p++ = ':';
  p = PutTwo(p, static_cast<unsigned>(clock.minutes().count()));
  *p++ = ':';
  PutTwo(p, static_cast<unsigned>(clock.seconds().count()));
  return true;
}

// TransactTime "YYYYMMDD-HH:MM:SS[.mmm]" (UTC) -> 1022 "%m/%d/%Y" and 1021
// "%H:%M:%S[.mmm]" in Eastern time, at the offset in force at that instant.
// Each thread keeps the texts of the last second it read: the reports of a
// busy stream share their seconds.
void StoreTransactTime(ZORMessage& m, std::string_view value) {
  m.SetAt(1047, value);
  constexpr size_t kSecond = 17;  // "YYYYMMDD-HH:MM:SS"
  if (value.size() < kSecond) return;
  size_t pos = kSecond;
  int ms = 0;
  const bool millis = pos < value.size();
  if (millis && (!Expect(value, pos, '.') || !ReadDigits(value, pos, 3, ms) || pos != value.size())) return;
  struct Second {
    char text[kSecond];
    bool valid = false;
    char date[16];
    size_t dateSize;
    char time[8];
  };
  thread_local Second last;
  const std::string_view second = value.substr(0, kSecond);
  if (!last.valid || second != std::string_view(last.text, kSecond)) {
    last.valid = false;
    if (!EasternTexts(second, last.date, last.dateSize, last.time)) return;
    std::memcpy(last.text, second.data(), kSecond);
    last.valid = true;
  }
  m.SetAt(1022, std::string_view(last.date, last.dateSize));
  char text[16];
  std::memcpy(text, last.time, 8);
  char* p = text + 8;
  if (millis) {
    *p++ = '.';
    *p++ = static_cast<char>('0' + ms / 100);
    p = PutTwo(p, static_cast<unsigned>(ms % 100));
  }
  m.SetAt(1021, std::string_view(text, static_cast<size_t>(p - text)));
}

struct CodeMap {
  int number;
  int32_t code;
};

// Stores the code for the value's leading number; nothing when it has none
// or the number is not in the map.
template <size_t N>
void StoreByNumber(ZORMessage& m, int32_t fid, std::string_view value, const CodeMap (&map)[N]) {
  if (!HasLeadingInt(value)) return;
  int32_t number = LeadingIntFast(value);
  for (const CodeMap& c : map)
    if (c.number == number) {
      m.SetAt(fid, c.code);
      return;
    }
}

constexpr CodeMap kSides[] = {{1, 10000}, {2, 10001}, {5, 10002}};
constexpr CodeMap kOrderTypes[] = {{1, 10031}, {2, 10030}, {3, 10032}, {4, 10033}, {5, 10039}};
constexpr CodeMap kUrgency[] = {{0, 30054}, {1, 30055}, {2, 30056}};

int32_t TimeInForce(std::string_view value) {
  // Every FIX value is one character.
  static constexpr struct {
    char fix;
    int32_t code;
  } kTable[] = {{'0', 10011}, {'1', 10009}, {'2', 10070}, {'3', 10010}, {'6', 10016},
                {'G', 10008}, {'H', 10014}, {'M', 10017}, {'T', 10015}};
  if (value.size() != 1) return 10011;
  for (const auto& t : kTable)
    if (t.fix == value[0]) return t.code;
  return 10011;
}

int32_t OrderStatus(std::string_view value) {
  char c = value.empty() ? '\0' : value[0];
  if (c >= '0' && c <= '9') return 30060 + (c - '0');
  if (c >= 'A' && c <= 'E') return 30070 + (c - 'A');
  return 0;
}

bool ReadInt(const ZORMessage& m, int32_t fid, int32_t& value) { return m.GetMessageField(fid, value); }

double ReadDouble(const ZORMessage& m, int32_t fid) {
  double value = 0;
  m.GetMessageField(fid, value);
  return value;
}

}  // namespace

void FoldOrderType(ZORMessage& m) {
  int32_t t = 0;
  ReadInt(m, 1007, t);
  std::string inst;
  ZORField* field;
  if (m.Lookup(1037, field) && field->GetType() == ZORField::ftString && field->GetValue(inst)) {
    if (t == 10034 && inst.find('R') != std::string::npos) {
      int32_t display;
      t = ReadInt(m, 1009, display) && display > 0 ? 10066 : 10062;
      m.SetAt(1007, t);
    } else if (t != 10063 && inst.find('G') != std::string::npos) {
      m.SetAt(1008, 10047);
    }
  }
  int32_t display;
  bool hasDisplay = ReadInt(m, 1009, display) && display != 0;
  if (t == 10030) {
    int32_t n = hasDisplay ? 10040 : -1;
    double offset;
    if (m.GetMessageField(1036, offset) && offset != 0) {
      n = n == 10040 ? 10044 : 10043;
      m.SetAt(1026, ReadDouble(m, 1004) + offset);
    }
    if (n > 0) m.SetAt(1007, n);
  } else if (t == 10062 && hasDisplay) {
    m.SetAt(1007, 10066);
  }
}

void UnfoldOrderType(ZORMessage& m) {
  int32_t value;
  if (ReadInt(m, 1008, value) && value == 10047) m.SetExecInst('G');
  int32_t t = 0;
  ReadInt(m, 1007, t);
  if (t == 10043 || t == 10044) m.SetAt(1036, ReadDouble(m, 1026) - ReadDouble(m, 1004));
  if (t == 10062 || t == 10066) m.SetExecInst('R');
}

namespace {

// One value read from FIX, with the read conversions; inline into the parse
// loop below. copied: whether the value lies in a line copy.
template <bool copied>
[[gnu::always_inline]] inline void StoreFixValue(ZORMessage& m, int32_t fid, std::string_view value) {
  switch (fid) {
    case 1001:
      if (value == "B")
        m.SetAt(fid, 10005);
      else
        StoreByNumber(m, fid, value, kSides);
      return;
    case 1002:
    case 5012:
    case 5013: m.SetAt(fid, LeadingIntFast(value)); return;
    case 1004:
    case 1017:
    case 5009:
    case 5010: m.SetAt(fid, LeadingDouble(value)); return;
    case 1005: m.SetAt(fid, TimeInForce(value)); return;
    case 1007:
      if (HasLeadingInt(value) && LeadingIntFast(value) != 0)
        StoreByNumber(m, fid, value, kOrderTypes);
      else if (value == "B")
        m.SetAt(fid, 10057);
      else if (value == "P")
        m.SetAt(fid, 10034);
      else if (value == "V")
        m.SetAt(fid, 10063);
      return;
    case 1021: StoreTransactTime(m, value); return;
    case 1039: m.SetAt(fid, LeadingIntFast(value) == 0 ? 10061 : 10060); return;
    case 1040:
    case 1506: m.SetAt(fid, !value.empty() && value[0] == 'O' ? 10070 : 10071); return;
    case 1066: StoreByNumber(m, fid, value, kUrgency); return;
    case 1096: m.SetAt(fid, static_cast<int32_t>(TypeFromMsgType(value, m.GetMessageType()))); return;
    case 1099: m.SetAt(fid, OrderStatus(value)); return;
    case 1505: StoreByNumber(m, fid, value, kSides); return;
    case 2040:
      m.SetAt(2040, value.substr(0, 4));
      if (value.size() > 4) m.SetAt(2036, value.substr(4, 2));
      return;
    default:
      if (copied)
        m.SetCopiedAt(fid, value);
      else
        m.SetAt(fid, value);
      return;
  }
}

// One item of a FIX text, split at its "=": the type's tags set type, a
// group id reads its instances from rest and gives back how many characters
// of rest they took. copied: whether the item lies in a line copy.
template <bool copied>
[[gnu::always_inline]] inline size_t StoreFixItem(ZORMessage& m, int32_t& type, int32_t tag, std::string_view value,
                                                  std::string_view rest) {
  if (tag == 35) {
    type = TypeFromMsgType(value, static_cast<char>(type));
    return 0;
  }
  if (tag == 150) {
    type = TypeFromExecType(value, static_cast<char>(type));
    return 0;
  }
  const int32_t fid = FidOfTag(type == 'E', tag);
  if (!ZORMessage::IsGroupId(fid)) {
    StoreFixValue<copied>(m, fid, value);
    return 0;
  }
  const int32_t count = LeadingInt(value);
  if (count < 1) return 0;
  ZORField& field = m.Slot(fid);
  field = ZORField(true);
  return ReadGroup(kFix, *field.GetRepGroup(), fid, count, rest);
}

}  // namespace
}  // namespace zormsg

void ZORMessage::SetFidZORFixVal(int32_t fid, std::string_view value) {
  zormsg::StoreFixValue<false>(*this, fid, value);
}

void ZORMessage::SetZORFixFidValPair(std::string_view item, std::string_view rest, size_t& skip) {
  skip = 0;
  int32_t tag;
  std::string_view value;
  if (zormsg::SplitItem(item, tag, value)) skip = zormsg::StoreFixItem<false>(*this, m_type, tag, value, rest);
}

void ZORMessage::ParseMessageZORFix(const char* text, int32_t length) {
  if (!text) return;
  const size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  if (size == 0) return;
  zormsg::LineCopy copy(text, size, 0);
  const char* p = copy.Line().data();
  const char* const end = p + copy.Line().size();
  while (p < end) {
    size_t equals;
    const char* const start = p;
    const char* const stop = zormsg::CopiedItemEnd(start, zormsg::kSOH, equals);
    const bool terminated = stop < end;
    p = terminated ? stop + 1 : end;
    if (!terminated && stop == start) break;
    if (equals == std::string_view::npos) continue;
    const std::string_view value(start + equals + 1, static_cast<size_t>(stop - start) - equals - 1);
    p += zormsg::StoreFixItem<true>(*this, m_type, zormsg::KeyOf(start, equals), value,
                                    std::string_view(p, static_cast<size_t>(end - p)));
  }
  zormsg::FoldOrderType(*this);
}
