// The fixed-size history records, oldest first in a data object's record
// array: a tick, a minute bar and a day bar, laid out byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct Kq_TICK {
  int32_t time;        // seconds since 1970 UTC
  uint8_t exchange;    // index into the exchange table
  uint8_t flags;       // 0x40 bid, 0x80 ask (neither: trade), 0x10 forex quote, 0x07 status
  uint8_t direction;   // 0x10 up, 0x20 down
  uint8_t condition;
  double price;
  int32_t volume;
  int32_t reserved;
};

struct Kq_MINBAR {
  int32_t time;  // the bar's start, seconds since 1970 UTC
  double open, high, low, close;
  int32_t totalVolume, upVolume, downVolume;
  uint16_t totalTicks, upTicks, downTicks, bidAskTicks;
};

struct Kq_DAYBAR {
  uint8_t day;
  uint8_t month;
  uint16_t year;  // with day and month, the first 32 bits compare as a date
  double open, high, low, close;
  int32_t totalVolume, upVolume, downVolume, openInterest;
  uint32_t totalTicks, upTicks, downTicks;
};
#pragma pack(pop)

static_assert(sizeof(Kq_TICK) == 24 && offsetof(Kq_TICK, price) == 8 && offsetof(Kq_TICK, volume) == 16);
static_assert(sizeof(Kq_MINBAR) == 56 && offsetof(Kq_MINBAR, totalVolume) == 36 && offsetof(Kq_MINBAR, totalTicks) == 48);
static_assert(sizeof(Kq_DAYBAR) == 64 && offsetof(Kq_DAYBAR, openInterest) == 48 && offsetof(Kq_DAYBAR, totalTicks) == 52);

// Kinds of a request (tag 562); a symbol that starts with '+' adds 3.
enum HistKind : int32_t { hkDay = 0, hkMinute = 1, hkTick = 2, hkPlusOffset = 3 };
