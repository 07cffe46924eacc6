
#include "sync_objects.h"
#include "timer_service.h"
#include "win/clock.h"
#include "win/sync.h"

using namespace zorwin;

namespace {

// FILETIME counts 100 ns units from 1601-01-01 UTC.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// Absolute due times are judged by the wall clock that GetSystemTime reads.
int64_t NowFileTime() { return kFileTimeUnixEpoch + ZorNowUnixMs() * 10000; }

class WaitableTimerObject : public Waitable, public TimerEntry, public std::enable_shared_from_this<WaitableTimerObject> {
 public:
  explicit WaitableTimerObject(bool manualReset) : manualReset(manualReset) {}
  bool Ready(const ThreadState&) const override { return signaled; }
  void Take(ThreadState&) override {
    if (!manualReset) signaled = false;
  }
  void Due(uint64_t firing) override {
    TimerService& service = TimerService::Get();
    std::lock_guard<std::mutex> guard(service.Lock());
    if (firing != generation || !armed) return;
    if (periodMs > 0) {
      dueMs += periodMs;
      service.ScheduleLocked(shared_from_this());
    } else {
      armed = false;
    }
    // Service lock, then kernel lock: the order everywhere.
    std::lock_guard<std::mutex> kernel(KernelLock());
    signaled = true;
    WakeWaiters();
  }

  const bool manualReset;
  bool signaled = false;  // kernel lock
  // Service lock:
  uint64_t periodMs = 0;
  bool armed = false;
};

}  // namespace

HANDLE CreateWaitableTimer(SECURITY_ATTRIBUTES*, BOOL manualReset, const char* name) {
  return CreateNamed<WaitableTimerObject>(
      name, [&] { return std::make_shared<WaitableTimerObject>(manualReset != FALSE); });
}

BOOL SetWaitableTimer(HANDLE handle, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE completion, void*,
                      BOOL) {
  auto timer = LookupHandleAs<WaitableTimerObject>(handle);
  if (!timer || !due || period < 0 || completion) {
    SetLastError(timer ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Relative times are negative (negated unsigned, so the most negative one
  // cannot overflow); absolute ones are UTC FILETIMEs, and one already past
  // fires at once.
  uint64_t units = 0;
  if (due->QuadPart < 0) {
    units = 0ull - static_cast<uint64_t>(due->QuadPart);
  } else if (const int64_t fromNow = due->QuadPart - NowFileTime(); fromNow > 0) {
    units = static_cast<uint64_t>(fromNow);
  }
  const uint64_t delayMs = units / 10000 + (units % 10000 != 0 ? 1 : 0);
  {
    std::lock_guard<std::mutex> guard(KernelLock());
    timer->signaled = false;
  }
  TimerService& service = TimerService::Get();
  std::lock_guard<std::mutex> guard(service.Lock());
  timer->dueMs = GetTimerClock()->DueAfter(delayMs);
  timer->periodMs = static_cast<uint64_t>(period);
  timer->armed = true;
  service.ScheduleLocked(timer);
  return TRUE;
}

BOOL CancelWaitableTimer(HANDLE handle) {
  auto timer = LookupHandleAs<WaitableTimerObject>(handle);
  if (!timer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  TimerService& service = TimerService::Get();
  std::lock_guard<std::mutex> guard(service.Lock());
  timer->armed = false;
  service.CancelLocked(*timer);
  return TRUE;
}
