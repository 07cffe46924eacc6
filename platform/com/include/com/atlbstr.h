// CComBSTR: owns one BSTR. Converts from UTF-8 text at construction.
#pragma once
#include <string>
#include <string_view>
#include <memory>
#include <utility>

#include "com/bstr.h"

// m_str is either null or a BSTR this object must free. Attach takes ownership of a string, Detach
// gives it up, and the BSTR conversion only lends it.
class CComBSTR {
 public:
  CComBSTR() noexcept = default;
  CComBSTR(const OLECHAR* text) : m_str(SysAllocString(text)) {}  // NOLINT
  CComBSTR(int len, const OLECHAR* text) : m_str(SysAllocStringLen(text, static_cast<UINT>(len))) {}
  CComBSTR(const char* utf8) : m_str(ZorBstrFromUtf8(utf8)) {}  // NOLINT
  CComBSTR(const std::string& utf8) : m_str(ZorBstrFromUtf8(std::string_view(utf8))) {}  // NOLINT
  CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
  CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
  ~CComBSTR() { SysFreeString(m_str); }

  CComBSTR& operator=(const CComBSTR& other) {
    // std::addressof is needed because operator& is overloaded here and yields a BSTR*, not the
    // object's address.
    if (this != std::addressof(other)) Attach(other.Copy());
    return *this;
  }
  CComBSTR& operator=(CComBSTR&& other) noexcept {
    if (this != std::addressof(other)) Attach(std::exchange(other.m_str, nullptr));
    return *this;
  }
  CComBSTR& operator=(const OLECHAR* text) {
    Attach(SysAllocString(text));
    return *this;
  }
  CComBSTR& operator=(const char* utf8) {
    Attach(ZorBstrFromUtf8(utf8));
    return *this;
  }

  operator BSTR() const noexcept { return m_str; }
  // Exposes the slot without freeing it, so the object should be empty when this is passed as an
  // out parameter.
  BSTR* operator&() noexcept { return &m_str; }
  bool operator!() const noexcept { return m_str == nullptr; }
  bool operator==(const CComBSTR& other) const { return VarBstrCmp(m_str, other.m_str, 0, 0) == VARCMP_EQ; }

  UINT Length() const { return SysStringLen(m_str); }
  BSTR Copy() const {
    // Copies by byte length, so embedded nulls and an odd trailing byte survive; null stays null.
    return m_str ? SysAllocStringByteLen(reinterpret_cast<const char*>(m_str), SysStringByteLen(m_str)) : nullptr;
  }
  HRESULT CopyTo(BSTR* out) const {
    if (!out) return E_POINTER;
    *out = Copy();
    // A null copy means failure only when there was something to copy.
    return (*out || !m_str) ? S_OK : E_OUTOFMEMORY;
  }
  void Attach(BSTR text) {
    // Without this test, attaching the string already held would free it and keep a dangling
    // pointer.
    if (text == m_str) return;
    SysFreeString(m_str);
    m_str = text;
  }
  BSTR Detach() noexcept { return std::exchange(m_str, nullptr); }
  void Empty() { Attach(nullptr); }
  HRESULT Append(const OLECHAR* text, int len) {
    UINT old = Length();
    // The joined string is complete before Attach frees the old one, so text may point into m_str
    // and a failed allocation leaves the object unchanged. Appending "cd" to "ab" gives old = 2,
    // four characters allocated, and the new text at indexes 2 and 3. len must not be negative.
    BSTR joined = SysAllocStringLen(nullptr, old + static_cast<UINT>(len));
    if (!joined) return E_OUTOFMEMORY;
    for (UINT i = 0; i < old; ++i) joined[i] = m_str[i];
    for (int i = 0; i < len; ++i) joined[old + static_cast<UINT>(i)] = text[i];
    Attach(joined);
    return S_OK;
  }
  HRESULT Append(const CComBSTR& other) { return Append(other.m_str, static_cast<int>(other.Length())); }
  HRESULT Append(const char* utf8) { return Append(CComBSTR(utf8)); }
  CComBSTR& operator+=(const CComBSTR& other) {
    Append(other);
    return *this;
  }
  // The text as UTF-8.
  std::string ToUtf8() const { return ZorUtf8FromBstr(m_str); }

  BSTR m_str = nullptr;
};
