// The start and stop of a request as the history server reads them (tags
// 565 and 566): day bars (kind 0) as packed dates, year * 65536 + month *
// 256 + day, both 0 when the start is 0; every other kind as seconds since
// 1970 UTC, 0 for a date of 0. The dates given are UTC. Any thread.
#pragma once
#include "com/comtypes.h"

void HistRequestRange(LONG kind, DATE start, DATE stop, LONG* startOut, LONG* stopOut);
