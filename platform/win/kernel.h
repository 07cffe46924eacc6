// Internal to zorwin: the state behind waits and message queues.
// One process-wide kernel lock guards every waitable object's state and every
// thread's message queue; it is never held while user code (a window
// procedure, a timer callback) runs. Each thread waits on its own condition
// variable, which everything that may satisfy its wait notifies.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "kernel_object.h"
#include "win/message.h"
#include "win/thread.h"

namespace zorwin {

std::mutex& KernelLock();

struct ThreadState;
class MutexObject;
struct WindowTimer;

class Waitable : public KernelObject {
 public:
  // All four are called with the kernel lock held.
  virtual bool Ready(const ThreadState& waiter) const = 0;
  // Consumes the signal for a satisfied wait (auto reset, mutex ownership).
  virtual void Take(ThreadState&) {}
  // True once for a mutex whose owner ended without releasing it.
  virtual bool TakeAbandoned() { return false; }
  void WakeWaiters();

  std::vector<ThreadState*> waiters;
};

// A synchronous send from one thread to a window of another.
struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool started = false;
  bool done = false;
  bool failed = false;  // the receiving thread ended before handling it
  const std::function<void()>* call = nullptr;  // run instead of a window procedure
  std::shared_ptr<ThreadState> sender;
};

struct ThreadState {
  DWORD id = 0;
  bool alive = true;
  std::condition_variable wake;

  // Message queue: created by the first message call on the thread.
  bool hasQueue = false;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sends;
  bool quitPosted = false;
  int quitCode = 0;
  // Responsiveness, for SMTO_ABORTIFHUNG.
  bool waitingForInput = false;
  uint64_t lastPumpMs = 0;

  std::vector<std::weak_ptr<MutexObject>> ownedMutexes;
  std::vector<std::shared_ptr<WindowTimer>> windowTimers;  // SetTimer's, of this thread's windows
};

// The calling thread's state, created on first use.
ThreadState& CurrentThread();
std::shared_ptr<ThreadState> CurrentThreadShared();
// Lock held. A live thread by id, or null.
std::shared_ptr<ThreadState> FindThread(DWORD id);
// Ends the calling thread's queue, windows and mutex ownership now (the
// thread-start wrapper calls it before the thread's handle is signalled).
void EndCurrentThread();

// Waits with the kernel lock held in `lock`. Any-of or all-of `objects`;
// `input` (may be empty) is a further condition checked under the lock that,
// when true, ends the wait with WAIT_OBJECT_0 + objects.size() (for an all-of
// wait, only together with every object).
DWORD WaitLocked(std::unique_lock<std::mutex>& lock, ThreadState& self,
                 const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll, DWORD milliseconds,
                 const std::function<bool()>& input = {});

// Resolves handles for a wait; false (with the last error set) on a bad or
// repeated handle.
bool ResolveWaitables(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<Waitable>>& out);

// Real monotonic milliseconds, for responsiveness tracking.
uint64_t RealNowMs();

// Thread ids: a fresh one, and the one the thread-start wrapper gives the
// thread it starts before anything else runs there.
DWORD NewThreadId();
void AdoptThreadId(DWORD id);

// Hooks of EndCurrentThread into the other parts (kernel lock held).
void AbandonMutexesOf(ThreadState& thread);
// Without the lock: forgets the thread's windows without calling them.
void ForgetWindowsOf(DWORD threadId);

}  // namespace zorwin
