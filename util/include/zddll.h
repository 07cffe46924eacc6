// The utility library's C exports: logging, registry settings, formatting,
// string encryption, hashing and the layout chooser. Every export may be
// called from any thread unless its comment says otherwise. Buffers belong
// to the caller; no export writes beyond the size it is given.
#pragma once
#include "win/wintypes.h"

#define ZDDLL_API extern "C" __attribute__((visibility("default")))

// Severities of zd_msg / zd_sev_msg.
enum { ZD_DEBUG = 1, ZD_TRACE = 2, ZD_INFO = 3, ZD_WARNING = 4, ZD_CRITICAL = 5 };

// Logging. A message passes when its severity reaches the display threshold
// (it goes to the log viewer, cut to 255 characters with its prefix) or the
// log threshold (it goes to the day's file LOGS/MSGSmmdd.log under the working
// directory, cut to 510 characters). A message that passes neither costs no
// formatting. Failures are swallowed: logging never reports one.
ZDDLL_API void zd_msg(int severity, const char* text);  // text may be null (logged as "")
// printf rules; formatted into 1024 bytes, so at most 1023 characters are kept.
ZDDLL_API void zd_sev_msg(int severity, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The thresholds, shared by every process of the machine (1 to 5).
ZDDLL_API int zor_getDisplaySeverity();
ZDDLL_API int zor_getWriteSeverity();
// Shows the modal severities dialog owned by parent; the clicks take effect
// at once in every process. 1 after OK (both thresholds then saved in the
// registry), 0 after Cancel, -1 when the dialog cannot be shown.
ZDDLL_API int zor_setSeverities(HWND parent);

// Registry settings below Software\Ravelin\<key>. A getter never fails: a
// value that is missing or of the wrong type is answered with the default,
// which is written back. A stored string that does not fit the buffer is
// answered with the default too (and left as stored).
//
// The working directory ("CurrentDirectory" of "GlobalSettings"): at most
// len characters into out, the stored text as it is, unterminated when it
// fills len; when none is stored, the current directory with a trailing "/",
// terminated (at most len - 1 characters), which is then stored. Always true.
ZDDLL_API bool zd_getWorkingDirectory(char* out, int len);
// "InstallType" of "GlobalSettings", default 1.
ZDDLL_API int zd_getInstallType();
ZDDLL_API int zd_getIntValue(const char* key, const char* value, int defaultValue);
// Stored as "True"/"False"; a stored text starting with T, t, Y or y reads
// true, any other false; a text of 256 bytes or more is answered with the default.
ZDDLL_API bool zd_getBooleanValue(const char* key, const char* value, bool defaultValue);
// out holds len bytes. A stored, non-empty text that fits (with its zero)
// is copied terminated; otherwise out is zero-filled and receives at most len
// characters of the default (unterminated when the default fills len); a
// missing value is stored as the whole default. A null out or len <= 0 gets
// nothing.
ZDDLL_API void zd_getStringValue(const char* key, const char* value, char* out, int len, const char* defaultValue);
// Each true when the value was written.
ZDDLL_API bool zd_setIntValue(const char* key, const char* value, int data);
ZDDLL_API bool zd_setBooleanValue(const char* key, const char* value, bool data);  // "True" or "False"
ZDDLL_API bool zd_setStringValue(const char* key, const char* value, const char* text);

// Formatting. out receives at most size characters; a text that fills size
// exactly is left unterminated, so callers pass room for the text and its
// zero. The separators come from the locale read when the library loaded.
// A price with at least 2 (ZOR_FormatPriceEx: at least decimals) decimals and
// every significant digit up to the eighth; no grouping. decimals < 0 keeps
// all eight ("5.00000000").
ZDDLL_API void ZOR_FormatPrice(double value, char* out, int size);
ZDDLL_API void ZOR_FormatPriceEx(double value, char* out, int size, int decimals);
// A whole number with its sign, grouped by three: -1,234,567.
ZDDLL_API void ZOR_FormatLong(int32_t value, char* out, int size);
// Money with two decimals, grouping and "$" placed by the locale's money
// patterns: ($1,234.56) for a negative amount under pattern 0.
ZDDLL_API void ZOR_FormatMoney(double value, char* out, int size);

// Encryption and hashing.
// The cipher text of a text of at most 31 bytes: "P" and 64 lower-case hex
// digits, 65 characters. At most len - 1 characters go to out, always
// terminated (pass 66 bytes); answers the count written, 0 when the text is
// 32 bytes or longer, is null, or there is no key (out untouched).
ZDDLL_API int zor_encryptString(const char* text, char* out, int len);
// The plain text of a cipher text ("P" optional). At most len - 1 characters
// go to out, always terminated; answers the whole plain text's length (so a
// result of len or more means it was cut), 0 when the cipher is not below
// the modulus, is null, or there is no key (out untouched).
ZDDLL_API int zor_decryptString(const char* cipher, char* out, int len);
// SHA-256 of the text (null counts as empty) as 64 upper-case hex digits and
// a terminating zero: out holds 65 bytes.
ZDDLL_API void zor_hashString(const char* text, char* out);

// Layout chooser: of the files <folder>/<base>WIDTHxHEIGHT*.crv, the largest
// layout that fits the screen; its path (the name lower-cased) goes to out,
// which holds MAX_PATH bytes, terminated. Answers the path's length, or 0
// when none fits, an argument is null or the path would not fit MAX_PATH
// (out then untouched).
ZDDLL_API int zor_getBestLayout(const char* folder, const char* base, char* out);
