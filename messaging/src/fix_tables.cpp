/*
 * Expands one list of tag and fid pairs into constant arrays indexed by number, and translates
 * message types and coded values between their internal form and FIX text. kTables is derived from
 * kMapping, and the read table and the write table are derived from kTables, so the definitions
 * must stay in that order. When encoding, WriteBody asks FixWriteFor for a fid's key text and
 * conversion. When parsing, FidOfTag reads kFixRead, while the two type functions turn tags 35 and
 * 150 into the type character that selects the half of that table to use.
 */
#include "fix_tables.h"

#include <algorithm>

#include "ZORMessage.h"

namespace zormsg {
namespace {

// Seen from this program: kRead fills only the tag to fid table, kWrite only the fid to tag table.
// kReadSessionOnly is never written, and is read only in builds where ZORMSG_ORDER_MODULE is zero.
enum Direction { kBoth, kRead, kWrite, kReadSessionOnly };

struct TagFid {
  int32_t tag;
  int32_t fid;
  Direction direction;
};

// Tags 38/44 (written; read only outside executions) are listed as both here
// and the read table applies the execution rule; tags 31/32, read only in
// executions, are not listed here but set in the read table.
constexpr TagFid kMapping[] = {
    {1, 1012, kBoth},      {6, 1015, kRead},       {7, 1051, kBoth},       {11, 1000, kBoth},
    {12, 1056, kRead},     {14, 1014, kRead},      {15, 5030, kBoth},      {16, 1052, kBoth},
    {17, 1050, kBoth},     {18, 1037, kBoth},      {19, 1054, kBoth},      {21, 2081, kBoth},
    {30, 2042, kBoth},     {34, 1019, kWrite},
    {37, 1010, kBoth},     {38, 1002, kBoth},      {39, 1099, kRead},      {40, 1007, kBoth},
    {41, 1028, kRead},     {43, 1070, kBoth},      {44, 1004, kBoth},      {49, 100, kWrite},
    {50, 1071, kBoth},     {52, 30057, kRead},     {54, 1001, kBoth},      {55, 1003, kBoth},
    {56, 132, kBoth},      {57, 138, kBoth},       {58, 1011, kBoth},      {59, 1005, kBoth},
    {60, 1021, kRead},     {61, 1066, kRead},      {76, 1013, kBoth},      {77, 1040, kBoth},
    {83, 1069, kBoth},     {99, 1017, kBoth},      {100, 1016, kBoth},     {109, 1024, kRead},
    {111, 1009, kBoth},    {114, 114, kRead},      {115, 1073, kBoth},     {116, 1088, kRead},
    {117, 1077, kBoth},    {126, 1046, kBoth},     {129, 1508, kBoth},     {137, 1059, kRead},
    {139, 1060, kRead},    {148, 1067, kRead},     {151, 1043, kRead},     {168, 1032, kBoth},
    {198, 1035, kRead},    {200, 2040, kBoth},     {201, 2038, kBoth},     {202, 2035, kBoth},
    {203, 1039, kBoth},    {211, 1027, kBoth},     {216, 1064, kRead},     {217, 1065, kRead},
    {263, 1074, kWrite},   {311, 2034, kBoth},     {326, 1061, kRead},     {330, 1062, kRead},
    {331, 1063, kRead},    {340, 1095, kRead},     {372, 1096, kRead},     {375, 1025, kRead},
    {376, 1034, kRead},    {379, 1097, kRead},     {380, 1093, kRead},     {389, 1036, kBoth},
    {434, 1058, kBoth},    {526, 1072, kBoth},     {554, 133, kWrite},     {555, 1089, kBoth},
    {564, 1506, kBoth},    {600, 1500, kBoth},     {607, 1509, kBoth},     {608, 1501, kBoth},
    {610, 1502, kBoth},    {611, 1512, kReadSessionOnly}, {612, 1503, kBoth}, {623, 1504, kBoth},
    {624, 1505, kBoth},    {640, 1057, kBoth},     {654, 1507, kBoth},     {851, 1068, kBoth},
    {9397, 1045, kBoth},   {9723, 1102, kWrite},   {9730, 1042, kBoth},    {10000, 5012, kRead},
    {10001, 5013, kRead},  {10002, 5020, kRead},   {10003, 5011, kRead},   {10004, 5016, kRead},
    {10005, 127, kRead},   {10006, 5021, kRead},   {10007, 5022, kRead},   {10008, 5023, kRead},
    {10009, 5004, kRead},  {10011, 5008, kRead},   {10012, 5009, kRead},   {10013, 5006, kRead},
    {10014, 5007, kRead},  {10015, 5010, kRead},   {10016, 1018, kBoth},   {10017, 1038, kBoth},
    {10018, 5018, kRead},  {10020, 5024, kRead},   {10021, 1030, kBoth},   {10022, 1041, kBoth},
    {10023, 109, kWrite},  {10024, 5025, kRead},   {10025, 5026, kBoth},   {10026, 1048, kBoth},
    {10027, 1049, kBoth},  {10029, 8024, kBoth},   {10030, 1053, kBoth},   {10031, 5029, kBoth},
    {10032, 5027, kRead},  {10033, 1055, kBoth},   {10034, 5031, kRead},   {10035, 1075, kBoth},
    {10036, 1076, kBoth},  {10040, 5005, kRead},   {10042, 1078, kBoth},   {10043, 1079, kRead},
    {10047, 5033, kRead},  {10048, 5032, kRead},   {10051, 1510, kReadSessionOnly}, {10055, 1098, kBoth},
    {10056, 1101, kBoth},  {10057, 1103, kRead},   {10150, 1511, kReadSessionOnly}, {10200, 1092, kBoth},
    {10300, 1094, kRead},  {10900, 1090, kBoth},   {10901, 1091, kBoth},   {10902, 1100, kRead},
    {10903, 1104, kBoth},
};

constexpr bool Reads(Direction d) {
  if (d == kReadSessionOnly) return !ZORMSG_ORDER_MODULE;
  return d == kBoth || d == kRead;
}

// Keys outside the table are ignored; the value is not range checked, so tag 52 can map to fid
// 30057, beyond kTableSize. If a key is set twice the last value wins, but it is counted as one
// pair.
constexpr void Set(int32_t* table, int32_t key, int32_t value, int32_t& pairs) {
  if (key < 1 || key >= kTableSize) return;
  if (table[key] == -1) ++pairs;
  table[key] = value;
}

constexpr FixTableSet Build() {
  FixTableSet t{};
  // FixTableSet{} starts with zeros, so -1 has to be filled in before the loop: it marks an
  // unmapped entry, and Set relies on it to count pairs.
  std::fill(std::begin(t.fidToTag), std::end(t.fidToTag), -1);
  std::fill(std::begin(t.tagToFid), std::end(t.tagToFid), -1);
  for (const TagFid& m : kMapping) {
    if (m.direction == kBoth || m.direction == kWrite) Set(t.fidToTag, m.fid, m.tag, t.writePairs);
    if (Reads(m.direction)) Set(t.tagToFid, m.tag, m.fid, t.readPairs);
  }
  return t;
}

// Built by the compiler: read-only data, ready before any code runs.
constexpr FixTableSet kTables = Build();

constexpr FixReadTable BuildRead() {
  FixReadTable t{};
  // Both halves start as copies of the same table; the lines below make them differ for four tags
  // only.
  for (int execution = 0; execution < 2; ++execution) {
    std::copy(std::begin(kTables.tagToFid), std::end(kTables.tagToFid), t.fid[execution]);
  }
  t.fid[1][31] = 1004;
  t.fid[1][32] = 1002;
  t.fid[0][31] = t.fid[0][32] = -1;
  // In an execution 38 and 44 are unmapped, so they cannot replace the 1002 and 1004 values taken
  // from 32 and 31.
  t.fid[1][38] = t.fid[1][44] = -1;
  return t;
}

// The number an internal value text stands for, when it is the text
// FormatInt writes for it (plain digits without a leading zero).
constexpr bool NumberOf(std::string_view text, int32_t& number) {
  // Nine digits at most keep the result within int32_t (999999999 fits). "0" is accepted, while
  // "007" is refused because FormatInt would never produce it.
  if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

struct ValueText {
  constexpr ValueText(std::string_view internalText, const char* fixText)
      : internal(internalText), fix(fixText), numeric(NumberOf(internalText, number)) {}
  std::string_view internal;
  const char* fix;
  // Must be declared before numeric: members are initialized in declaration order, and NumberOf
  // writes number while numeric is being initialized. In the reverse order this 0 would overwrite
  // the parsed value.
  int32_t number = 0;
  bool numeric;
};

constexpr ValueText kSide[] = {{"10000", "1"}, {"10001", "2"}, {"10002", "5"}, {"10005", "B"}};
constexpr ValueText kTimeInForce[] = {{"10011", "0"}, {"10009", "1"}, {"10070", "2"}, {"10010", "3"}, {"10016", "6"},
                                      {"10008", "G"}, {"10014", "H"}, {"10017", "M"}, {"10015", "T"}};
// Several internal codes share one FIX text, and the difference travels in other fields. For
// example 10066 is written as "P" after UnfoldOrderType has added 'R' through SetExecInst; on
// reading, FoldOrderType turns 10034 with an 'R' in 1037 and a positive 1009 back into 10066.
constexpr ValueText kOrderType[] = {{"10031", "1"}, {"10038", "1"}, {"10030", "2"}, {"10040", "2"}, {"10043", "2"},
                                    {"10044", "2"}, {"10056", "2"}, {"10032", "3"}, {"10033", "4"}, {"10039", "5"},
                                    {"10057", "B"}, {"10034", "P"}, {"10062", "P"}, {"10066", "P"}, {"10063", "V"}};
constexpr ValueText kCovered[] = {{"10061", "0"}, {"10060", "1"}};
// 10070 is also in kTimeInForce, where it means "2", so a code can be translated only once its fid
// has picked the table.
constexpr ValueText kOpenClose[] = {{"10070", "O"}, {"10071", "C"}};
constexpr ValueText kLegSide[] = {{"10000", "1"}, {"10001", "2"}, {"10002", "5"}};
constexpr ValueText kPutOrCall[] = {{"P", "0"}, {"C", "1"}};

template <size_t N>
const char* FixText(const ValueText (&values)[N], std::string_view value) {
  for (const ValueText& v : values)
    if (v.internal == value) return v.fix;
  return nullptr;
}

// The numeric test matters for kPutOrCall: "P" and "C" are not numbers and leave number at 0, so
// without it an integer 0 would match "P".
template <size_t N>
const char* FixText(const ValueText (&values)[N], int32_t value) {
  for (const ValueText& v : values)
    if (v.numeric && v.number == value) return v.fix;
  return nullptr;
}

// Value is a string_view or an int32_t, which selects the matching FixText overload. kNone and
// kMaturity have no table here and give null.
template <class Value>
const char* FixTextOf(FixConversion conversion, Value value) {
  switch (conversion) {
    case FixConversion::kSide: return FixText(kSide, value);
    case FixConversion::kTimeInForce: return FixText(kTimeInForce, value);
    case FixConversion::kOrderType: return FixText(kOrderType, value);
    case FixConversion::kCovered: return FixText(kCovered, value);
    case FixConversion::kOpenClose: return FixText(kOpenClose, value);
    case FixConversion::kLegSide: return FixText(kLegSide, value);
    case FixConversion::kPutOrCall: return FixText(kPutOrCall, value);
    default: return nullptr;
  }
}

constexpr FixConversion ConversionOf(int32_t fid) {
  switch (fid) {
    case 1001: return FixConversion::kSide;
    case 1005: return FixConversion::kTimeInForce;
    case 1007: return FixConversion::kOrderType;
    case 1039: return FixConversion::kCovered;
    case 1040:
    case 1506: return FixConversion::kOpenClose;
    case 1505: return FixConversion::kLegSide;
    case 2038: return FixConversion::kPutOrCall;
    case 2040: return FixConversion::kMaturity;
    default: return FixConversion::kNone;
  }
}

// The body writes: entry 0 stands for "not written", and each fid with a body
// tag has its own entry.
struct FixWriteSet {
  FixWrite writes[256];
  // Zero-initialized, so a fid that gets no entry points at entry 0. One byte per fid limits the
  // table to entries 1 to 255.
  uint8_t index[kTableSize];
};

constexpr FixWriteSet BuildWrites() {
  FixWriteSet set{};
  int32_t next = 1;
  for (int32_t fid = 1; fid < kTableSize; ++fid) {
    const int32_t tag = kTables.fidToTag[fid];
    if (tag < 1 || !ZORMessage::IsBodyField(tag)) continue;
    // A throw reached during constant evaluation stops the build, so outgrowing either limit shows
    // up at compile time and never at run time.
    if (next == 256) throw "more body tags than the write table holds";
    FixWrite& w = set.writes[next];
    w.tag = tag;
    w.conversion = ConversionOf(fid);
    char digits[8];
    int n = 0;
    // Digits come out lowest first and are reversed into key. Tag 10016 gives "61001", then
    // "10016=" with keySize 6. Six digits plus '=' take 7 of the 8 bytes, and the rest stay zero.
    for (int32_t t = tag; t > 0; t /= 10) digits[n++] = static_cast<char>('0' + t % 10);
    if (n > 6) throw "a tag longer than the key text holds";
    for (int i = 0; i < n; ++i) w.key[i] = digits[n - 1 - i];
    w.key[n] = '=';
    w.keySize = static_cast<uint8_t>(n + 1);
    set.index[fid] = static_cast<uint8_t>(next++);
  }
  return set;
}

constexpr FixWriteSet kWrites = BuildWrites();

}  // namespace

// Outside the unnamed namespace because the inline FidOfTag uses it from other source files. The
// extern declaration in the header gives this constant external linkage.
constexpr FixReadTable kFixRead = BuildRead();

const FixTableSet& Tables() { return kTables; }

// Only the first character counts, except after 'B': "B" gives 'Y', "BA" gives 'B', and "BB" keeps
// current. "8" also keeps current, leaving the type to tag 150.
char TypeFromMsgType(std::string_view value, char current) {
  if (value.empty()) return current;
  switch (value[0]) {
    case '0': return '9';
    case '5': return '5';
    case '9': return 'J';
    case 'A': return 'G';
    case 'B':
      if (value.size() == 1) return 'Y';
      return value == "BA" ? 'B' : current;
    case 'D': return 'O';
    case 'F': return 'C';
    case 'G': return 'T';
    case 'f': return '3';
    case 'j': return '6';
    case 'p': return 'F';
    case 't': return 'B';
    case 'x': return 'M';
    default: return current;
  }
}

char TypeFromExecType(std::string_view value, char current) {
  if (value.empty()) return current;
  switch (value[0]) {
    case '0': return 'A';
    // 'E' is the type StoreFixItem tests for an execution, so 31, 32, 38 and 44 are looked up by
    // the execution rule only in items that follow this tag.
    case '1':
    case '2': return 'E';
    case '3':
    case '4':
    case '7':
    case 'C': return 'X';
    case '5': return 'W';
    case '6': return 'C';
    case '8': return 'R';
    case '9': return 'S';
    case 'A': return 'O';
    case 'D': return 'Z';
    case 'E': return 'T';
    case 'H': return 'H';
    case 'K': return 'K';
    case 'R': return 'U';
    default: return current;
  }
}

// Null also covers a code absent from the fid's table, so an unknown code passes through
// unchanged.
const char* FixValueFor(int32_t fid, std::string_view value) { return FixTextOf(ConversionOf(fid), value); }

// The result points into constant data and stays valid for the life of the program; callers must
// not free it.
const FixWrite* FixWriteFor(int32_t fid) {
  if (fid < 1 || fid >= kTableSize) return nullptr;
  const uint8_t i = kWrites.index[fid];
  return i ? &kWrites.writes[i] : nullptr;
}

const char* FixValueText(FixConversion conversion, std::string_view value) { return FixTextOf(conversion, value); }
const char* FixValueText(FixConversion conversion, int32_t value) { return FixTextOf(conversion, value); }

}  // namespace zormsg

// Returns -1 for a fid that is out of range or has no written tag. Unlike FixWriteFor, it does not
// filter by IsBodyField.
int32_t ZORMessage::ConvertToZORFix(int32_t fid) {
  if (fid < 1 || fid >= zormsg::kTableSize) return -1;
  return zormsg::Tables().fidToTag[fid];
}

// Any nonzero isExecution selects the execution half: tag 31 gives 1004 there and -1 otherwise.
int32_t ZORMessage::ConvertFromZORFix(int32_t isExecution, int32_t tag) {
  return zormsg::FidOfTag(isExecution != 0, tag);
}

// Replaces value in place, so "10001" for fid 1001 becomes "2"; without a table match value is
// left alone.
void ZORMessage::ConvertToZORFixVal(int32_t fid, std::string& value) {
  if (const char* fix = zormsg::FixValueFor(fid, value)) value = fix;
}

// Null means the type has no FIX form, and EncodeFix then fails. This is not the exact inverse of
// TypeFromMsgType: 'L' is written as "A", but "A" is read as 'G'.
const char* ZORMessage::GetMessageTypeZORFix() const {
  switch (m_type) {
    case 'B': return "t";
    case 'C': return "F";
    case 'H': return "BB";
    case 'L': return "A";
    case 'O': return "D";
    case 'T': return "G";
    default: return nullptr;
  }
}
