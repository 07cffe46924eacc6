// The screen: when the environment names an X display (DISPLAY) and the
// display can be opened, visible top-level windows are X11 windows drawn by
// the same painting code, and X input arrives as the layer's mouse and
// keyboard messages on each window's owner thread. Without a display the
// layer is headless. Decided once per process, at the first window. Any
// thread.
#pragma once
#include "win/wintypes.h"

// Whether windows go to a screen.
ZOR_PLATFORM_API bool ZorScreenActive();
