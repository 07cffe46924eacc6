/*
 * Cuts and tests symbols by their characters alone; a row cuts the suffix first, since the forex
 * test depends on the exact length.
 */
#include "PositionSymbols.h"

char SymbolRemoveDVPSuffix(std::string& symbol) {
  const size_t open = symbol.rfind('(');
  if (open == std::string::npos) return 0;
  const char kind = open + 1 < symbol.size() ? symbol[open + 1] : 0;
  symbol.erase(open);
  while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
  return kind;
}

bool IsForexSymbol(const std::string& symbol) {
  // The size test comes first, so index 3 is in range.
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}

BOOL IsFutureSymbol(const char* symbol) { return symbol && symbol[0] == '/'; }
