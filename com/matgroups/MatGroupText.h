// The groups' names as they cross the interfaces: kept as wide text, exactly
// as a caller gave them (a null BSTR is the empty name).
#pragma once
#include <string>

#include "com/bstr.h"

inline std::wstring MatText(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }
inline BSTR MatBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}
