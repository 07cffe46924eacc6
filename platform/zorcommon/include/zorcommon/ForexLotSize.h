// The quantity of one forex lot and whether forex quantities are shown in
// lots, set by the preferences when they load or change and read by the
// quantity formatting, the windows and the order module. Any thread.
#pragma once
#include <atomic>

#include "win/wintypes.h"

extern ZOR_PLATFORM_API std::atomic<LONG> g_lForexLotSize;
extern ZOR_PLATFORM_API std::atomic<BOOL> g_bForexUseLots;

ZOR_PLATFORM_API void SetForexLotSize(LONG size);
ZOR_PLATFORM_API void SetForexUseLots(BOOL lots);
