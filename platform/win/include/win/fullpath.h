// GetFullPathNameA: a path made absolute against the current directory, with
// "." and ".." resolved as text and "/" as the separator. Any thread.
#pragma once
#include "win/wintypes.h"

extern "C" {
// Answers the length written (without the terminating zero); when `buffer`
// holds fewer than length + 1 bytes, the size needed (with the zero) and
// `buffer` untouched; 0 with the last error set on failure (an empty path
// gives ERROR_INVALID_NAME). *filePart, when asked for, points at the last
// name in `buffer`, or is null when the path ends in "/".
ZOR_PLATFORM_API DWORD GetFullPathNameA(const char* path, DWORD bufferLength, char* buffer, char** filePart);
}
