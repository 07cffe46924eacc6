// Which of the sheet's optional pages show, from the host application's
// id, the settings key and the user's basket control count.
#pragma once
#include "win/wintypes.h"

struct PrefsPageRules {
  bool showL2 = true;
  bool showOptChain = true;
  bool showBasket = false;
};

// Level II and option chain show unless the host is 2, 4 or 6; for a host
// other than 0 and 10 "ForceEnableL2" / "ForceEnableOptChain" (non-zero)
// show them too. The basket page shows for a non-zero count, unless
// "EnableBasket" of the settings key read for those hosts says 0.
PrefsPageRules GetPrefsPageRules(LONG hostId, LONG basketCount);
