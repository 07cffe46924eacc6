#include "zorcommon/ForexLotSize.h"

// The preferences' default until they load.
std::atomic<LONG> g_lForexLotSize{10000};
