// How a live time-and-sales print becomes a tick and changes a record set:
// the tick's fields, which ticks a bar takes, the minute-bar roll and the
// day-bar rules. Pure functions over the record arrays; the data object
// calls them under its lock.
#pragma once
#include <vector>

#include "HistRecords.h"
#include "idl/zorquotes.h"

// What applying a tick did: the event to deliver, or nothing.
constexpr int32_t kHistNoEvent = -1;

// Block sizes by which the arrays grow when full.
constexpr size_t kTickGrowth = 10000;
constexpr size_t kMinuteBarGrowth = 200;

Kq_TICK HistTickFromPrint(const TSRECORD& print);

// False for ticks with a status, trades under the conditions that do not
// make a price, and quote ticks other than forex quotes.
bool HistTickMakesBars(const Kq_TICK& tick);

// Each answers hetNew, hetUpdate or kHistNoEvent (also when memory fails).
int32_t HistAddTick(std::vector<Kq_TICK>& ticks, const Kq_TICK& tick);
// Bars of periodSeconds (60 when it is 0 or less).
int32_t HistAddTickToMinuteBars(std::vector<Kq_MINBAR>& bars, const Kq_TICK& tick, int32_t periodSeconds);
// Live ticks only update the newest day; they never start one.
int32_t HistAddTickToDayBars(std::vector<Kq_DAYBAR>& bars, const Kq_TICK& tick);
