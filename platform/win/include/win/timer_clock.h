// The clock that timers run on: timer-queue timers, waitable timers and
// GetTickCount read it. Real time by default; a test installs a manual clock
// (time moves only by Advance) or a scaled one (time runs N times faster) so
// that long delays pass in moments. Wait time-outs and Sleep stay real time.
// The clock may be swapped at any moment: pending timers keep the time they
// have left. Any thread.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "win/wintypes.h"

class ZOR_PLATFORM_API ITimerClock {
 public:
  virtual ~ITimerClock();
  // Monotonic milliseconds.
  virtual uint64_t NowMs() = 0;
  // The real moment at which NowMs() reaches `clockMs`;
  // steady_clock::time_point::max() when only an Advance can bring it.
  virtual std::chrono::steady_clock::time_point RealTimeAt(uint64_t clockMs) = 0;
  // The clock time `delayMs` from now, never short of it (a clock that counts
  // whole milliseconds of a finer time rounds up).
  virtual uint64_t DueAfter(uint64_t delayMs) { return NowMs() + delayMs; }
};

class ZOR_PLATFORM_API RealTimerClock : public ITimerClock {
 public:
  uint64_t NowMs() override;
  std::chrono::steady_clock::time_point RealTimeAt(uint64_t clockMs) override;
  uint64_t DueAfter(uint64_t delayMs) override;
};

// Starts at the real clock's present reading.
class ZOR_PLATFORM_API ManualTimerClock : public ITimerClock {
 public:
  ManualTimerClock();
  uint64_t NowMs() override;
  std::chrono::steady_clock::time_point RealTimeAt(uint64_t clockMs) override;
  // Moves time on and fires whatever became due.
  void Advance(uint64_t ms);
  // Waits, at most `boundMs`, until every timer due at the present reading
  // has fired and no timer callback is queued or running; false when the
  // bound ran out. A test's barrier before it checks what did not fire.
  bool Settle(uint64_t boundMs);
  // Waits at most `timeout` (real time) until a timer is armed whose due
  // time `match` accepts, and returns that time (nullopt: none was). A test
  // learns so exactly when the next firing falls before it moves time on.
  std::optional<uint64_t> WaitForArmed(const std::function<bool(uint64_t dueMs)>& match,
                                       std::chrono::milliseconds timeout);

 private:
  std::atomic<uint64_t> m_now;
};

// Runs `factor` times faster than real time from the moment it is made.
class ZOR_PLATFORM_API ScaledTimerClock : public ITimerClock {
 public:
  explicit ScaledTimerClock(double factor);
  uint64_t NowMs() override;
  std::chrono::steady_clock::time_point RealTimeAt(uint64_t clockMs) override;
  uint64_t DueAfter(uint64_t delayMs) override { return NowMs() + 1 + delayMs; }

 private:
  const double m_factor;
  const uint64_t m_startMs;
  const std::chrono::steady_clock::time_point m_realStart;
};

// Null restores the real clock.
ZOR_PLATFORM_API void SetTimerClock(std::shared_ptr<ITimerClock> clock);
ZOR_PLATFORM_API std::shared_ptr<ITimerClock> GetTimerClock();
// Tells the timer service that the clock moved (ManualTimerClock calls it).
ZOR_PLATFORM_API void TimerClockChanged();

extern "C" {
ZOR_PLATFORM_API DWORD GetTickCount();
ZOR_PLATFORM_API ULONGLONG GetTickCount64();
}
