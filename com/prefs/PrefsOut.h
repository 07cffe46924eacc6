// Out-parameters of the preferences object's methods: a text as a new
// BSTR, a truth as a VARIANT_BOOL. E_POINTER for a null out-parameter.
#pragma once
#include <string>
#include <string_view>

#include "com/atlcom.h"

inline HRESULT PrefsOut(BSTR* out, std::string_view text) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(text);
  return S_OK;
}

inline HRESULT PrefsOutBool(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
