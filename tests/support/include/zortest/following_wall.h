// A wall clock (IZorClock) that moves with a manual timer clock: it reads
// `base` when the timer clock reads what it read at construction, so that a
// test moving the timers moves the days too. KeptWall keeps each one for the
// life of the process: a thread may still read the wall clock at the moment
// a test removes it.
#pragma once
#include <chrono>
#include <memory>
#include <vector>

#include "win/clock.h"
#include "win/timer_clock.h"

namespace zortest {

class FollowingWall : public IZorClock {
 public:
  FollowingWall(std::shared_ptr<ManualTimerClock> timers, int64_t baseUnixMs)
      : m_timers(std::move(timers)), m_start(m_timers->NowMs()), m_base(baseUnixMs) {}
  int64_t NowUnixMs() override { return m_base + static_cast<int64_t>(m_timers->NowMs() - m_start); }
  int64_t NowSeconds() { return NowUnixMs() / 1000; }
  // The timer clock's reading at which this wall clock reads `unixMs`.
  uint64_t TimerAt(int64_t unixMs) const { return m_start + static_cast<uint64_t>(unixMs - m_base); }

 private:
  std::shared_ptr<ManualTimerClock> m_timers;
  const uint64_t m_start;
  const int64_t m_base;
};

// Monday 15 June 2026 10:00 in New York (EDT): far from 16:00, from the
// order module's 23:50 and 00:00 and from a change of daylight time, so
// that a test that moves its timers on for minutes still runs in a working
// day, whenever the suite runs.
inline constexpr int64_t kWorkdayMorningEastern = 1781532000000;

// The installed wall clock's present (the system clock's while none is): a
// test server's clock for the times the client stamps on its messages.
inline std::chrono::system_clock::time_point WallNow() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ZorNowUnixMs()));
}

// The present, to the whole second.
inline int64_t WholeSecondNowUnixMs() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() *
         1000;
}

inline FollowingWall& KeptWall(std::shared_ptr<ManualTimerClock> timers, int64_t baseUnixMs = WholeSecondNowUnixMs()) {
  static auto* kept = new std::vector<std::unique_ptr<FollowingWall>>;
  kept->push_back(std::make_unique<FollowingWall>(std::move(timers), baseUnixMs));
  return *kept->back();
}

}  // namespace zortest
