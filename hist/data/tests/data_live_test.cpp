// Live ticks on record sets: the tick a print makes, which ticks bars take,
// the minute-bar roll, the day-bar rules and the capped counters.
#include <gtest/gtest.h>

#include <vector>

#include "HistLiveUpdate.h"
#include "com/bstr.h"
#include "com/oledate.h"
#include "idl/zorhist.h"

namespace {

constexpr int32_t k10_00 = 1199268000;  // 2 January 2008 10:00:00 UTC

Kq_TICK Trade(int32_t time, double price, int32_t volume = 100, uint8_t condition = 0) {
  Kq_TICK t;
  t.time = time;
  t.price = price;
  t.volume = volume;
  t.condition = condition;
  return t;
}

Kq_TICK ForexBid(int32_t time, double price) {
  Kq_TICK t = Trade(time, price, 1000);
  t.flags = kTickBid | kTickForex;
  return t;
}

Kq_DAYBAR Day(int year, int month, int day) {
  Kq_DAYBAR d;
  d.year = static_cast<uint16_t>(year);
  d.month = static_cast<uint8_t>(month);
  d.day = static_cast<uint8_t>(day);
  return d;
}

struct PrintCase {
  const char* market;
  LONG type, status, condition, conditionEx;
  uint8_t flags, storedCondition;
};

TEST(HistLive, PrintBecomesTickWithItsFlagsAndCondition) {
  const PrintCase cases[] = {
      {"NASD", 0, 0, 12, 0, 0, 12},
      {"NASD", 2, 0, 0, 0, kTickAsk, 0},
      {"NASD", 1, 0, 0, 0, kTickBid, 0},
      {"FX", 1, 0, 0, 0, kTickBid | kTickForex, 0},
      {"FX", 2, 0, 0, 0, kTickAsk, 0},  // only a forex bid is marked forex
      {"NASD", 0, 1, 0, 0, kTickStatus1, 0},
      {"NASD", 0, 2, 0, 0, kTickStatus2, 0},
      {"NASD", 0, 3, 0, 0, kTickStatus3, 0},
      {"NASD", 0, 0, 153, 100, 0, 53},
      {"NASD", 0, 0, 153, 99, 0, 153},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.market << " type " << c.type << " status " << c.status << " cond "
                                    << c.condition << "/" << c.conditionEx);
    TSRECORD print{};
    print.bstrMarket = ZorBstrFromUtf8(c.market);
    print.dPrice = 12.5;
    print.lSize = 300;
    print.lType = c.type;
    print.lStatus = c.status;
    print.lCondition = c.condition;
    print.lConditionEx = c.conditionEx;
    // 10:01:00 exactly, as a date whose last bits fall short of it.
    print.dtTime = kUnixEpochAsDate + (k10_00 + 60) / 86400.0 - 1e-11;
    Kq_TICK tick = HistTickFromPrint(print);
    SysFreeString(print.bstrMarket);
    EXPECT_EQ(tick.flags, c.flags);
    EXPECT_EQ(tick.condition, c.storedCondition);
    EXPECT_EQ(tick.time, k10_00 + 60);
    EXPECT_EQ(tick.price, 12.5);
    EXPECT_EQ(tick.volume, 300);
    EXPECT_EQ(tick.exchange, 0);
    EXPECT_EQ(tick.direction, 0);
  }
}

TEST(HistLive, BarsTakeOnlyPlainTradesAndForexQuotes) {
  for (uint8_t condition : {1, 2, 5, 6, 8, 23, 34, 41, 53, 55})
    EXPECT_FALSE(HistTickMakesBars(Trade(k10_00, 1, 1, condition))) << int{condition};
  for (uint8_t condition : {0, 3, 4, 7, 9, 54, 56, 200})
    EXPECT_TRUE(HistTickMakesBars(Trade(k10_00, 1, 1, condition))) << int{condition};
  for (uint8_t status : {kTickStatus1, kTickStatus2, kTickStatus3}) {
    Kq_TICK t = Trade(k10_00, 1);
    t.flags = status;
    EXPECT_FALSE(HistTickMakesBars(t));
  }
  Kq_TICK bid = Trade(k10_00, 1);
  bid.flags = kTickBid;
  EXPECT_FALSE(HistTickMakesBars(bid));
  bid.flags = kTickAsk;
  EXPECT_FALSE(HistTickMakesBars(bid));
  EXPECT_TRUE(HistTickMakesBars(ForexBid(k10_00, 1)));
  // A condition that stops a trade does not stop a forex quote.
  Kq_TICK fx = ForexBid(k10_00, 1);
  fx.condition = 53;
  EXPECT_TRUE(HistTickMakesBars(fx));
}

TEST(HistLive, MinuteBarsRollOnTheirLengthAndUpdateTheNewest) {
  std::vector<Kq_MINBAR> bars;
  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 17, 10.0, 100), 0), hetNew);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].time, k10_00);
  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 30, 10.5, 200), 0), hetUpdate);
  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 45, 9.5, 50), 0), hetUpdate);
  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 50, 10.25, 1, 53), 0), kHistNoEvent);
  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 59, 10.25, 10), 0), hetUpdate);
  ASSERT_EQ(bars.size(), 1u);
  const Kq_MINBAR& first = bars[0];
  EXPECT_EQ(first.open, 10.0);
  EXPECT_EQ(first.high, 10.5);
  EXPECT_EQ(first.low, 9.5);
  EXPECT_EQ(first.close, 10.25);
  EXPECT_EQ(first.totalVolume, 360);
  EXPECT_EQ(first.totalTicks, 4);

  EXPECT_EQ(HistAddTickToMinuteBars(bars, Trade(k10_00 + 60, 11.0, 5), 0), hetNew);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1].time, k10_00 + 60);
  EXPECT_EQ(bars[1].open, 11.0);
  // A forex quote adds one to the volume and counts no tick.
  EXPECT_EQ(HistAddTickToMinuteBars(bars, ForexBid(k10_00 + 61, 11.5), 0), hetUpdate);
  EXPECT_EQ(bars[1].totalVolume, 6);
  EXPECT_EQ(bars[1].totalTicks, 1);
  EXPECT_EQ(bars[1].high, 11.5);

  // A gap starts the bar the tick falls in; other lengths align on their own multiples.
  std::vector<Kq_MINBAR> five;
  EXPECT_EQ(HistAddTickToMinuteBars(five, Trade(k10_00 + 299, 1), 300), hetNew);
  EXPECT_EQ(HistAddTickToMinuteBars(five, Trade(k10_00 + 1000, 1), 300), hetNew);
  EXPECT_EQ(five.back().time, k10_00 + 900);
}

TEST(HistLive, DirectionalCountsStopAt255) {
  std::vector<Kq_MINBAR> bars;
  std::vector<Kq_DAYBAR> days{Day(2008, 1, 2)};
  for (int i = 0; i < 300; ++i) {
    Kq_TICK up = Trade(k10_00 + 1, 10.0, 1);
    up.direction = kTickUp;
    Kq_TICK down = Trade(k10_00 + 2, 10.0, 2);
    down.direction = kTickDown;
    Kq_TICK both = Trade(k10_00 + 3, 10.0, 4);
    both.direction = kTickUp | kTickDown;  // neither up nor down
    for (const Kq_TICK& t : {up, down, both}) {
      HistAddTickToMinuteBars(bars, t, 0);
      HistAddTickToDayBars(days, t);
    }
  }
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].upTicks, 255);
  EXPECT_EQ(bars[0].downTicks, 255);
  EXPECT_EQ(bars[0].totalTicks, 900);
  EXPECT_EQ(bars[0].upVolume, 300);
  EXPECT_EQ(bars[0].downVolume, 600);
  EXPECT_EQ(bars[0].totalVolume, 2100);
  EXPECT_EQ(days[0].upTicks, 255u);
  EXPECT_EQ(days[0].downTicks, 255u);
  EXPECT_EQ(days[0].totalTicks, 900u);
}

TEST(HistLive, CountersStopAtTheirLargestValue) {
  std::vector<Kq_MINBAR> bars;
  HistAddTickToMinuteBars(bars, Trade(k10_00, 1.0, INT32_MAX), 0);
  HistAddTickToMinuteBars(bars, Trade(k10_00, 1.0, 5), 0);
  EXPECT_EQ(bars[0].totalVolume, INT32_MAX);
  bars[0].totalTicks = 65535;
  HistAddTickToMinuteBars(bars, Trade(k10_00, 1.0, 5), 0);
  EXPECT_EQ(bars[0].totalTicks, 65535);
}

TEST(HistLive, DayBarsOnlyUpdateTheNewestDayOnOrAfterTheTick) {
  std::vector<Kq_DAYBAR> none;
  EXPECT_EQ(HistAddTickToDayBars(none, Trade(k10_00, 1.0)), kHistNoEvent);
  EXPECT_TRUE(none.empty());

  std::vector<Kq_DAYBAR> days{Day(2008, 1, 1), Day(2008, 1, 2)};
  days[1].open = 20.0;
  days[1].high = 21.0;
  days[1].low = 19.0;
  days[1].close = 20.5;
  days[1].totalVolume = 1000;
  EXPECT_EQ(HistAddTickToDayBars(days, Trade(k10_00, 22.0, 10)), hetUpdate);
  EXPECT_EQ(days[1].high, 22.0);
  EXPECT_EQ(days[1].close, 22.0);
  EXPECT_EQ(days[1].open, 20.0);
  EXPECT_EQ(days[1].totalVolume, 1010);
  EXPECT_EQ(days[0].totalVolume, 0);

  // 3 January 03:00 UTC is still 2 January five hours behind; 05:00 is not.
  const int32_t jan3 = k10_00 + 14 * 3600;
  EXPECT_EQ(HistAddTickToDayBars(days, Trade(jan3 + 3 * 3600, 18.0)), hetUpdate);
  EXPECT_EQ(days[1].low, 18.0);
  EXPECT_EQ(HistAddTickToDayBars(days, Trade(jan3 + 5 * 3600, 30.0)), kHistNoEvent);
  EXPECT_EQ(days[1].high, 22.0);
  EXPECT_EQ(days.size(), 2u);
  // A tick of an earlier day still lands on the newest bar.
  EXPECT_EQ(HistAddTickToDayBars(days, Trade(k10_00 - 86400, 20.0)), hetUpdate);
  EXPECT_EQ(HistAddTickToDayBars(days, Trade(k10_00, 20.0, 1, 41)), kHistNoEvent);
}

// The trading day of a print turns at 05:00:00 UTC: a print in the last
// millisecond before it still belongs to the day before, one at it or a
// millisecond after to the next. The print carries its time as a date; its
// whole second counts, never a rounded one.
TEST(HistLive, ADaysLastPrintIsTheOneJustBeforeFiveInTheMorningUtc) {
  constexpr int64_t kJan3Ms = int64_t{1199318400} * 1000;  // 3 January 2008 00:00:00 UTC
  constexpr int64_t kFive = 5 * 3600 * 1000;
  struct Row {
    const char* at;
    int64_t unixMs;
    int32_t expected;  // on the newest bar, 2 January
  } rows[] = {
      {"04:59:59.000", kJan3Ms + kFive - 1000, hetUpdate},
      {"04:59:59.500", kJan3Ms + kFive - 500, hetUpdate},
      {"04:59:59.999", kJan3Ms + kFive - 1, hetUpdate},
      {"05:00:00.000", kJan3Ms + kFive, kHistNoEvent},
      {"05:00:00.001", kJan3Ms + kFive + 1, kHistNoEvent},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    TSRECORD print{};
    print.dPrice = 31.0;
    print.lSize = 7;
    print.dtTime = kUnixEpochAsDate + static_cast<double>(r.unixMs) / 86400000.0;
    const Kq_TICK tick = HistTickFromPrint(print);
    std::vector<Kq_DAYBAR> days{Day(2008, 1, 1), Day(2008, 1, 2)};
    days[1].open = days[1].high = days[1].low = days[1].close = 20.0;
    EXPECT_EQ(HistAddTickToDayBars(days, tick), r.expected);
    const bool taken = r.expected == hetUpdate;
    EXPECT_EQ(days[1].close, taken ? 31.0 : 20.0);
    EXPECT_EQ(days[1].totalVolume, taken ? 7 : 0);
    EXPECT_EQ(days.size(), 2u) << "a live print never starts a day";
    // The same print is the newest day's own when that day is 3 January.
    std::vector<Kq_DAYBAR> next{Day(2008, 1, 2), Day(2008, 1, 3)};
    EXPECT_EQ(HistAddTickToDayBars(next, tick), hetUpdate);
    EXPECT_EQ(next[1].close, 31.0);
  }
}

TEST(HistLive, TicksAppendAsNewestInBlocks) {
  std::vector<Kq_TICK> ticks;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HistAddTick(ticks, Trade(k10_00 + i, 1.0 + i, 1, 53)), hetNew);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.back().price, 3.0);
  EXPECT_EQ(ticks.back().condition, 53);
  EXPECT_GE(ticks.capacity(), kTickGrowth);
}

}  // namespace
