/*
 * Generates price history as text records, newest first, and packs such text into a compressed
 * payload. historyText seeds a generator and starts one price walk per call, then takes daily, bar
 * or tick records from it by kind. All records of a call share that walk, so a daily or bar record
 * closes at the price where the next newer one opens. historyPayload is separate: it takes
 * finished lines and a count and puts a 12-byte header before the compressed bytes.
 */
#include "testservers/hist_data.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "testservers/price_walk.h"

namespace testservers {

namespace {

using namespace std::chrono;

// These cap the records of one reply whatever the client asks for.
constexpr uint32_t kMaxDays = 5000, kMaxBars = 20000, kMaxTicks = 50000;
constexpr int32_t kStepsPerDay = 390;  // one walk step per minute of a session

std::string priceText(double price) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, price, std::chars_format::fixed, 4).ptr);
}

// The walk of one record: its steps, from the newest price back.
struct Span {
  double open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0, upVolume = 0, downVolume = 0;
  int32_t ticks = 0, upTicks = 0, downTicks = 0;
};

// Walking back: the record's close is the present price, each step moves to
// an older one, and the last price reached is the open.
Span walkBack(PriceWalk& walk, std::mt19937& rng, int32_t steps) {
  Span s;
  // With prices 100, 99, 101 met while walking back, close is 100, low 99, and both high and open
  // are 101.
  s.close = s.high = s.low = walk.price();
  for (int32_t i = 0; i < steps; ++i) {
    const int32_t size = walk.size(rng);
    const int64_t move = walk.step(rng);
    s.volume += size;
    // A step without a move counts here and in the volume but on neither side, so upTicks plus
    // downTicks can be less than ticks.
    ++s.ticks;
    // The step from the older price up to the later one was an up tick.
    if (move < 0) {
      s.upVolume += size;
      ++s.upTicks;
    } else if (move > 0) {
      s.downVolume += size;
      ++s.downTicks;
    }
    s.high = std::max(s.high, walk.price());
    s.low = std::min(s.low, walk.price());
  }
  s.open = walk.price();
  return s;
}

int64_t now(const HistDataOptions& o) {
  // A nonzero nowSeconds replaces the clock, which makes the default stop time repeatable.
  return o.nowSeconds != 0 ? o.nowSeconds : duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The year sits above bit 16, the month in the next eight bits and the day in the lowest eight:
// 0x07E8030F is year 2024, month 3, day 15.
year_month_day unpack(int32_t packed) {
  return year_month_day(year(packed >> 16), month(static_cast<unsigned>(packed >> 8 & 0xff)),
                        day(static_cast<unsigned>(packed & 0xff)));
}

}  // namespace

HistText historyText(const HistQuery& q, const HistDataOptions& o) {
  HistText out;
  auto it = std::find_if(o.symbols.begin(), o.symbols.end(), [&](const auto& s) { return s.first == q.symbol; });
  // An unknown symbol gives no lines and a count of zero, not an error.
  if (it == o.symbols.end()) return out;
  std::mt19937 rng(o.seed);
  PriceWalk walk(q.symbol, it->second);
  // Kinds 3 to 5 fold onto 0 to 2. The daily branch still needs q.kind, because kind 0 carries
  // packed dates and kind 3 carries seconds.
  const int32_t kind = q.kind >= 3 ? q.kind - 3 : q.kind;
  char line[256];

  if (kind == 0) {
    // Weekdays back from the stop date (or today), down to the start date.
    const bool packed = q.kind == 0;
    sys_days last = floor<days>(sys_seconds(seconds(now(o))));
    sys_days first = sys_days(year(1970) / 1 / 1);
    if (packed && q.start != 0) {
      first = sys_days(unpack(q.start));
      if (q.stop != 0) last = sys_days(unpack(q.stop));
    } else if (!packed) {
      if (q.start != 0) first = floor<days>(sys_seconds(seconds(q.start)));
      if (q.stop != 0) last = floor<days>(sys_seconds(seconds(q.stop)));
    }
    // Zero or less means no limit of the client's own: 0 gives 5000, 7 gives 7 and 9000 gives
    // 5000.
    const uint32_t limit = q.maxRecords > 0 ? std::min<uint32_t>(q.maxRecords, kMaxDays) : kMaxDays;
    for (sys_days d = last; d >= first && out.count < limit; d -= days(1)) {
      const weekday wd(d);
      // A weekend day uses up neither the limit nor any walk steps, so Monday opens at Friday's
      // close.
      if (wd == Saturday || wd == Sunday) continue;
      const Span s = walkBack(walk, rng, kStepsPerDay);
      const year_month_day ymd(d);
      std::snprintf(line, sizeof line, "%04d%02u%02u|%s|%s|%s|%s|%lld|0|%lld|%lld|%d|%d|%d\n",
                    static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                    static_cast<unsigned>(ymd.day()), priceText(s.open).c_str(), priceText(s.high).c_str(),
                    priceText(s.low).c_str(), priceText(s.close).c_str(), static_cast<long long>(s.volume),
                    static_cast<long long>(s.upVolume), static_cast<long long>(s.downVolume), s.ticks, s.upTicks,
                    s.downTicks);
      out.lines += line;
      ++out.count;
    }
    return out;
  }

  const int64_t stop = q.stop != 0 ? q.stop : now(o);
  const int64_t start = q.start;
  if (kind == 1) {
    // The period is the bar's length in seconds, as the client reads it.
    const int64_t length = q.period > 0 ? q.period : 60;
    const uint32_t limit = q.maxRecords > 0 ? std::min<uint32_t>(q.maxRecords, kMaxBars) : kMaxBars;
    // Bar times are multiples of the length: stop 1000 with length 300 starts at 900, then 600 and
    // 300.
    for (int64_t t = stop / length * length; t >= start && out.count < limit; t -= length) {
      // One step per whole minute, but at least one, so that a 30-second bar still has a tick and
      // a volume.
      const Span s = walkBack(walk, rng, static_cast<int32_t>(std::max<int64_t>(1, length / 60)));
      std::snprintf(line, sizeof line, "%lld|%s|%s|%s|%s|%lld|%lld|%lld|%d|%d|%d|0\n", static_cast<long long>(t),
                    priceText(s.open).c_str(), priceText(s.high).c_str(), priceText(s.low).c_str(),
                    priceText(s.close).c_str(), static_cast<long long>(s.volume),
                    static_cast<long long>(s.upVolume), static_cast<long long>(s.downVolume), s.ticks, s.upTicks,
                    s.downTicks);
      out.lines += line;
      ++out.count;
    }
    return out;
  }

  // Ticks, one a second: trades, or bid and ask quotes as the filter asks
  // (0 all: trade, bid, ask in turn; 1 trades; 2 bids and asks; 3 bids; 4 asks).
  const uint32_t limit = q.maxRecords > 0 ? std::min<uint32_t>(q.maxRecords, kMaxTicks) : kMaxTicks;
  const int32_t exchange = walk.forex() ? 248 : 18;
  // Both ends are included: start 10 and stop 12 give three ticks.
  for (int64_t t = stop; t >= start && out.count < limit; --t) {
    const uint32_t n = out.count;
    int32_t flags = 0;
    switch (q.period) {
      case 1: flags = 0; break;
      // The record number alternates the sides: even ones are bids, odd ones asks.
      case 2: flags = n % 2 ? 0x80 : 0x40; break;
      case 3: flags = 0x40; break;
      case 4: flags = 0x80; break;
      default: flags = n % 3 == 0 ? 0 : n % 3 == 1 ? 0x40 : 0x80; break;
    }
    if (flags != 0 && walk.forex()) flags |= 0x10;
    // Must come before walk.step(), which moves on to the price of the next older tick.
    const double price = flags & 0x40 ? walk.price(-1) : flags & 0x80 ? walk.price(1) : walk.price();
    const int32_t size = walk.size(rng);
    const int64_t move = walk.step(rng);
    // The walk runs backwards, so a negative move means the older price was lower and this tick
    // was up.
    const int32_t direction = move < 0 ? 0x10 : move > 0 ? 0x20 : 0;
    std::snprintf(line, sizeof line, "T|%lld|%s|%d|%d|0|%d|%d\n", static_cast<long long>(t),
                  priceText(price).c_str(), size, exchange, flags, direction);
    out.lines += line;
    ++out.count;
  }
  return out;
}

std::vector<uint8_t> historyPayload(const std::string& lines, uint32_t count) {
  // compressBound gives the worst case; compress then sets size to the bytes really written, and
  // the second resize cuts the rest.
  uLongf size = compressBound(static_cast<uLong>(lines.size()));
  std::vector<uint8_t> out(12 + size);
  if (compress(out.data() + 12, &size, reinterpret_cast<const Bytef*>(lines.data()),
               static_cast<uLong>(lines.size())) != Z_OK)
    throw std::runtime_error("historyPayload: compress failed");
  out.resize(12 + size);
  const uint32_t total = static_cast<uint32_t>(out.size());
  // Three little-endian 32-bit numbers: the total with the header included, zero, and the record
  // count. A total of 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(total >> (8 * i));
    out[4 + i] = 0;
    out[8 + i] = static_cast<uint8_t>(count >> (8 * i));
  }
  return out;
}

}  // namespace testservers
