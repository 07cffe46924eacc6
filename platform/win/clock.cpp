#include "win/clock.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<IZorClock*> g_clock{nullptr};

int64_t SystemNowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Fill(int64_t unixMs, bool local, SYSTEMTIME* st) {
  if (!ZorUnixMsToSystemTime(unixMs, local, st)) *st = SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0};
}

}  // namespace

int64_t ZorNowUnixMs() {
  IZorClock* clock = g_clock.load(std::memory_order_acquire);
  return clock ? clock->NowUnixMs() : SystemNowMs();
}

bool ZorUnixMsToSystemTime(int64_t unixMs, bool local, SYSTEMTIME* st) {
  if (st == nullptr) return false;
  // Floor division, so instants before 1970 keep non-negative milliseconds.
  int64_t seconds = unixMs / 1000;
  int64_t ms = unixMs % 1000;
  if (ms < 0) {
    ms += 1000;
    --seconds;
  }
  const auto t = static_cast<time_t>(seconds);
  tm fields{};
  if ((local ? ::localtime_r(&t, &fields) : ::gmtime_r(&t, &fields)) == nullptr) return false;
  if (fields.tm_year + 1900 < 1601 || fields.tm_year + 1900 > 30827) return false;
  st->wYear = static_cast<WORD>(fields.tm_year + 1900);
  st->wMonth = static_cast<WORD>(fields.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  st->wDay = static_cast<WORD>(fields.tm_mday);
  st->wHour = static_cast<WORD>(fields.tm_hour);
  st->wMinute = static_cast<WORD>(fields.tm_min);
  st->wSecond = static_cast<WORD>(fields.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
  return true;
}

void ZorSetClock(IZorClock* clock) { g_clock.store(clock, std::memory_order_release); }

void GetSystemTime(SYSTEMTIME* st) {
  if (st) Fill(ZorNowUnixMs(), false, st);
}

void GetLocalTime(SYSTEMTIME* st) {
  if (st) Fill(ZorNowUnixMs(), true, st);
}
