// GUIDs (interface and class ids) compared by value, with the registry's
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" text form. Ids are written in code
// as ZorGuid("...") constants; every interface names its id through ZorIID<I>.
#pragma once
#include <string>

#include "win/wintypes.h"

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

namespace zor::detail {
constexpr int HexDigit(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}
// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", braces optional; false on any other text.
constexpr bool ParseGuid(const char* s, GUID& g) {
  if (!s) return false;
  bool braced = *s == '{';
  if (braced) ++s;
  uint64_t parts[5] = {};
  const int widths[5] = {8, 4, 4, 4, 12};
  for (int p = 0; p < 5; ++p) {
    for (int i = 0; i < widths[p]; ++i) {
      int d = HexDigit(*s++);
      if (d < 0) return false;
      parts[p] = parts[p] * 16 + static_cast<uint64_t>(d);
    }
    if (p < 4 && *s++ != '-') return false;
  }
  if (braced && *s++ != '}') return false;
  if (*s != '\0') return false;
  g.Data1 = static_cast<uint32_t>(parts[0]);
  g.Data2 = static_cast<uint16_t>(parts[1]);
  g.Data3 = static_cast<uint16_t>(parts[2]);
  g.Data4[0] = static_cast<uint8_t>(parts[3] >> 8);
  g.Data4[1] = static_cast<uint8_t>(parts[3]);
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<uint8_t>(parts[4] >> (8 * (5 - i)));
  return true;
}
}  // namespace zor::detail

// Compile-time id from its text; a malformed text does not compile.
consteval GUID ZorGuid(const char* text) {
  GUID g{};
  if (!zor::detail::ParseGuid(text, g)) throw "malformed GUID text";
  return g;
}

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

// The id of an interface type: specialised once per interface by ZOR_DEFINE_IID.
template <class I>
struct ZorIID;
template <class I>
constexpr const IID& ZorIIDOf() {
  return ZorIID<I>::value;
}

// Declares IID_<name> and ties it to the interface type <name>.
#define ZOR_DEFINE_IID(name, text)          \
  inline constexpr IID IID_##name = ZorGuid(text); \
  template <>                               \
  struct ZorIID<name> {                     \
    static constexpr const IID& value = IID_##name; \
  }

// Declares a class or dispatch-interface id constant (no interface type behind it).
#define ZOR_DEFINE_GUID(name, text) inline constexpr GUID name = ZorGuid(text)

extern "C" {
// "{...}" in upper case into buf (39 wide characters with the NUL); answers the characters written, 0 when too small.
ZOR_PLATFORM_API int StringFromGUID2(REFGUID guid, wchar_t* buf, int cchMax);
// Braced text only; CO_E_CLASSSTRING (0x800401F3) for anything else.
ZOR_PLATFORM_API HRESULT CLSIDFromString(const wchar_t* text, CLSID* clsid);
ZOR_PLATFORM_API HRESULT IIDFromString(const wchar_t* text, IID* iid);
}
// Narrow forms used by registry code.
ZOR_PLATFORM_API std::string ZorStringFromGUID(REFGUID guid);
ZOR_PLATFORM_API bool ZorGUIDFromString(const char* text, GUID* guid);
