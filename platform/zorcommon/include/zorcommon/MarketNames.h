// Market names as the preferences key their order defaults: a tier of a
// market stands for the market itself. Pure, any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

// The old Nasdaq tiers "NNM" and "SCM" give "NAS"; every other name is
// its own main market.
ZOR_PLATFORM_API std::string TierMarketToMainMarket(const std::string& market);
