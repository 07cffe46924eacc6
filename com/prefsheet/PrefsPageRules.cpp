/*
 * Starts from the host's defaults, lets the force values only add pages, then lets the basket
 * value only remove one, using the key left open by the last force check.
 */
#include "PrefsPageRules.h"

#include "zorcommon/CRegistry.h"

namespace {

// A failed open, a failed read and a value of 0 all mean not forced.
bool ForceEnabled(CZorRegistry& reg, const char* name) {
  reg.Close();
  DWORD value = 0;
  return reg.Open() && reg.GetDWORD(name, value) && value != 0;
}

}  // namespace

PrefsPageRules GetPrefsPageRules(LONG hostId, LONG basketCount) {
  PrefsPageRules rules;
  const bool restricted = hostId == 2 || hostId == 4 || hostId == 6;
  rules.showL2 = rules.showOptChain = !restricted;
  CZorRegistry reg;
  if (hostId != 0 && hostId != 10) {
    if (ForceEnabled(reg, "ForceEnableL2")) rules.showL2 = true;
    if (ForceEnabled(reg, "ForceEnableOptChain")) rules.showOptChain = true;
  }
  rules.showBasket = basketCount != 0;
  // Read only through a key that was opened: with host 0 or 10 the count
  // alone decides.
  DWORD enable = 0;
  // If the value can't be read, the page stays shown.
  if (rules.showBasket && reg.IsOpen() && reg.GetDWORD("EnableBasket", enable)) rules.showBasket = enable != 0;
  return rules;
}
