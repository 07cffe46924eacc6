// The exchange table of tick records: the short name of each of the 256
// exchange indexes. Constant; any thread.
#pragma once
#include <cstdint>

const char* HistExchangeShortName(uint8_t index);
