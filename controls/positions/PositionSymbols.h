// The symbol tests of position rows. Pure functions; any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

// Cuts a delivery-versus-payment suffix such as " (D)" off the symbol: from
// the last '(' on, then the blanks before it. Answers the character after
// that '(' (0 when there is none, or nothing follows it).
char SymbolRemoveDVPSuffix(std::string& symbol);
// A currency pair: 7 or 9 characters with '/' at index 3 ("EUR/USD").
bool IsForexSymbol(const std::string& symbol);
// A future: the symbol begins with '/'.
BOOL IsFutureSymbol(const char* symbol);
