// Screen metrics. The primary display's size: the environment variable
// ZOR_SCREEN_SIZE as "WxH" when it is set and readable (read at every call,
// so a test may change it), else the size of the screen the window layer
// shows its windows on (its size source, installed when it loads), else
// 1920 x 1080 (headless). Any thread.
#pragma once
#include "win/wintypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;  // the width of a vertical scroll bar: 16, as the window layer draws it
constexpr int SM_SWAPBUTTON = 23;  // nonzero when the mouse's left and right buttons are swapped

// Answers the size of the screen windows go to; false when there is none.
// Called on any thread, with no lock held.
using ZORSCREENSIZEPROC = bool (*)(int* width, int* height);

extern "C" {
// The width (SM_CXSCREEN) or height (SM_CYSCREEN) in pixels, SM_CXVSCROLL,
// SM_SWAPBUTTON; 0 for other indexes.
ZOR_PLATFORM_API int GetSystemMetrics(int index);
// Swaps the meaning of the mouse's buttons (the user's setting, process-wide)
// or restores it; answers whether they were swapped before.
ZOR_PLATFORM_API BOOL SwapMouseButton(BOOL swap);
// Set by the window layer at load (null: none).
ZOR_PLATFORM_API void ZorSetScreenSizeSource(ZORSCREENSIZEPROC source);
}
