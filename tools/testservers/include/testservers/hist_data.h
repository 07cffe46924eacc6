// The history the test history server answers with: text records (newest
// first, '|' between fields, '\n' after each) generated from the price walk
// of the quote feed, walked back from the symbol's start price, and the
// payload that carries them (12-byte head, zlib stream). Pure; any thread.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testservers {

struct HistQuery {
  std::string symbol;
  int32_t kind = 0;    // 0 day, 1 minute, 2 tick; 3..5 the same for '+' symbols
  int32_t period = 0;  // minute bars: the bar's length in seconds (0 or less: 60); ticks: the filter
  int32_t start = 0, stop = 0;  // day bars: packed dates; else seconds since 1970 UTC; 0: open
  int32_t maxRecords = 0;       // 0: the generator's own limit
};

struct HistText {
  std::string lines;
  uint32_t count = 0;
};

// Start prices by symbol (the quote feed's random walk by default) and the
// seed; unknown symbols have no history.
struct HistDataOptions {
  std::vector<std::pair<std::string, double>> symbols{{"IBM", 120.0}, {"MSFT", 310.0}, {"EUR/USD", 1.1}};
  uint32_t seed = 1;
  int64_t nowSeconds = 0;  // the open end of a range; 0: the system clock
};

// The records a query asks for, at most maxRecords (or 5000 days, 20000
// bars, 50000 ticks), newest first; no lines for an unknown symbol.
HistText historyText(const HistQuery& query, const HistDataOptions& options);

// The payload of the lines: head (total length, 0, count) and the zlib
// stream of the text.
std::vector<uint8_t> historyPayload(const std::string& lines, uint32_t count);

}  // namespace testservers
