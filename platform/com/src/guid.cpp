// Text forms of GUIDs.
#include <cstdio>

#include "com/comtypes.h"

// Converts GUIDs to and from braced text, for narrow and wide strings alike. The wide functions
// add only buffer checks and widening or narrowing, so the accepted and produced text is settled
// by the two narrow ones.
std::string ZorStringFromGUID(REFGUID g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

bool ZorGUIDFromString(const char* text, GUID* guid) {
  GUID g{};
  if (!guid || !zor::detail::ParseGuid(text, g)) return false;
  *guid = g;
  return true;
}

int StringFromGUID2(REFGUID guid, wchar_t* buf, int cchMax) {
  std::string text = ZorStringFromGUID(guid);
  // 38 characters and the terminator make 39; a buffer of 38 returns 0 and stays untouched.
  int needed = static_cast<int>(text.size()) + 1;
  if (!buf || cchMax < needed) return 0;
  for (size_t i = 0; i < text.size(); ++i) buf[i] = static_cast<wchar_t>(text[i]);
  buf[text.size()] = L'\0';
  return needed;
}

static HRESULT GuidFromWide(const wchar_t* text, GUID* out) {
  if (!out) return E_INVALIDARG;
  if (!text || text[0] != L'{') return CO_E_CLASSSTRING;
  char narrow[40];
  size_t i = 0;
  // Stops at 39 characters to leave room for the terminator; text still left over is refused
  // below, not cut.
  for (; text[i] && i < sizeof narrow - 1; ++i) {
    if (text[i] > 0x7F) return CO_E_CLASSSTRING;
    narrow[i] = static_cast<char>(text[i]);
  }
  if (text[i]) return CO_E_CLASSSTRING;
  narrow[i] = '\0';
  return ZorGUIDFromString(narrow, out) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(const wchar_t* text, CLSID* clsid) { return GuidFromWide(text, clsid); }
HRESULT IIDFromString(const wchar_t* text, IID* iid) { return GuidFromWide(text, iid); }
