#include <map>
#include <set>

#include "sync_objects.h"
#include "timer_service.h"
#include "win/threadpool_timer.h"

using namespace zorwin;

namespace {

// Signals its event once `remaining` callbacks have finished.
struct Completion {
  int remaining = 0;
  std::shared_ptr<EventObject> event;
};

void Signal(const std::shared_ptr<EventObject>& event) {
  if (!event) return;
  std::lock_guard<std::mutex> guard(KernelLock());
  event->Set();
}

class PoolTimer;

// Timers that may still call each callback function, by function.
struct CallbackUsers {
  std::mutex lock;
  std::map<WAITORTIMERCALLBACK, int> count;
};

CallbackUsers& Users() {
  static auto* users = new CallbackUsers;
  return *users;
}

class TimerQueueObject : public KernelObject {
 public:
  bool Closable() const override { return false; }
  std::set<std::shared_ptr<PoolTimer>> timers;  // service lock
};

class PoolTimer : public KernelObject, public TimerEntry, public std::enable_shared_from_this<PoolTimer> {
 public:
  explicit PoolTimer(WAITORTIMERCALLBACK cb) : callback(cb) {
    std::lock_guard<std::mutex> guard(Users().lock);
    ++Users().count[callback];
  }
  // The last reference goes once no firing of the timer is queued or running.
  ~PoolTimer() override {
    std::lock_guard<std::mutex> guard(Users().lock);
    if (--Users().count[callback] == 0) Users().count.erase(callback);
  }
  bool Closable() const override { return false; }

  void Due(uint64_t firing) override {
    {
      std::lock_guard<std::mutex> guard(TimerService::Get().Lock());
      if (firing != generation || deleted) return;
    }
    TimerService::Get().Run([self = shared_from_this()] { self->Execute(); });
  }

  void Execute() {
    TimerService& service = TimerService::Get();
    std::unique_lock<std::mutex> lock(service.Lock());
    if (deleted) return;
    running = true;
    runningThread = GetCurrentThreadId();
    lock.unlock();
    callback(parameter, TRUE);
    lock.lock();
    running = false;
    runningThread = 0;
    std::vector<std::shared_ptr<EventObject>> finished;
    if (deleted) {
      for (auto& c : completions)
        if (--c->remaining == 0) finished.push_back(c->event);
      completions.clear();
      callbacksDone.notify_all();
    } else if (periodMs > 0) {
      // Counted from the due time, but never in the past: a late or slow
      // callback is not made up with a burst of firings.
      dueMs = std::max(dueMs + periodMs, GetTimerClock()->NowMs());
      service.ScheduleLocked(shared_from_this());
    }
    lock.unlock();
    for (auto& event : finished) Signal(event);
  }

  const WAITORTIMERCALLBACK callback;
  void* parameter = nullptr;
  uint64_t periodMs = 0;
  std::weak_ptr<TimerQueueObject> queue;
  HANDLE handle = nullptr;  // set once, before the timer is scheduled
  // Service lock:
  bool deleted = false;
  bool running = false;
  DWORD runningThread = 0;
  std::vector<std::shared_ptr<Completion>> completions;
  std::condition_variable callbacksDone;
};

std::shared_ptr<TimerQueueObject> DefaultQueue() {
  static auto* queue = new std::shared_ptr<TimerQueueObject>(std::make_shared<TimerQueueObject>());
  return *queue;
}

std::shared_ptr<TimerQueueObject> ResolveQueue(HANDLE queue) {
  auto q = queue ? LookupHandleAs<TimerQueueObject>(queue) : DefaultQueue();
  if (!q) SetLastError(ERROR_INVALID_HANDLE);
  return q;
}

enum class Wait { kNo, kYes };

// Service lock held in `lock`. Stops the timer; true when no callback of it is
// still running afterwards. A running callback that may not be waited for
// gets `completion` (if any) to signal when it ends.
bool StopTimer(std::unique_lock<std::mutex>& lock, PoolTimer& timer, Wait wait,
               const std::shared_ptr<Completion>& completion) {
  TimerService::Get().CancelLocked(timer);
  timer.deleted = true;
  if (!timer.running) return true;
  // A callback deleting its own timer must not wait for itself.
  if (wait == Wait::kYes && timer.runningThread != GetCurrentThreadId()) {
    timer.callbacksDone.wait(lock, [&] { return !timer.running; });
    return true;
  }
  if (completion) {
    ++completion->remaining;
    timer.completions.push_back(completion);
  }
  return false;
}

// Turns a completion argument into the wait mode and an event.
bool ParseCompletion(HANDLE completion, Wait& wait, std::shared_ptr<Completion>& done) {
  wait = completion == INVALID_HANDLE_VALUE ? Wait::kYes : Wait::kNo;
  if (!completion || completion == INVALID_HANDLE_VALUE) return true;
  auto event = LookupHandleAs<EventObject>(completion);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  done = std::make_shared<Completion>();
  done->event = std::move(event);
  return true;
}

BOOL Finish(bool allStopped, const std::shared_ptr<Completion>& done) {
  if (allStopped) {
    if (done) Signal(done->event);
    return TRUE;
  }
  SetLastError(ERROR_IO_PENDING);
  return FALSE;
}

}  // namespace

HANDLE CreateTimerQueue() { return InsertHandle(std::make_shared<TimerQueueObject>()); }

BOOL DeleteTimerQueueEx(HANDLE queue, HANDLE completion) {
  auto q = queue ? LookupHandleAs<TimerQueueObject>(queue) : nullptr;
  Wait wait;
  std::shared_ptr<Completion> done;
  if (!q) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!ParseCompletion(completion, wait, done)) return FALSE;
  RemoveHandle(queue);
  std::unique_lock<std::mutex> lock(TimerService::Get().Lock());
  bool allStopped = true;
  std::set<std::shared_ptr<PoolTimer>> timers;
  timers.swap(q->timers);
  for (auto& timer : timers) allStopped = StopTimer(lock, *timer, wait, done) && allStopped;
  lock.unlock();
  // The queue's timers go with it: their handles would otherwise keep them
  // in the table for the life of the process.
  for (auto& timer : timers) RemoveHandle(timer->handle);
  return Finish(allStopped, done);
}

BOOL DeleteTimerQueue(HANDLE queue) { return DeleteTimerQueueEx(queue, nullptr); }

BOOL CreateTimerQueueTimer(HANDLE* newTimer, HANDLE queue, WAITORTIMERCALLBACK callback, void* parameter,
                           DWORD dueMs, DWORD periodMs, ULONG flags) {
  if (!newTimer || !callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto q = ResolveQueue(queue);
  if (!q) return FALSE;
  auto timer = std::make_shared<PoolTimer>(callback);
  timer->parameter = parameter;
  timer->periodMs = (flags & WT_EXECUTEONLYONCE) ? 0 : periodMs;
  timer->queue = q;
  // The handle is the caller's before the first firing can run.
  *newTimer = InsertHandle(timer);
  timer->handle = *newTimer;
  TimerService& service = TimerService::Get();
  std::lock_guard<std::mutex> guard(service.Lock());
  q->timers.insert(timer);
  timer->dueMs = GetTimerClock()->DueAfter(dueMs);
  service.ScheduleLocked(timer);
  return TRUE;
}

BOOL DeleteTimerQueueTimer(HANDLE queue, HANDLE timerHandle, HANDLE completion) {
  auto timer = LookupHandleAs<PoolTimer>(timerHandle);
  auto q = ResolveQueue(queue);
  Wait wait;
  std::shared_ptr<Completion> done;
  if (!timer || !q || timer->queue.lock() != q) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ParseCompletion(completion, wait, done)) return FALSE;
  if (!RemoveHandle(timerHandle)) {  // a concurrent delete got there first
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::unique_lock<std::mutex> lock(TimerService::Get().Lock());
  q->timers.erase(timer);
  const bool stopped = StopTimer(lock, *timer, wait, done);
  lock.unlock();
  return Finish(stopped, done);
}

BOOL IsTimerCallbackInUse(WAITORTIMERCALLBACK callback) {
  std::lock_guard<std::mutex> guard(Users().lock);
  return Users().count.count(callback) != 0;
}
