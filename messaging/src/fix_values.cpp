// Values read from FIX, and the folding of order-type combinations between
// the internal order-type codes and FIX's separate fields.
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

// TransactTime "YYYYMMDD-HH:MM:SS[.mmm]" (UTC) -> 1022 "%m/%d/%Y" and 1021
// "%H:%M:%S[.mmm]" in Eastern time, at the offset in force at that instant.
void StoreTransactTime(ZORMessage& m, std::string_view value) {
  m.SetAt(1047, value);
  size_t pos = 0;
  int y, mo, d, h, mi, s, ms = 0;
  if (!ReadDigits(value, pos, 4, y) || !ReadDigits(value, pos, 2, mo) || !ReadDigits(value, pos, 2, d) ||
      !Expect(value, pos, '-') || !ReadDigits(value, pos, 2, h) || !Expect(value, pos, ':') ||
      !ReadDigits(value, pos, 2, mi) || !Expect(value, pos, ':') || !ReadDigits(value, pos, 2, s))
    return;
  bool millis = false;
  if (pos < value.size()) {
    if (!Expect(value, pos, '.') || !ReadDigits(value, pos, 3, ms) || pos != value.size()) return;
    millis = true;
  }
  date::year_month_day ymd{date::year{y}, date::month{static_cast<unsigned>(mo)}, date::day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return;
  std::chrono::sys_seconds utc = date::sys_days{ymd} + std::chrono::hours(h) + std::chrono::minutes(mi) +
                                 std::chrono::seconds(s);
  std::chrono::sys_seconds eastern = utc + EasternOffsetAt(utc);
  auto day = std::chrono::floor<date::days>(eastern);
  date::year_month_day local{day};
  date::hh_mm_ss<std::chrono::seconds> time{eastern - day};

  char text[32];
  char* p = PutTwo(text, static_cast<unsigned>(local.month()));
  *p++ = '/';
  p = PutTwo(p, static_cast<unsigned>(local.day()));
  *p++ = '/';
  p += FormatInt(p, static_cast<int>(local.year()));
  m.SetAt(1022, std::string_view(text, static_cast<size_t>(p - text)));
  p = PutTwo(text, static_cast<unsigned>(time.hours().count()));
  *p++ = ':';
  p = PutTwo(p, static_cast<unsigned>(time.minutes().count()));
  *p++ = ':';
  p = PutTwo(p, static_cast<unsigned>(time.seconds().count()));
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
  static constexpr struct {
    std::string_view fix;
    int32_t code;
  } kTable[] = {{"0", 10011}, {"1", 10009}, {"2", 10070}, {"3", 10010}, {"6", 10016},
                {"G", 10008}, {"H", 10014}, {"M", 10017}, {"T", 10015}};
  for (const auto& t : kTable)
    if (t.fix == value) return t.code;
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

}  // namespace zormsg

void ZORMessage::SetFidZORFixVal(int32_t fid, std::string_view value) {
  using namespace zormsg;
  switch (fid) {
    case 1001:
      if (value == "B")
        SetAt(fid, 10005);
      else
        StoreByNumber(*this, fid, value, kSides);
      return;
    case 1002:
    case 5012:
    case 5013: SetAt(fid, LeadingIntFast(value)); return;
    case 1004:
    case 1017:
    case 5009:
    case 5010: SetAt(fid, LeadingDouble(value)); return;
    case 1005: SetAt(fid, TimeInForce(value)); return;
    case 1007:
      if (HasLeadingInt(value) && LeadingInt(value) != 0)
        StoreByNumber(*this, fid, value, kOrderTypes);
      else if (value == "B")
        SetAt(fid, 10057);
      else if (value == "P")
        SetAt(fid, 10034);
      else if (value == "V")
        SetAt(fid, 10063);
      return;
    case 1021: StoreTransactTime(*this, value); return;
    case 1039: SetAt(fid, LeadingIntFast(value) == 0 ? 10061 : 10060); return;
    case 1040:
    case 1506: SetAt(fid, !value.empty() && value[0] == 'O' ? 10070 : 10071); return;
    case 1066: StoreByNumber(*this, fid, value, kUrgency); return;
    case 1096: SetAt(fid, static_cast<int32_t>(TypeFromMsgType(value, GetMessageType()))); return;
    case 1099: SetAt(fid, OrderStatus(value)); return;
    case 1505: StoreByNumber(*this, fid, value, kSides); return;
    case 2040:
      SetAt(2040, value.substr(0, 4));
      if (value.size() > 4) SetAt(2036, value.substr(4, 2));
      return;
    default: SetAt(fid, value); return;
  }
}
