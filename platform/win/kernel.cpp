/*
 * Keeps one ThreadState per thread and runs the blocking wait that waitable handles and message
 * queues share. A state is made on the thread's first request, published by id in a map, and taken
 * down by EndCurrentThread, called directly or from a thread-local destructor. WaitLocked sleeps
 * on the thread's own condition variable, so whoever changes an object under the kernel lock must
 * also wake its waiters.
 */
#include "kernel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

#include "win/thread.h"
#include "window_object.h"

namespace zorwin {
namespace {

std::map<DWORD, std::weak_ptr<ThreadState>>& Threads() {  // kernel lock
  static auto* threads = new std::map<DWORD, std::weak_ptr<ThreadState>>;
  return *threads;
}

// Ids run 4, 8, 12 and so on, which leaves 0 free to mean "not assigned yet" in t_threadId.
std::atomic<DWORD> g_nextThreadId{4};
thread_local DWORD t_threadId = 0;

// Ends the thread's state when the thread goes, unless the start wrapper
// already did.
struct StateHolder {
  std::shared_ptr<ThreadState> state;
  ~StateHolder() { EndCurrentThread(); }
};
thread_local StateHolder t_holder;
// Set once the holder has been torn down: a late caller (another thread-local
// destructor) gets a fresh state that lives until the process ends.
thread_local bool t_ended = false;
thread_local ThreadState* t_late = nullptr;

}  // namespace

std::mutex& KernelLock() {
  static auto* lock = new std::mutex;  // outlives every static user
  return *lock;
}

uint64_t RealNowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD NewThreadId() { return g_nextThreadId.fetch_add(4); }
void AdoptThreadId(DWORD id) { t_threadId = id; }

void Waitable::WakeWaiters() {
  for (ThreadState* t : waiters) t->wake.notify_all();
}

std::shared_ptr<ThreadState> CurrentThreadShared() {
  if (t_ended) {
    if (!t_late) {
      // Kept for the process's life, in a list that stays reachable: a
      // thread asks again after its end (a wait in an exit handler).
      static auto* late = new std::vector<std::shared_ptr<ThreadState>>;
      auto state = std::make_shared<ThreadState>();
      state->id = GetCurrentThreadId();
      std::lock_guard<std::mutex> guard(KernelLock());
      late->push_back(state);
      t_late = state.get();
    }
    // An aliasing pointer with no owner: dropping it frees nothing, because the list above holds
    // the real reference.
    return std::shared_ptr<ThreadState>(std::shared_ptr<ThreadState>{}, t_late);
  }
  if (!t_holder.state) {
    auto state = std::make_shared<ThreadState>();
    state->id = GetCurrentThreadId();
    // Counting starts now, so that a new thread is not taken for hung before its first pump.
    state->lastPumpMs = RealNowMs();
    std::lock_guard<std::mutex> guard(KernelLock());
    Threads()[state->id] = state;
    t_holder.state = std::move(state);
  }
  return t_holder.state;
}

// The reference outlives the temporary pointer because the thread's holder, or the late list,
// still owns the state.
ThreadState& CurrentThread() { return *CurrentThreadShared(); }

std::shared_ptr<ThreadState> FindThread(DWORD id) {
  auto it = Threads().find(id);
  if (it == Threads().end()) return nullptr;
  auto state = it->second.lock();
  return state && state->alive ? state : nullptr;
}

void EndCurrentThread() {
  if (t_ended) return;
  std::shared_ptr<ThreadState> state = std::move(t_holder.state);
  // Set before the cleanup below, so that code it calls gets a late state instead of registering a
  // new one, and a second call returns at once.
  t_ended = true;
  if (!state) return;
  std::vector<DiscardedPost> dropped;  // their hooks run once the windows are gone
  {
    std::lock_guard<std::mutex> guard(KernelLock());
    state->alive = false;
    Threads().erase(state->id);
    for (auto& sent : state->sends) {
      // Senders sleep until done is set; failed tells them that no window procedure ran.
      sent->done = sent->failed = true;
      if (sent->sender) sent->sender->wake.notify_all();
    }
    state->sends.clear();
    dropped = TakePostsLocked(*state, nullptr);
    state->posted.clear();
    state->hasQueue = false;
    AbandonMutexesOf(*state);
  }
  ForgetWindowsOf(state->id);
  RunDiscardHooks(dropped);
}

bool ResolveWaitables(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<Waitable>>& out) {
  out.clear();
  if (count > MAXIMUM_WAIT_OBJECTS || (count && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    // Looks for the handle among those before it: with A, B, A the third is found at index 0 and
    // refused.
    if (std::find(handles, handles + i, handles[i]) != handles + i) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    auto object = LookupHandleAs<Waitable>(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    out.push_back(std::move(object));
  }
  return true;
}

DWORD WaitLocked(std::unique_lock<std::mutex>& lock, ThreadState& self,
                 const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll, DWORD milliseconds,
                 const std::function<bool()>& input) {
  using clock = std::chrono::steady_clock;
  const bool forever = milliseconds == INFINITE;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  bool registered = false;
  // Waiter lists hold raw pointers, so each return must take this thread off them again.
  auto unregister = [&] {
    if (!registered) return;
    for (auto& o : objects) std::erase(o->waiters, &self);
  };
  const DWORD n = static_cast<DWORD>(objects.size());
  for (;;) {
    if (!waitAll) {
      for (DWORD i = 0; i < n; ++i) {
        if (objects[i]->Ready(self)) {
          // Asked before Take, while the object still records the lost owner. An abandoned mutex
          // at index 2 gives WAIT_ABANDONED_0 + 2.
          const bool abandoned = objects[i]->TakeAbandoned();
          objects[i]->Take(self);
          unregister();
          return (abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
        }
      }
      if (input && input()) {
        unregister();
        return WAIT_OBJECT_0 + n;
      }
    } else {
      bool all = std::all_of(objects.begin(), objects.end(), [&](auto& o) { return o->Ready(self); });
      // Nothing is taken until every object and the input condition hold together, so a failed
      // attempt leaves no object half claimed.
      if (all && (!input || input())) {
        DWORD result = WAIT_OBJECT_0;
        for (DWORD i = 0; i < n; ++i) {
          // The first abandoned index is reported, but TakeAbandoned comes first in the test so
          // that later ones are cleared too.
          if (objects[i]->TakeAbandoned() && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + i;
          objects[i]->Take(self);
        }
        unregister();
        return result;
      }
    }
    // Tested after readiness, so a timeout of 0 still makes one full attempt.
    if (!forever && clock::now() >= deadline) {
      unregister();
      return WAIT_TIMEOUT;
    }
    // Registering under the lock that covered the checks means no signal can slip in before the
    // sleep.
    if (!registered) {
      for (auto& o : objects) o->waiters.push_back(&self);
      registered = true;
    }
    if (forever)
      self.wake.wait(lock);
    else
      self.wake.wait_until(lock, deadline);
  }
}

}  // namespace zorwin

DWORD GetCurrentThreadId() {
  if (!zorwin::t_threadId) zorwin::t_threadId = zorwin::NewThreadId();
  return zorwin::t_threadId;
}
