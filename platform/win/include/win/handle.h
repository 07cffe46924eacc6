// Kernel object handles. Every handle a Create* call returns is the caller's
// own and must be closed with CloseHandle; the object lives until its last
// handle is closed and no wait or callback still uses it. Any thread.
#pragma once
#include "win/wintypes.h"

extern "C" {
ZOR_PLATFORM_API BOOL CloseHandle(HANDLE handle);
}
