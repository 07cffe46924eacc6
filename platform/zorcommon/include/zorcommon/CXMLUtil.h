// CXMLUtil: numbers in XML attribute text, whatever the process locale:
// written as "%d" writes them, read as the C library's atol reads them
// (leading blanks and a sign, digits up to the first other character; no
// digits read as 0, a value beyond 32 bits stops at the limit). Pure.
#pragma once
#include <string>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CXMLUtil {
 public:
  static std::string LongToCStr(LONG value);
  static LONG CStrToLong(const char* text);
  static LONG CStrToLong(const std::string& text) { return CStrToLong(text.c_str()); }
};
