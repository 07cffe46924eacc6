// The named lists of the preferences: watch lists and FX boards (a name
// and its symbols text) and baskets (a name). Plain values, owned by the
// preferences data and guarded by the preferences object's lock.
#pragma once
#include <string>
#include <vector>

struct WATCHLIST {
  std::string name;
  std::string symbols;  // as the windows store it, usually "IBM,MSFT"
  bool operator==(const WATCHLIST&) const = default;
};
using CWatchArray = std::vector<WATCHLIST>;

struct ORDBASKET {
  std::string name;
  bool operator==(const ORDBASKET&) const = default;
};
using CBasketArray = std::vector<ORDBASKET>;
