/*
 * Classifies symbols by their leading characters or the place of a slash, and does forex rounding
 * and lot conversion. The lot size is a shared atomic read at each conversion.
 */
#include "SymbolHelpers.h"

#include <cmath>
#include <cstring>

#include "zorcommon/ForexLotSize.h"

namespace {
// Pure ASCII prefixes, so wide and narrow texts are compared the same way.
template <class Char>
BOOL CanadianPrefix(const Char* symbol, size_t length) {
  // This also keeps the four reads below in range; a bare "CAT." has four characters and is
  // refused.
  if (!symbol || length < 5) return FALSE;
  return symbol[0] == 'C' && symbol[1] == 'A' && (symbol[2] == 'T' || symbol[2] == 'V') && symbol[3] == '.';
}
}  // namespace

BOOL IsOptionSymbol(const char* symbol) { return symbol && symbol[0] == '+'; }

BOOL IsFutureSymbol(const char* symbol) { return symbol && symbol[0] == '/'; }

bool IsForexSymbol(std::string_view symbol) {
  // The length is tested first, so index 3 exists when it is read.
  return (symbol.size() == 7 || symbol.size() == 9) && symbol[3] == '/';
}

BOOL IsCanadianSymbol(BSTR symbol) { return CanadianPrefix(symbol, symbol ? SysStringLen(symbol) : 0); }

BOOL IsCanadianSymbol(const char* symbol) { return CanadianPrefix(symbol, symbol ? std::strlen(symbol) : 0); }

// 199.9 / 100 is 1.999, cut to 1, giving 100; -150 gives -100.
double MakeRoundForexLot(const double& quantity) { return std::trunc(quantity / 100.0) * 100.0; }

LONG MakeRoundForexLot(LONG quantity) { return quantity / 100 * 100; }

// The cast comes before the division, which keeps part lots: 25000 at a lot size of 10000 is 2.5.
double ForexTrueQtyToLots(LONG quantity) { return static_cast<double>(quantity) / g_lForexLotSize.load(); }
