// BSTR allocation: an 8-byte header (byte length in its second half) before
// the text keeps the text aligned and the length where SysStringByteLen finds it.
#include "com/bstr.h"
#include "win/utf8.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>
#include <wchar.h>
#include <wctype.h>

namespace {
constexpr size_t kHeader = 8;

uint32_t* LengthField(BSTR b) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(b) - 4); }

BSTR AllocBytes(const void* data, size_t bytes) {
  if (bytes > 0xFFFFFFF0u) return nullptr;
  // Text, then one wide NUL (and an extra byte so odd byte lengths stay terminated).
  char* block = static_cast<char*>(std::malloc(kHeader + bytes + sizeof(OLECHAR) + 1));
  if (!block) return nullptr;
  char* text = block + kHeader;
  if (data)
    std::memcpy(text, data, bytes);
  else
    std::memset(text, 0, bytes);
  std::memset(text + bytes, 0, sizeof(OLECHAR) + 1);
  BSTR b = reinterpret_cast<BSTR>(text);
  *LengthField(b) = static_cast<uint32_t>(bytes);
  return b;
}
}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return AllocBytes(text, std::wcslen(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  return AllocBytes(text, static_cast<size_t>(len) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT len) { return AllocBytes(bytes, len); }

INT SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (!target) return FALSE;
  BSTR fresh = SysAllocString(text);
  if (text && !fresh) return FALSE;
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}

INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT len) {
  if (!target) return FALSE;
  BSTR fresh = SysAllocStringLen(text, len);
  if (!fresh) return FALSE;
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<char*>(text) - kHeader);
}

UINT SysStringByteLen(BSTR text) { return text ? *LengthField(text) : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

namespace {
// The environment's collation (LC_ALL, LC_COLLATE, LANG), read once; null
// when the environment names no locale this system has.
locale_t UserLocale() {
  static const locale_t locale = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", nullptr);
  return locale;
}

HRESULT Ordered(int c) { return c < 0 ? VARCMP_LT : (c > 0 ? VARCMP_GT : VARCMP_EQ); }

std::wstring Folded(BSTR text, UINT len, ULONG flags, locale_t locale) {
  std::wstring out(text ? text : L"", len);
  if (flags & NORM_IGNORECASE)
    for (wchar_t& c : out) c = static_cast<wchar_t>(locale ? towlower_l(c, locale) : std::towlower(c));
  return out;
}
}  // namespace

LCID GetUserDefaultLCID() { return LOCALE_USER_DEFAULT; }

HRESULT VarBstrCmp(BSTR left, BSTR right, LCID lcid, ULONG flags) {
  UINT ll = SysStringLen(left), rl = SysStringLen(right);
  // A locale orders by its collation; a text that holds a NUL compares by
  // code point, as no collation reads past it.
  if (lcid != 0 && UserLocale() && std::wmemchr(left ? left : L"", 0, ll) == nullptr &&
      std::wmemchr(right ? right : L"", 0, rl) == nullptr) {
    const std::wstring a = Folded(left, ll, flags, UserLocale()), b = Folded(right, rl, flags, UserLocale());
    if (const int c = wcscoll_l(a.c_str(), b.c_str(), UserLocale())) return Ordered(c);
  }
  UINT n = ll < rl ? ll : rl;
  for (UINT i = 0; i < n; ++i) {
    wint_t a = static_cast<wint_t>(left[i]), b = static_cast<wint_t>(right[i]);
    if (flags & NORM_IGNORECASE) {
      a = std::towlower(a);
      b = std::towlower(b);
    }
    if (a != b) return a < b ? VARCMP_LT : VARCMP_GT;
  }
  return ll == rl ? VARCMP_EQ : (ll < rl ? VARCMP_LT : VARCMP_GT);
}

std::wstring ZorWideFromUtf8(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    bool ok = i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(L'\xFFFD');
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += extra + 1;
  }
  return out;
}

std::string ZorUtf8FromWide(std::wstring_view w) {
  std::string out;
  out.reserve(w.size());
  for (wchar_t wc : w) {
    uint32_t cp = static_cast<uint32_t>(wc);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    ZorAppendUtf8(out, cp);
  }
  return out;
}

BSTR ZorBstrFromUtf8(const char* text) {
  if (!text) return nullptr;
  return ZorBstrFromUtf8(std::string_view(text));
}

BSTR ZorBstrFromUtf8(std::string_view text) {
  std::wstring w = ZorWideFromUtf8(text);
  return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

std::string ZorUtf8FromBstr(BSTR text) {
  if (!text) return {};
  return ZorUtf8FromWide(std::wstring_view(text, SysStringLen(text)));
}
