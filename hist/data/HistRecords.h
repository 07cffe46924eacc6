// The records a history data object keeps: ticks, minute bars and day bars,
// field for field as the history server's payload and the live feed fill
// them. Times are seconds since 1970 UTC. Plain values; the owning object's
// lock guards the arrays that hold them.
#pragma once
#include <cstdint>

#include "win/wintypes.h"

// Tick flags.
constexpr uint8_t kTickAsk = 0x80;
constexpr uint8_t kTickBid = 0x40;
constexpr uint8_t kTickQuote = kTickAsk | kTickBid;
constexpr uint8_t kTickForex = 0x10;  // on a quote tick only
constexpr uint8_t kTickStatusMask = 0x07;
constexpr uint8_t kTickStatus1 = 0x04, kTickStatus2 = 0x02, kTickStatus3 = 0x01;
// Tick directions.
constexpr uint8_t kTickUp = 0x10;
constexpr uint8_t kTickDown = 0x20;

struct Kq_TICK {
  int32_t time = 0;
  uint8_t exchange = 0;  // index into the exchange table
  uint8_t flags = 0;
  uint8_t direction = 0;
  uint8_t condition = 0;
  double price = 0;
  int32_t volume = 0;
  int32_t reserved = 0;
};

struct Kq_MINBAR {
  int32_t time = 0;  // the bar's start
  double open = 0, high = 0, low = 0, close = 0;
  int32_t totalVolume = 0, upVolume = 0, downVolume = 0;
  uint16_t totalTicks = 0, upTicks = 0, downTicks = 0, bidAskTicks = 0;
};

struct Kq_DAYBAR {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
  double open = 0, high = 0, low = 0, close = 0;
  int32_t totalVolume = 0, upVolume = 0, downVolume = 0, openInterest = 0;
  uint32_t totalTicks = 0, upTicks = 0, downTicks = 0;

  // Year, month and day as one number that orders like the date.
  uint32_t DateKey() const { return (uint32_t{year} << 16) | (uint32_t{month} << 8) | day; }
};

// Kinds of a request (tag 562); a symbol that starts with '+' adds 3.
enum HistKind : int32_t { hkDay = 0, hkMinute = 1, hkTick = 2, hkPlusOffset = 3 };
