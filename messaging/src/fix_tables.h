// The FIX 4.1 tables: fid <-> tag, message types, and the value conversions
// in both directions. Built once when the module loads; read-only afterwards.
#pragma once
#include <cstdint>
#include <string_view>

namespace zormsg {

constexpr int32_t kTableSize = 14000;

struct FixTableSet {
  int32_t fidToTag[kTableSize];
  int32_t tagToFid[kTableSize];
  int32_t writePairs = 0;  // entries of fidToTag that are set
  int32_t readPairs = 0;   // entries of tagToFid that are set
};
const FixTableSet& Tables();

// The fids the read tags stand for, by [in an execution][tag]: in an
// execution 31 and 32 are price and quantity, which 44 and 38 are elsewhere.
struct FixReadTable {
  int32_t fid[2][kTableSize];
};
extern const FixReadTable kFixRead;
// ZORMessage::ConvertFromZORFix, inline for the parser.
inline int32_t FidOfTag(bool execution, int32_t tag) {
  return tag >= 1 && tag < kTableSize ? kFixRead.fid[execution][tag] : -1;
}

// Type character read from a tag 35 value; current when the value is not in
// the table.
char TypeFromMsgType(std::string_view value, char current);
// Type character read from a tag 150 value; current when not in the table.
char TypeFromExecType(std::string_view value, char current);
// The FIX text of an internal value of fid, or null when it is written as it
// stands.
const char* FixValueFor(int32_t fid, std::string_view value);

// How a value is written in FIX beyond its own text: a value table, or the
// month that MaturityMonthYear takes from another field.
enum class FixConversion : uint8_t { kNone, kSide, kTimeInForce, kOrderType, kCovered, kOpenClose, kLegSide, kPutOrCall,
                                     kMaturity };

// What the body writer needs of a fid that has a body tag: the tag, its
// "tag=" text (at most 7 characters, padded to 8 so it is copied in one
// move) and the conversion of its values.
struct FixWrite {
  char key[8];
  uint8_t keySize;
  FixConversion conversion;
  int32_t tag;
};
// Null when the fid is not written in a FIX body (no tag, or a header or
// trailer tag).
const FixWrite* FixWriteFor(int32_t fid);
// The FIX text of a value of a conversion's table, or null when the value is
// written as it stands; the integer form compares numbers, as the text of
// the integer would compare.
const char* FixValueText(FixConversion conversion, std::string_view value);
const char* FixValueText(FixConversion conversion, int32_t value);

}  // namespace zormsg
