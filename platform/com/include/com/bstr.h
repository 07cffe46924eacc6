// BSTR: a wide string with its byte length stored just before the text and a
// NUL after it. The caller that receives a BSTR owns it and frees it with
// SysFreeString; a null BSTR reads as the empty string. UTF-8 is converted at
// this boundary (narrow strings inside modules are UTF-8).
#pragma once
#include <string>
#include <string_view>

#include "com/comtypes.h"

extern "C" {
ZOR_PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
// len characters of text (text may be null: the characters are then zeroed).
ZOR_PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT len);
// A BSTR holding len bytes; SysStringLen answers len / sizeof(OLECHAR).
ZOR_PLATFORM_API BSTR SysAllocStringByteLen(const char* bytes, UINT len);
ZOR_PLATFORM_API INT SysReAllocString(BSTR* target, const OLECHAR* text);
ZOR_PLATFORM_API INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT len);
ZOR_PLATFORM_API void SysFreeString(BSTR text);
ZOR_PLATFORM_API UINT SysStringLen(BSTR text);
ZOR_PLATFORM_API UINT SysStringByteLen(BSTR text);

// Comparison of two BSTRs (null = empty). lcid 0 compares code points; any
// other locale (LOCALE_USER_DEFAULT, GetUserDefaultLCID) collates as the
// user's environment locale does, equal collations by code point. flags:
// NORM_IGNORECASE compares without regard to case. Answers VARCMP_LT,
// VARCMP_EQ or VARCMP_GT.
ZOR_PLATFORM_API HRESULT VarBstrCmp(BSTR left, BSTR right, LCID lcid, ULONG flags);
// The user's locale: LOCALE_USER_DEFAULT (the environment's, read once).
ZOR_PLATFORM_API LCID GetUserDefaultLCID();
}

constexpr ULONG NORM_IGNORECASE = 0x1;
constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
constexpr HRESULT VARCMP_NULL = 3;

// UTF-8 <-> wide conversions; invalid UTF-8 bytes become U+FFFD.
ZOR_PLATFORM_API std::wstring ZorWideFromUtf8(std::string_view text);
ZOR_PLATFORM_API std::string ZorUtf8FromWide(std::wstring_view text);
// A new BSTR from UTF-8 text (null text gives a null BSTR).
ZOR_PLATFORM_API BSTR ZorBstrFromUtf8(const char* text);
ZOR_PLATFORM_API BSTR ZorBstrFromUtf8(std::string_view text);
// The UTF-8 text of a BSTR (null gives "").
ZOR_PLATFORM_API std::string ZorUtf8FromBstr(BSTR text);
