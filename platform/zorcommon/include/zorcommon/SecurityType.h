// The security type of a symbol from its text alone: the values of the
// type library's enumSecurityType (0 equity, 1 future, 2 option, 3 forex).
// Pure, any thread.
#pragma once
#include <cstdint>

#include "win/wintypes.h"

// "+..." option, "/..." future, a pair of 7 or 9 characters with '/' at
// index 3 forex, anything else (null included) equity.
ZOR_PLATFORM_API int32_t GetSecurityType(const char* symbol);
