// AtlReportError: leaves error information for the caller of a failing
// method (source = the class's ProgID-less name, description, interface) and
// answers the result to return.
#pragma once
#include "com/bstr.h"
#include "com/errorinfo.h"

inline HRESULT AtlReportError(REFCLSID, const char* description, REFIID iid = GUID_NULL, HRESULT hr = E_FAIL) {
  return ZorSetErrorInfo(nullptr, description, iid, hr);
}
inline HRESULT AtlReportError(REFCLSID clsid, const OLECHAR* description, REFIID iid = GUID_NULL, HRESULT hr = E_FAIL) {
  return AtlReportError(clsid, ZorUtf8FromWide(description ? description : L"").c_str(), iid, hr);
}
