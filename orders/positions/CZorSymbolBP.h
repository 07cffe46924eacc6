// Buying power of an account for a symbol: how much it can buy and how
// many units that is at a price, from the account's excess, margin
// multiplier and currency (a copy taken under the account's lock), the
// symbol's type and reference data (CSymbolData) and quote snapshots of the
// quote server. Keeps nothing; any thread (the quote server is called
// synchronously on it).
#pragma once
#include <string>

#include "idl/zorquotes.h"

struct SymbolBPInputs {
  double currentExcess = 0.0;
  double mmrMultiplier = 1.0;
  std::string currency = "USD";
};

// 0 for an empty symbol, a future of unknown margin or a forex pair without
// a related pair; quotes may be null (no quote known).
double SymbolBuyingPower(const SymbolBPInputs& in, const std::string& symbol, IZorQuotes* quotes);
// The same as a number of units at price; a price that is not above 0
// gives 0 where the quantity divides by it.
LONG SymbolBuyingPowerQuantity(const SymbolBPInputs& in, const std::string& symbol, double price,
                               IZorQuotes* quotes);
