// Numbers in the text of the suite's documents, never by the process
// locale. The readers take what atol and atof take (leading blanks, a sign,
// then digits); a text that holds no number, or no finite one, reads as 0;
// a whole number beyond 32 bits reads as the nearest limit. Pure
// functions; any thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "win/wintypes.h"

ZOR_PLATFORM_API int32_t ZorTextToLong(std::string_view text);
// As strtoul: a negative number wraps to its 32-bit pattern.
ZOR_PLATFORM_API uint32_t ZorTextToUlong(std::string_view text);
ZOR_PLATFORM_API double ZorTextToDouble(std::string_view text);
ZOR_PLATFORM_API std::string ZorLongText(int64_t value);
// The shortest text that reads back as the same double.
ZOR_PLATFORM_API std::string ZorDoubleText(double value);
// As printf's "%g".
ZOR_PLATFORM_API std::string ZorGText(double value);
// As printf's "%.*f" with that many decimals.
ZOR_PLATFORM_API std::string ZorFixedText(double value, int decimals);
