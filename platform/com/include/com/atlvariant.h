// CComVariant: a VARIANT that clears itself. Constructors take the C types
// the automation types stand for (LONG is VT_I4, bool is VT_BOOL).
#pragma once
#include <string>

#include "com/dispatch.h"

// Gives a VARIANT value semantics: each constructor sets the tag and its matching union member,
// and the destructor releases what they hold. Strings are copied in and interface pointers gain a
// reference, so callers keep their own. Detach is the one way to hand the contents out without a
// copy.
class CComVariant : public VARIANT {
 public:
  CComVariant() noexcept { VariantInit(this); }
  CComVariant(const VARIANT& src) {  // NOLINT
    // VariantCopy clears its destination first, so the tag must be valid before it runs.
    VariantInit(this);
    VariantCopy(this, &src);
  }
  // An implicit copy would share the BSTR or interface pointer, and both destructors would then
  // release it.
  CComVariant(const CComVariant& src) : CComVariant(static_cast<const VARIANT&>(src)) {}
  // Only the tag follows type; the value goes into lVal, so type must be one read from there.
  CComVariant(LONG v, VARTYPE type = VT_I4) noexcept {  // NOLINT
    VariantInit(this);
    vt = type;
    lVal = v;
  }
  CComVariant(SHORT v) noexcept {  // NOLINT
    VariantInit(this);
    vt = VT_I2;
    iVal = v;
  }
  CComVariant(double v, VARTYPE type = VT_R8) noexcept {  // NOLINT
    VariantInit(this);
    vt = type;
    dblVal = v;
  }
  CComVariant(bool v) noexcept {  // NOLINT
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  }
  CComVariant(const OLECHAR* text) {  // NOLINT
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocString(text);
  }
  CComVariant(const char* utf8) {  // NOLINT
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = ZorBstrFromUtf8(utf8);
  }
  CComVariant(IDispatch* p) noexcept {  // NOLINT
    VariantInit(this);
    vt = VT_DISPATCH;
    // A null pointer still leaves a VT_DISPATCH variant, not an empty one.
    pdispVal = p;
    if (p) p->AddRef();
  }
  CComVariant(IUnknown* p) noexcept {  // NOLINT
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = p;
    if (p) p->AddRef();
  }
  ~CComVariant() { VariantClear(this); }

  CComVariant& operator=(const CComVariant& src) {
    if (this != &src) VariantCopy(this, &src);
    return *this;
  }
  CComVariant& operator=(const VARIANT& src) {
    if (this != &src) VariantCopy(this, &src);
    return *this;
  }

  HRESULT Clear() { return VariantClear(this); }
  HRESULT Copy(const VARIANT* src) { return VariantCopy(this, src); }
  HRESULT CopyTo(BSTR* out) const {
    if (!out) return E_POINTER;
    // Copying by byte length keeps embedded NULs; a null BSTR yields null with S_OK.
    if (vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    *out = bstrVal ? SysAllocStringByteLen(reinterpret_cast<const char*>(bstrVal), SysStringByteLen(bstrVal)) : nullptr;
    return S_OK;
  }
  // Leaves the value in dest (cleared first) and this variant empty.
  HRESULT Detach(VARIANT* dest) {
    if (!dest) return E_POINTER;
    VariantClear(dest);
    *dest = *this;
    // Resets the tag without releasing, since dest now owns the contents.
    VariantInit(this);
    return S_OK;
  }
  HRESULT ChangeType(VARTYPE type, const VARIANT* src = nullptr) {
    return VariantChangeType(this, src ? src : this, 0, type);
  }
};
