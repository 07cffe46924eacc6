// The indicators the control offers: number, name, parameters with their
// defaults, whether it is drawn over the prices (in the price panel) or in
// a panel of its own, and how its lines are worked out from the records.
// Static data; any thread.
#pragma once
#include <string>
#include <vector>

#include "averages.h"
#include "win/wintypes.h"

namespace stockchart::ind {

// The records an indicator reads: one value per record (NaN: none).
struct Prices {
  Line open, high, low, close, volume;
};

struct Parameter {
  const char* name;
  double value;  // the default
};

struct Indicator {
  LONG number;
  const char* name;
  bool overPrices;                    // drawn with the prices
  std::vector<Parameter> parameters;  // in order
  std::vector<const char*> lines;     // the names of its lines; the first in the series colour
  std::vector<Line> (*compute)(const Prices& prices, const std::vector<double>& params);
};

// In the order the control enumerates them.
const std::vector<Indicator>& Catalogue();
const Indicator* Find(LONG number);

// The indicator's lines for the records, each one value per record (NaN:
// none). Parameters missing from `params` take their defaults; a period
// below 1 gives no values. Records without a close are passed over and
// get none.
std::vector<Line> Compute(const Indicator& indicator, const Prices& prices, const std::vector<double>& params);

}  // namespace stockchart::ind
