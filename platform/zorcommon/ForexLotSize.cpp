#include "zorcommon/ForexLotSize.h"

// The preferences' default until they load.
std::atomic<LONG> g_lForexLotSize{10000};
std::atomic<BOOL> g_bForexUseLots{TRUE};

void SetForexLotSize(LONG size) { g_lForexLotSize = size; }
void SetForexUseLots(BOOL lots) { g_bForexUseLots = lots; }
