// VARIANT lifetime and conversions. Numbers are written and read in the
// C locale whatever the process locale is.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "com/dispatch.h"
#include "com/safearray.h"

// Initialises, frees, copies and converts VARIANT values. Copies and conversions build a complete
// owned result first and clear the destination only afterwards, so a failure on the way leaves the
// destination as it was. Indirect copies and conversions first pass the source through Deref,
// whose output is a borrowed view that must not be cleared. A conversion between plain values then
// reads that view into a Scalar, and WriteScalar writes the Scalar as the target type. A
// destination must already hold a valid VARIANT, because its old content is released.
void VariantInit(VARIANT* v) {
  if (!v) return;
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference variant does not own what it points at, so nothing is released and only the
  // variant itself is reset.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        HRESULT hr = SafeArrayDestroy(v->parray);
        // If the array cannot be destroyed the variant is returned unchanged, still holding its
        // array.
        if (FAILED(hr)) return hr;
      }
    } else {
      switch (v->vt) {
        case VT_BSTR: SysFreeString(v->bstrVal); break;
        case VT_UNKNOWN:
          if (v->punkVal) v->punkVal->Release();
          break;
        case VT_DISPATCH:
          if (v->pdispVal) v->pdispVal->Release();
          break;
        default: break;
      }
    }
  }
  VariantInit(v);
  return S_OK;
}

static HRESULT CopyValue(VARIANT* dest, const VARIANT* src) {
  // Starts from a bitwise copy, which is enough for plain numbers and by-reference pointers. The
  // branches below replace or count whatever the copy would otherwise share with the source.
  VARIANT out = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt & VT_ARRAY) {
      // Without this reset the copy would still point at the array owned by the source.
      out.parray = nullptr;
      if (src->parray) {
        HRESULT hr = SafeArrayCopy(src->parray, &out.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR) {
      if (src->bstrVal) {
        // Copying by byte length keeps embedded nulls and an odd trailing byte. A null BSTR skips
        // this and stays null.
        out.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src->bstrVal), SysStringByteLen(src->bstrVal));
        if (!out.bstrVal) return E_OUTOFMEMORY;
      }
    } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) {
      // Both interface types share the same pointer slot in the union, so one AddRef through
      // punkVal covers VT_DISPATCH too.
      if (src->punkVal) src->punkVal->AddRef();
    }
  }
  *dest = out;
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  VARIANT copy;
  // The copy is finished before dest is touched, so running out of memory does not cost the caller
  // the old value.
  HRESULT hr = CopyValue(&copy, src);
  if (FAILED(hr)) return hr;
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

// The value a VT_BYREF variant points at, as a non-owning VARIANT.
static HRESULT Deref(const VARIANT* src, VARIANT* out) {
  // Zeroes the whole union first, since the narrow reads below fill only part of it.
  VariantInit(out);
  if (!(src->vt & VT_BYREF)) {
    *out = *src;
    return S_OK;
  }
  if (!src->byref) return E_INVALIDARG;
  VARTYPE base = src->vt & ~VT_BYREF;
  // A reference to a variant may lead to another reference, so this follows the chain until it
  // reaches a value.
  if (base == VT_VARIANT) return Deref(src->pvarVal, out);
  out->vt = base;
  if (base & VT_ARRAY) {
    // Only the array pointer is fetched. The array still belongs to the variable that the
    // reference names.
    out->parray = *src->pparray;
    return S_OK;
  }
  switch (base) {
    // Signed and unsigned types of one width share a case because only the bits are moved; the vt
    // set above decides how they are read later.
    case VT_I1: case VT_UI1: out->bVal = *src->pbVal; break;
    case VT_I2: case VT_UI2: case VT_BOOL: out->iVal = *src->piVal; break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_HRESULT: out->lVal = *src->plVal; break;
    case VT_I8: case VT_UI8: out->llVal = *src->pllVal; break;
    case VT_R4: out->fltVal = *src->pfltVal; break;
    case VT_R8: case VT_DATE: out->dblVal = *src->pdblVal; break;
    case VT_BSTR: out->bstrVal = *src->pbstrVal; break;
    case VT_UNKNOWN: case VT_DISPATCH: out->punkVal = *src->ppunkVal; break;
    default: return DISP_E_BADVARTYPE;
  }
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  VARIANT value;
  HRESULT hr = Deref(src, &value);
  if (FAILED(hr)) return hr;
  VARIANT copy;
  // value only borrows from the source, so CopyValue must make an owned copy. This also makes it
  // valid for dest to be src, as the source is no longer needed when dest is cleared.
  hr = CopyValue(&copy, &value);
  if (FAILED(hr)) return hr;
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

namespace {
// A scalar read out of a variant, before it is written as the target type.
struct Scalar {
  // kind tells which field below holds the value; the other fields keep their defaults. Empty uses
  // none of them.
  enum Kind { Empty, Int, UInt, Real, Bool, Text } kind = Empty;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  bool b = false;
  std::wstring text;
};

constexpr double kMinDate = -657434.0;        // 1 January 100
constexpr double kMaxDate = 2958465.99999999;  // 31 December 9999, end of day

// Sorts the source types into a few kinds so that the writers need not know each VARTYPE. Signed
// and unsigned integers stay apart, which keeps the full 64-bit range of both exact.
HRESULT ReadScalar(const VARIANT& v, Scalar& s) {
  switch (v.vt) {
    case VT_EMPTY: s.kind = Scalar::Empty; return S_OK;
    case VT_I1: s.kind = Scalar::Int; s.i = v.cVal; return S_OK;
    case VT_I2: s.kind = Scalar::Int; s.i = v.iVal; return S_OK;
    case VT_I4: case VT_INT: case VT_ERROR: s.kind = Scalar::Int; s.i = v.lVal; return S_OK;
    case VT_I8: s.kind = Scalar::Int; s.i = v.llVal; return S_OK;
    case VT_UI1: s.kind = Scalar::UInt; s.u = v.bVal; return S_OK;
    case VT_UI2: s.kind = Scalar::UInt; s.u = v.uiVal; return S_OK;
    case VT_UI4: case VT_UINT: s.kind = Scalar::UInt; s.u = v.ulVal; return S_OK;
    case VT_UI8: s.kind = Scalar::UInt; s.u = v.ullVal; return S_OK;
    case VT_R4: s.kind = Scalar::Real; s.d = v.fltVal; return S_OK;
    case VT_R8: case VT_DATE: s.kind = Scalar::Real; s.d = v.dblVal; return S_OK;
    case VT_BOOL: s.kind = Scalar::Bool; s.b = v.boolVal != VARIANT_FALSE; return S_OK;
    case VT_BSTR:
      s.kind = Scalar::Text;
      // The stored length is used, not a terminator, so embedded nulls survive. A null BSTR reads
      // as empty text.
      if (v.bstrVal) s.text.assign(v.bstrVal, SysStringLen(v.bstrVal));
      return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Folds ASCII capitals in a only, so b must be given in lower case.
bool EqualsNoCase(const std::wstring& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t k = 0; k < n; ++k) {
    wchar_t c = a[k];
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c != static_cast<wchar_t>(b[k])) return false;
  }
  return true;
}

// Text to a number: optional sign, digits, fraction and exponent, blanks around.
HRESULT ParseNumber(const std::wstring& text, double& out) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == L' ' || text[a] == L'\t')) ++a;
  while (b > a && (text[b - 1] == L' ' || text[b - 1] == L'\t')) --b;
  std::string narrow;
  for (size_t k = a; k < b; ++k) {
    wchar_t c = text[k];
    // Rejecting non-ASCII characters here makes the narrowing cast below lossless.
    if (c > 0x7F) return DISP_E_TYPEMISMATCH;
    narrow.push_back(static_cast<char>(c));
  }
  const char* first = narrow.data();
  const char* last = first + narrow.size();
  // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
  if (first != last && *first == '+') ++first;
  // Empty or blank text is a type mismatch, not zero, unlike a VT_EMPTY source, which AsReal turns
  // into 0.
  if (first == last) return DISP_E_TYPEMISMATCH;
  auto res = std::from_chars(first, last, out, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  // The whole text must be used up: "12abc" parses as 12 but stops at the 'a', so it is refused.
  if (res.ec != std::errc() || res.ptr != last) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

// Any scalar as a double, for the numeric targets.
HRESULT AsReal(const Scalar& s, double& d) {
  switch (s.kind) {
    case Scalar::Empty: d = 0; return S_OK;
    case Scalar::Int: d = static_cast<double>(s.i); return S_OK;
    case Scalar::UInt: d = static_cast<double>(s.u); return S_OK;
    case Scalar::Real: d = s.d; return S_OK;
    // True becomes -1, the numeric value of VARIANT_TRUE. An unsigned target therefore reports
    // overflow for it.
    case Scalar::Bool: d = s.b ? -1.0 : 0.0; return S_OK;
    case Scalar::Text: return ParseNumber(s.text, d);
  }
  return DISP_E_TYPEMISMATCH;
}

// Integer targets: exact for integer sources, banker's rounding for reals.
HRESULT AsInteger(const Scalar& s, int64_t lo, uint64_t hi, bool& negative, uint64_t& magnitude) {
  if (s.kind == Scalar::Int) {
    negative = s.i < 0;
    // Adding one before negating avoids overflow on the smallest int64_t. For -128 this gives
    // -(-127) + 1 = 128.
    magnitude = negative ? static_cast<uint64_t>(-(s.i + 1)) + 1 : static_cast<uint64_t>(s.i);
  } else if (s.kind == Scalar::UInt) {
    negative = false;
    magnitude = s.u;
  } else {
    double d;
    HRESULT hr = AsReal(s, d);
    if (FAILED(hr)) return hr;
    if (std::isnan(d)) return DISP_E_OVERFLOW;
    // Rounding comes before the range check: 2.5 becomes 2 and 3.5 becomes 4, while 127.5 becomes
    // 128 and no longer fits a signed byte.
    d = std::nearbyint(d);  // the default rounding mode rounds half to even
    // As a double, the largest uint64_t rounds up to 2^64, so comparing with hi alone would let
    // 2^64 through. The last test stops it, because the cast to uint64_t below would be undefined
    // for that value.
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || std::fabs(d) >= 18446744073709551616.0)
      return DISP_E_OVERFLOW;
    negative = d < 0;
    magnitude = static_cast<uint64_t>(negative ? -d : d);
  }
  // The final exact check, in integers. For lo = -128 the negative limit is 127 + 1 = 128. For lo
  // = 0, -(0 + 1) converts to the largest uint64_t and adding 1 wraps to 0, so no negative value
  // passes.
  if (negative ? magnitude > static_cast<uint64_t>(-(lo + 1)) + 1 : magnitude > hi) return DISP_E_OVERFLOW;
  return S_OK;
}

// Takes the limits from the type of the output field, so WriteScalar chooses the range just by
// naming the union member.
template <class T>
HRESULT ToInteger(const Scalar& s, T& out) {
  bool negative;
  uint64_t magnitude;
  HRESULT hr = AsInteger(s, static_cast<int64_t>(std::numeric_limits<T>::min()),
                         static_cast<uint64_t>(std::numeric_limits<T>::max()), negative, magnitude);
  if (FAILED(hr)) return hr;
  // Subtracting one before the signed cast keeps a magnitude of 2^63 representable: it becomes the
  // largest int64_t, is negated, and one more is taken off.
  out = negative ? static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1) : static_cast<T>(magnitude);
  return S_OK;
}

std::wstring Widen(const char* first, const char* last) { return std::wstring(first, last); }

// Uses to_chars, which ignores the locale. Flags matter only for booleans, which are written as
// words or as -1 and 0.
HRESULT ToText(const Scalar& s, uint16_t flags, std::wstring& out) {
  char buf[64];
  std::to_chars_result res{};
  switch (s.kind) {
    case Scalar::Empty: out.clear(); return S_OK;
    case Scalar::Text: out = s.text; return S_OK;
    case Scalar::Bool:
      if (flags & VARIANT_ALPHABOOL)
        out = s.b ? L"True" : L"False";
      else
        out = s.b ? L"-1" : L"0";
      return S_OK;
    case Scalar::Int: res = std::to_chars(buf, buf + sizeof buf, s.i); break;
    case Scalar::UInt: res = std::to_chars(buf, buf + sizeof buf, s.u); break;
    case Scalar::Real: {
      // Fifteen significant digits, as automation prints doubles.
      res = std::to_chars(buf, buf + sizeof buf, s.d, std::chars_format::general, 15);
      // to_chars writes a lower-case exponent, so 1e+20 is turned into 1E+20.
      for (char* p = buf; p < res.ptr; ++p)
        if (*p == 'e') *p = 'E';
      break;
    }
  }
  out = Widen(buf, res.ptr);
  return S_OK;
}

// Fills the union member first and sets vt only on success, so a failed conversion leaves out as
// VT_EMPTY with nothing to free.
HRESULT WriteScalar(const Scalar& s, VARTYPE vt, uint16_t flags, VARIANT& out) {
  VariantInit(&out);
  HRESULT hr = S_OK;
  switch (vt) {
    case VT_EMPTY: break;
    case VT_I1: hr = ToInteger(s, out.cVal); break;
    case VT_UI1: hr = ToInteger(s, out.bVal); break;
    case VT_I2: hr = ToInteger(s, out.iVal); break;
    case VT_UI2: hr = ToInteger(s, out.uiVal); break;
    case VT_I4: case VT_INT: hr = ToInteger(s, out.lVal); break;
    case VT_UI4: case VT_UINT: hr = ToInteger(s, out.ulVal); break;
    case VT_I8: hr = ToInteger(s, out.llVal); break;
    case VT_UI8: hr = ToInteger(s, out.ullVal); break;
    case VT_R4: {
      double d;
      hr = AsReal(s, d);
      // Only finite values can overflow here: 1e39 is refused, while an infinity passes on as a
      // float infinity.
      if (SUCCEEDED(hr) && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) hr = DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8: hr = AsReal(s, out.dblVal); break;
    case VT_DATE:
      if (s.kind == Scalar::Text) return DISP_E_TYPEMISMATCH;  // dates are not parsed from text
      hr = AsReal(s, out.date);
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused as well.
      if (SUCCEEDED(hr) && !(out.date >= kMinDate && out.date <= kMaxDate)) hr = DISP_E_OVERFLOW;
      break;
    case VT_BOOL:
      // The words are matched against the untrimmed text. Other text has to parse as a number,
      // where nonzero means true.
      if (s.kind == Scalar::Text && (EqualsNoCase(s.text, "true") || EqualsNoCase(s.text, "false"))) {
        out.boolVal = EqualsNoCase(s.text, "true") ? VARIANT_TRUE : VARIANT_FALSE;
      } else if (s.kind == Scalar::Bool) {
        out.boolVal = s.b ? VARIANT_TRUE : VARIANT_FALSE;
      } else {
        double d;
        hr = AsReal(s, d);
        out.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      }
      break;
    case VT_BSTR: {
      std::wstring text;
      hr = ToText(s, flags, text);
      if (SUCCEEDED(hr)) {
        out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!out.bstrVal) hr = E_OUTOFMEMORY;
      }
      break;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
  if (FAILED(hr)) {
    VariantInit(&out);
    return hr;
  }
  out.vt = vt;
  return S_OK;
}
}  // namespace

// The order of the branches matters: equal types are copied whole, arrays and nulls included,
// before the later branches refuse those types. The locale argument is ignored.
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID, uint16_t flags, VARTYPE vt) {
  if (!dest || !src) return E_INVALIDARG;
  if (vt & VT_BYREF) return DISP_E_TYPEMISMATCH;
  VARIANT value;
  HRESULT hr = Deref(src, &value);
  if (FAILED(hr)) return hr;

  VARIANT result;
  VariantInit(&result);
  if (value.vt == vt) {
    // value is borrowed from the source, so even an unchanged type needs an owned copy.
    hr = CopyValue(&result, &value);
  } else if (vt == VT_NULL) {
    hr = value.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
    result.vt = VT_NULL;
  } else if ((value.vt & VT_ARRAY) || (vt & VT_ARRAY) || value.vt == VT_NULL) {
    hr = DISP_E_TYPEMISMATCH;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) {
      result.vt = vt;
      result.punkVal = nullptr;
      // A null interface pointer converts to a null pointer of the target type. Otherwise
      // QueryInterface supplies the reference that result will own.
      hr = !value.punkVal ? S_OK
                          : value.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                                          reinterpret_cast<void**>(&result.punkVal));
      // A missing interface is reported as a type mismatch; other QueryInterface errors pass
      // through unchanged.
      if (hr == E_NOINTERFACE) hr = DISP_E_TYPEMISMATCH;
    } else if (value.vt == VT_EMPTY) {
      result.vt = vt;
    } else {
      hr = DISP_E_TYPEMISMATCH;
    }
  } else {
    Scalar s;
    hr = ReadScalar(value, s);
    if (SUCCEEDED(hr)) hr = WriteScalar(s, vt, flags, result);
  }
  if (FAILED(hr)) return hr;
  // dest may be src: the source is read completely before dest is cleared.
  VariantClear(dest);
  *dest = result;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}
