// Screen metrics. The primary display's size is a setting: the environment
// variable ZOR_SCREEN_SIZE as "WxH" (read at every call, so a test may change
// it), 1920 x 1080 when unset or unreadable. Any thread.
#pragma once
#include "win/wintypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

extern "C" {
// The width (SM_CXSCREEN) or height (SM_CYSCREEN) in pixels; 0 for other indexes.
ZOR_PLATFORM_API int GetSystemMetrics(int index);
}
