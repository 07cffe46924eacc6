/*
 * Keeps the one clock that timers and tick counts read, and implements a real, a manual and a
 * scaled clock. Clock times are in milliseconds, and RealTimeAt turns one into the steady-clock
 * moment until which the dispatcher may sleep; time_point::max() means to sleep until woken. A
 * clock that jumps must therefore wake the timer service, and replacing the clock makes the
 * service rebase its pending timers.
 */
#include <mutex>

#include "timer_service.h"
#include "win/timer_clock.h"

namespace {

using steady = std::chrono::steady_clock;

// Times further than half the steady clock's range (about 146 years) are
// "never": later ones would wrap round into the past.
constexpr uint64_t kNeverMs = static_cast<uint64_t>(
    std::chrono::duration_cast<std::chrono::milliseconds>(steady::duration::max()).count() / 2);

uint64_t RealMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(steady::now().time_since_epoch()).count());
}

struct ClockSlot {
  std::mutex lock;
  std::shared_ptr<ITimerClock> clock = std::make_shared<RealTimerClock>();
};

ClockSlot& Slot() {
  // Never destroyed, since detached timer threads may read the clock until the process ends.
  static auto* slot = new ClockSlot;
  return *slot;
}

}  // namespace

ITimerClock::~ITimerClock() = default;

uint64_t RealTimerClock::NowMs() { return RealMs(); }

steady::time_point RealTimerClock::RealTimeAt(uint64_t clockMs) {
  if (clockMs >= kNeverMs) return steady::time_point::max();
  return steady::time_point(std::chrono::duration_cast<steady::duration>(std::chrono::milliseconds(clockMs)));
}

uint64_t RealTimerClock::DueAfter(uint64_t delayMs) {
  // The current time is rounded up so that a timer is never early. At 10200 µs with a delay of 5
  // the due time is 11 + 5 = 16 ms; rounding down would give 15, only 4.8 ms away.
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(steady::now().time_since_epoch()).count();
  return static_cast<uint64_t>((now + 999) / 1000) + delayMs;
}

ManualTimerClock::ManualTimerClock() : m_now(RealMs()) {}

uint64_t ManualTimerClock::NowMs() { return m_now.load(); }

steady::time_point ManualTimerClock::RealTimeAt(uint64_t clockMs) {
  // A future time has no real moment here, as only Advance can bring it nearer.
  return clockMs <= m_now.load() ? steady::now() : steady::time_point::max();
}

void ManualTimerClock::Advance(uint64_t ms) {
  m_now.fetch_add(ms);
  TimerClockChanged();
}

bool ManualTimerClock::Settle(uint64_t boundMs) {
  return zorwin::TimerService::Get().Settle(std::chrono::milliseconds(boundMs));
}

std::optional<uint64_t> ManualTimerClock::WaitForArmed(const std::function<bool(uint64_t)>& match,
                                                       std::chrono::milliseconds timeout) {
  return zorwin::TimerService::Get().WaitForScheduled(match, timeout);
}

// A factor that is not positive falls back to 1, which also keeps the division in RealTimeAt
// valid.
ScaledTimerClock::ScaledTimerClock(double factor)
    : m_factor(factor > 0 ? factor : 1.0), m_startMs(RealMs()), m_realStart(steady::now()) {}

uint64_t ScaledTimerClock::NowMs() {
  const double elapsed = std::chrono::duration<double, std::milli>(steady::now() - m_realStart).count();
  return m_startMs + static_cast<uint64_t>(elapsed * m_factor);
}

steady::time_point ScaledTimerClock::RealTimeAt(uint64_t clockMs) {
  if (clockMs <= m_startMs) return m_realStart;
  // With a factor of 60, a time 60000 ms past the start is 1000 real milliseconds away.
  const double realMs = static_cast<double>(clockMs - m_startMs) / m_factor;
  if (realMs >= static_cast<double>(kNeverMs)) return steady::time_point::max();
  // Rounded up, so the clock has reached clockMs at that moment.
  return m_realStart + std::chrono::microseconds(static_cast<int64_t>(realMs * 1000.0) + 1);
}

void SetTimerClock(std::shared_ptr<ITimerClock> clock) {
  if (!clock) clock = std::make_shared<RealTimerClock>();
  std::shared_ptr<ITimerClock> old;
  {
    std::lock_guard<std::mutex> guard(Slot().lock);
    old = Slot().clock;
    Slot().clock = clock;
  }
  // Called after the slot's lock is released: the dispatcher takes that lock while holding the
  // service lock, so nesting them the other way round could deadlock.
  zorwin::TimerService::Get().ClockSwapped(*old, *clock);
}

std::shared_ptr<ITimerClock> GetTimerClock() {
  std::lock_guard<std::mutex> guard(Slot().lock);
  return Slot().clock;
}

void TimerClockChanged() { zorwin::TimerService::Get().Wake(); }

// The cast wraps to 0 after 2^32 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTimerClock()->NowMs()); }
ULONGLONG GetTickCount64() { return GetTimerClock()->NowMs(); }
