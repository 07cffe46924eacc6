// The utility library's C exports: logging, registry settings, formatting,
// string encryption, hashing and the layout chooser. Every export may be
// called from any thread unless its comment says otherwise.
#pragma once
#include "win/wintypes.h"

#define ZDDLL_API extern "C" __attribute__((visibility("default")))

// Severities of zd_msg / zd_sev_msg.
enum { ZD_DEBUG = 1, ZD_TRACE = 2, ZD_INFO = 3, ZD_WARNING = 4, ZD_CRITICAL = 5 };

// Logging
ZDDLL_API void zd_msg(int severity, const char* text);
ZDDLL_API void zd_sev_msg(int severity, const char* format, ...) __attribute__((format(printf, 2, 3)));
ZDDLL_API int zor_getDisplaySeverity();
ZDDLL_API int zor_getWriteSeverity();
ZDDLL_API int zor_setSeverities(HWND parent);

// Registry settings below Software\Ravelin\<key>
ZDDLL_API bool zd_getWorkingDirectory(char* out, int len);
ZDDLL_API int zd_getInstallType();
ZDDLL_API int zd_getIntValue(const char* key, const char* value, int defaultValue);
ZDDLL_API bool zd_getBooleanValue(const char* key, const char* value, bool defaultValue);
ZDDLL_API void zd_getStringValue(const char* key, const char* value, char* out, int len, const char* defaultValue);
ZDDLL_API bool zd_setIntValue(const char* key, const char* value, int data);
ZDDLL_API bool zd_setBooleanValue(const char* key, const char* value, bool data);
ZDDLL_API bool zd_setStringValue(const char* key, const char* value, const char* text);

// Formatting
ZDDLL_API void ZOR_FormatPrice(double value, char* out, int size);
ZDDLL_API void ZOR_FormatPriceEx(double value, char* out, int size, int decimals);
ZDDLL_API void ZOR_FormatLong(int32_t value, char* out, int size);
ZDDLL_API void ZOR_FormatMoney(double value, char* out, int size);

// Encryption and hashing
ZDDLL_API int zor_encryptString(const char* text, char* out, int len);
ZDDLL_API int zor_decryptString(const char* cipher, char* out, int len);
ZDDLL_API void zor_hashString(const char* text, char* out);

// Layout chooser
ZDDLL_API int zor_getBestLayout(const char* folder, const char* base, char* out);
