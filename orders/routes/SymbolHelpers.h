// Symbol classification and forex lot arithmetic shared by the order
// module's collections and checks. Pure functions, any thread.
#pragma once
#include <string_view>

#include "com/oleauto.h"

// "+..." is an option symbol, "/..." a future; null is neither.
BOOL IsOptionSymbol(const char* symbol);
BOOL IsFutureSymbol(const char* symbol);
// A currency pair: 7 or 9 characters with '/' at index 3 ("EUR/USD").
bool IsForexSymbol(std::string_view symbol);
// At least 5 characters beginning with "CAT." or "CAV."; null is not.
BOOL IsCanadianSymbol(BSTR symbol);
BOOL IsCanadianSymbol(const char* symbol);
// Truncated toward zero to a multiple of 100.
double MakeRoundForexLot(const double& quantity);
LONG MakeRoundForexLot(LONG quantity);
// The quantity in lots of the preferences' forex lot size.
double ForexTrueQtyToLots(LONG quantity);
