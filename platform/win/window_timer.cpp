// Window timers. Each timer is an entry of the timer service on the grid of
// its period; when it falls due the entry marks the timer due and wakes the
// owner thread, whose message reading turns the mark into one WM_TIMER.
// Service lock before kernel lock, as everywhere.
#include <algorithm>

#include "timer_service.h"
#include "window_object.h"

namespace zorwin {

struct WindowTimer : TimerEntry, std::enable_shared_from_this<WindowTimer> {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  DWORD owner = 0;
  TIMERPROC proc = nullptr;
  uint64_t periodMs = 0;  // fixed
  // Kernel lock:
  bool alive = true;
  bool due = false;

  void Due(uint64_t firing) override {
    TimerService& service = TimerService::Get();
    std::lock_guard<std::mutex> guard(service.Lock());
    if (firing != generation) return;
    {
      std::lock_guard<std::mutex> kernel(KernelLock());
      auto thread = alive ? FindThread(owner) : nullptr;
      if (!thread) {
        alive = false;  // its window or thread is gone: the timer ends
        return;
      }
      due = true;
      thread->wake.notify_all();
    }
    // The next point of the grid after now: periods that passed unread give
    // no further message.
    const uint64_t now = GetTimerClock()->NowMs();
    if (dueMs <= now) dueMs += ((now - dueMs) / periodMs + 1) * periodMs;
    service.ScheduleLocked(shared_from_this());
  }
};

namespace {

bool Matches(const WindowTimer& t, HWND hwnd, UINT min, UINT max) {
  if (hwnd == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
    if (t.hwnd) return false;
  } else if (hwnd && t.hwnd != hwnd) {
    return false;
  }
  return (min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max);
}

// Lock held: takes the timer (hwnd, id) out of the thread's list.
std::shared_ptr<WindowTimer> TakeLocked(ThreadState& thread, HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(thread.windowTimers.begin(), thread.windowTimers.end(),
                         [&](auto& t) { return t->hwnd == hwnd && t->id == id; });
  if (it == thread.windowTimers.end()) return nullptr;
  std::shared_ptr<WindowTimer> timer = std::move(*it);
  thread.windowTimers.erase(it);
  timer->alive = false;
  return timer;
}

void Cancel(const std::shared_ptr<WindowTimer>& timer) {
  if (!timer) return;
  TimerService& service = TimerService::Get();
  std::lock_guard<std::mutex> guard(service.Lock());
  service.CancelLocked(*timer);
}

UINT_PTR g_nextThreadTimerId = 0x7FF0;  // kernel lock

}  // namespace

void DropWindowTimersLocked(ThreadState& thread, HWND hwnd) {
  std::erase_if(thread.windowTimers, [&](auto& t) {
    if (hwnd && t->hwnd != hwnd) return false;
    t->alive = false;
    return true;
  });
}

bool NextTimerLocked(ThreadState& thread, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  for (auto& t : thread.windowTimers) {
    if (!t->due || !Matches(*t, hwnd, min, max)) continue;
    *msg = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), GetTickCount(), POINT{0, 0}};
    if (remove) {
      t->due = false;
      // The next timer gets its turn first.
      std::rotate(thread.windowTimers.begin(), std::find(thread.windowTimers.begin(), thread.windowTimers.end(), t) + 1,
                  thread.windowTimers.end());
    }
    return true;
  }
  return false;
}

bool AnyTimerDueLocked(const ThreadState& thread) {
  return std::any_of(thread.windowTimers.begin(), thread.windowTimers.end(), [](auto& t) { return t->due; });
}

}  // namespace zorwin

using namespace zorwin;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  auto timer = std::make_shared<WindowTimer>();
  std::shared_ptr<WindowTimer> replaced;
  {
    ThreadState& self = CurrentThread();
    std::lock_guard<std::mutex> guard(KernelLock());
    std::shared_ptr<ThreadState> owner;
    if (hwnd) {
      auto window = FindWindowLocked(hwnd);
      if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      owner = FindThread(window->owner);
    } else {
      owner = FindThread(self.id);
      id = g_nextThreadTimerId++;
      self.hasQueue = true;
    }
    if (!owner) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    replaced = TakeLocked(*owner, hwnd, id);
    timer->hwnd = hwnd;
    timer->id = id;
    timer->owner = owner->id;
    timer->proc = proc;
    timer->periodMs = std::max<UINT>(elapseMs, 10);  // Win32's shortest period
    owner->windowTimers.push_back(timer);
  }
  Cancel(replaced);
  TimerService& service = TimerService::Get();
  std::lock_guard<std::mutex> guard(service.Lock());
  timer->dueMs = GetTimerClock()->DueAfter(timer->periodMs);
  service.ScheduleLocked(timer);
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<WindowTimer> timer;
  {
    ThreadState& self = CurrentThread();
    std::lock_guard<std::mutex> guard(KernelLock());
    DWORD ownerId = self.id;
    if (hwnd) {
      auto window = FindWindowLocked(hwnd);
      if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      ownerId = window->owner;
    }
    if (auto owner = FindThread(ownerId)) timer = TakeLocked(*owner, hwnd, id);
  }
  if (!timer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Cancel(timer);
  return TRUE;
}
