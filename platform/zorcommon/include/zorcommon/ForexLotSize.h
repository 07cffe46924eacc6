// The quantity of one forex lot, set by the preferences when they load or
// change and read by the quantity formatting and the order module. Any thread.
#pragma once
#include <atomic>

#include "win/wintypes.h"

extern ZOR_PLATFORM_API std::atomic<LONG> g_lForexLotSize;
