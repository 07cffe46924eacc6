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

// Type character read from a tag 35 value; current when the value is not in
// the table.
char TypeFromMsgType(std::string_view value, char current);
// Type character read from a tag 150 value; current when not in the table.
char TypeFromExecType(std::string_view value, char current);
// The FIX text of an internal value of fid, or null when it is written as it
// stands.
const char* FixValueFor(int32_t fid, std::string_view value);

}  // namespace zormsg
