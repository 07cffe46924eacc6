/*
 * Gives an account type number its display text; a number without a name, such as 5, comes back as
 * its digits.
 */
#include "zorcommon/AccountTypeText.h"

std::string AccountTypeText(LONG type) {
  switch (type) {
    case 1: return "Cash";
    case 2: return "Margin";
    case 3: return "Restricted - 1";
    case 4: return "Restricted";
    case 7: return "CAD Margin";
    case 8: return "CAD Margin 3";
    case 9: return "CAD Cash";
    case 10: return "Prop - 10";
    case 12: return "Prop - 12";
    case 20: return "Forex";
    default: return std::to_string(type);
  }
}
