/*
 * Turns a live print into a tick and applies it to the end of a record array. HistTickFromPrint
 * builds the tick; one of the HistAdd functions then appends it or, if HistTickMakesBars lets it
 * through, works it into the last bar, and returns the event to announce. Earlier bars are never
 * touched, so the arrays must be ordered oldest first.
 */
#include "HistLiveUpdate.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "HistTime.h"
#include "SaturatingSum.h"
#include "idl/zorhist.h"

namespace {

// Trade conditions that never move a bar.
constexpr uint8_t kIgnoredConditions[] = {1, 2, 5, 6, 8, 23, 34, 41, 53, 55};

// Up and down tick counts stop at this value.
constexpr uint32_t kDirectionTickLimit = 255;

// The whole text must be FX. A null BSTR counts as no match, and the tests stop at the first
// difference, so a shorter text is not read past its end.
bool IsForexMarket(BSTR market) {
  return market && market[0] == L'F' && market[1] == L'X' && market[2] == 0;
}

// A price of 0 in a bar means not set yet, so the first tick fills open, high and low alike.
template <class Bar>
void UpdateBar(Bar& bar, const Kq_TICK& tick) {
  const double price = tick.price;
  if (bar.open == 0) bar.open = price;
  bar.close = price;
  if (price > bar.high || bar.high == 0) bar.high = price;
  if (price < bar.low || bar.low == 0) bar.low = price;
  if ((tick.flags & kTickQuote) == 0) {
    AddSaturating(bar.totalVolume, tick.volume);
    AddSaturating(bar.totalTicks, 1);
    if (tick.direction == kTickUp) {
      AddSaturating(bar.upVolume, tick.volume);
      AddSaturating(bar.upTicks, 1, kDirectionTickLimit);
    } else if (tick.direction == kTickDown) {
      AddSaturating(bar.downVolume, tick.volume);
      AddSaturating(bar.downTicks, 1, kDirectionTickLimit);
    }
  } else if (tick.flags & kTickForex) {
    // A forex quote counts as one unit of volume and leaves the tick counts alone.
    AddSaturating(bar.totalVolume, 1);
  }
}

// Appends, growing by whole blocks; false when memory fails.
template <class Record>
bool Append(std::vector<Record>& records, const Record& record, size_t growth) {
  try {
    // Reserving a fixed block replaces the vector's own growth: a full tick array of 10000 goes to
    // 20000, then 30000. If the memory is refused, the records already stored stay as they were.
    if (records.size() == records.capacity()) records.reserve(records.capacity() + growth);
    records.push_back(record);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

Kq_TICK HistTickFromPrint(const TSRECORD& print) {
  Kq_TICK tick;
  tick.time = HistEpochFromUtcDate(print.dtTime);
  if (print.lType == 2) {
    tick.flags = kTickAsk;
  } else if (print.lType == 1) {
    tick.flags = kTickBid;
    // Only bids get the forex flag, so an ask built here never moves a bar.
    if (IsForexMarket(print.bstrMarket)) tick.flags |= kTickForex;
  }
  if (print.lStatus == 1) tick.flags |= kTickStatus1;
  else if (print.lStatus == 2) tick.flags |= kTickStatus2;
  else if (print.lStatus == 3) tick.flags |= kTickStatus3;
  tick.condition = static_cast<uint8_t>(print.lConditionEx >= 100 ? print.lCondition - 100 : print.lCondition);
  tick.price = print.dPrice;
  tick.volume = print.lSize;
  return tick;
}

bool HistTickMakesBars(const Kq_TICK& tick) {
  if (tick.flags & kTickStatusMask) return false;
  if ((tick.flags & kTickQuote) == 0)
    return std::find(std::begin(kIgnoredConditions), std::end(kIgnoredConditions), tick.condition) ==
           std::end(kIgnoredConditions);
  return (tick.flags & kTickForex) != 0;
}

int32_t HistAddTick(std::vector<Kq_TICK>& ticks, const Kq_TICK& tick) {
  return Append(ticks, tick, kTickGrowth) ? hetNew : kHistNoEvent;
}

int32_t HistAddTickToMinuteBars(std::vector<Kq_MINBAR>& bars, const Kq_TICK& tick, int32_t periodSeconds) {
  if (!HistTickMakesBars(tick)) return kHistNoEvent;
  const int64_t length = periodSeconds > 0 ? periodSeconds : 60;
  int32_t result = hetUpdate;
  // The sum is 64-bit so that it can't overflow near the end of the 32-bit time range. A tick
  // older than the newest bar also fails this test and goes into that bar.
  if (bars.empty() || tick.time >= int64_t{bars.back().time} + length) {
    Kq_MINBAR bar;
    // Floor division: a bar starts on a multiple of its length, before 1970 too.
    const int64_t t = tick.time;
    // With a length of 60, time 125 gives 120 and time -1 gives -60; plain division would put -1
    // in the bar at 0.
    bar.time = static_cast<int32_t>((t >= 0 ? t / length : (t - length + 1) / length) * length);
    if (!Append(bars, bar, kMinuteBarGrowth)) return kHistNoEvent;
    result = hetNew;
  }
  UpdateBar(bars.back(), tick);
  return result;
}

int32_t HistAddTickToDayBars(std::vector<Kq_DAYBAR>& bars, const Kq_TICK& tick) {
  if (!HistTickMakesBars(tick) || bars.empty()) return kHistNoEvent;
  // The trading day is the date five hours behind UTC.
  using namespace std::chrono;
  // The shift is 18000 seconds, so a tick at 03:00 UTC on 2 January belongs to 1 January.
  const year_month_day day{floor<days>(sys_seconds(seconds(int64_t{tick.time} - 18000)))};
  Kq_DAYBAR probe;
  probe.year = static_cast<uint16_t>(static_cast<int>(day.year()));
  probe.month = static_cast<uint8_t>(static_cast<unsigned>(day.month()));
  probe.day = static_cast<uint8_t>(static_cast<unsigned>(day.day()));
  // A tick of a later day is dropped, while one of an earlier day still updates the newest bar.
  if (bars.back().DateKey() < probe.DateKey()) return kHistNoEvent;
  UpdateBar(bars.back(), tick);
  return hetUpdate;
}
