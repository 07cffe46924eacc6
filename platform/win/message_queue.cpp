/*
 * Delivers window messages between threads through the queues in each ThreadState. A post appends
 * to the target's queue and returns, while a send to another thread's window blocks until that
 * thread has handled it. GetMessage and PeekMessage run waiting sends first, then offer posted
 * messages, a pending quit and timers, and DispatchMessage hands the message to its window. The
 * kernel lock guards the queues but is released around callbacks, so anything read before one may
 * have changed after it.
 */
#include <algorithm>
#include <map>
#include <string>

#include "kernel.h"
#include "window_object.h"
#include "win/message.h"
#include "win/timer_clock.h"

using namespace zorwin;

namespace {

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
constexpr uint64_t kHungAfterMs = 5000;

// A null filter accepts any window, and min and max both 0 accept any message. Otherwise the
// bounds are inclusive: 10 to 20 passes 10 and 20 and stops 21.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter == kThreadMessagesOnly) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    return false;
  }
  return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

// Lock held. Handles the oldest message sent to this thread; false when none.
bool HandleOneSend(std::unique_lock<std::mutex>& lock, ThreadState& self) {
  if (self.sends.empty()) return false;
  // Taken off the queue before it runs, so a handler that pumps messages itself cannot run the
  // same send twice.
  std::shared_ptr<SentMessage> sent = std::move(self.sends.front());
  self.sends.pop_front();
  // Tells a sender that times out that the record is no longer in the queue to withdraw.
  sent->started = true;
  LRESULT result = 0;
  auto window = FindWindowLocked(sent->hwnd);
  if (window && window->owner == self.id) {
    if (sent->call) {
      lock.unlock();
      (*sent->call)();
      lock.lock();
    } else {
      result = InvokeWindow(lock, window, sent->message, sent->wParam, sent->lParam);
    }
  }
  sent->result = result;
  // Set even when the window is gone, since the sender sleeps until it sees done.
  sent->done = true;
  if (sent->sender) sent->sender->wake.notify_all();
  return true;
}

void HandleSends(std::unique_lock<std::mutex>& lock, ThreadState& self) {
  // The queue is looked at afresh each round, as new sends can arrive while a handler runs without
  // the lock.
  while (HandleOneSend(lock, self)) {
  }
}

void NotePump(ThreadState& self) {
  // From here on PostTo accepts messages for this thread; before its first message call they are
  // refused.
  self.hasQueue = true;
  self.lastPumpMs = RealNowMs();
}

// Lock held.
BOOL PostTo(ThreadState* target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!target || !target->alive || !target->hasQueue) {
    // A null hwnd means the post was aimed at a thread, so the error names the thread id instead
    // of the window.
    SetLastError(hwnd ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  if (target->posted.size() >= ZOR_POSTED_MESSAGE_LIMIT) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  target->posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}});
  target->wake.notify_all();
  return TRUE;
}

// Lock held. Takes (or copies) the first posted message that passes the
// filter, else WM_QUIT when quit was asked for.
bool NextPosted(ThreadState& self, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  auto it = std::find_if(self.posted.begin(), self.posted.end(),
                         [&](const MSG& m) { return Matches(m, hwnd, min, max); });
  if (it != self.posted.end()) {
    *msg = *it;
    if (remove) self.posted.erase(it);
    return true;
  }
  // The filter is not applied to quit: it comes out once no posted message matches, even if others
  // are still queued. A peek without removal leaves it pending.
  if (self.quitPosted) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(self.quitCode), 0, GetTickCount(), POINT{0, 0}};
    if (remove) self.quitPosted = false;
    return true;
  }
  // Timers come last, as Win32 makes them: only when nothing else waits.
  return NextTimerLocked(self, msg, hwnd, min, max, remove);
}

bool BadFilter(HWND hwnd) { return hwnd && hwnd != kThreadMessagesOnly && !FindWindowLocked(hwnd); }

// Lock held. The receiver has neither pumped nor waited for input lately.
bool Hung(const ThreadState& target) {
  // With a last pump 6000 ms ago and no wait for input the thread is hung; at exactly 5000 ms it
  // is not yet.
  return !target.waitingForInput && RealNowMs() - target.lastPumpMs > kHungAfterMs;
}

// `ok` separates a real result of 0 from a failure. `call`, when given, runs on the window's
// thread in place of its procedure.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, DWORD timeoutMs, bool& ok,
             const std::function<void()>* call = nullptr) {
  ok = false;
  std::shared_ptr<ThreadState> selfShared = CurrentThreadShared();
  ThreadState& self = *selfShared;
  std::unique_lock<std::mutex> lock(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Queuing to the own thread would leave it waiting for itself, so the call is made directly.
  if (window->owner == self.id) {
    ok = true;
    if (call) {
      lock.unlock();
      (*call)();
      return 0;
    }
    return InvokeWindow(lock, window, message, wParam, lParam);
  }
  std::shared_ptr<ThreadState> target = FindThread(window->owner);
  if (!target) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if ((flags & SMTO_ABORTIFHUNG) && Hung(*target)) {
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->call = call;
  // Shared ownership lets the receiver notify the sender's condition variable even if the sender
  // has timed out and ended by then.
  sent->sender = selfShared;
  target->sends.push_back(sent);
  target->wake.notify_all();

  using clock = std::chrono::steady_clock;
  const bool forever = timeoutMs == INFINITE;
  const auto deadline = clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  const bool handleOwn = !(flags & SMTO_BLOCK);
  // Sends nest, because a handler run in the loop below may send too, so the old value is put back
  // at the end instead of false.
  const bool wasWaiting = self.waitingForInput;
  // A thread that answers sends while it waits does not count as hung; with SMTO_BLOCK it can.
  self.waitingForInput = handleOwn;
  while (!sent->done) {
    // Messages sent to this thread meanwhile are handled, so that two
    // threads sending to each other never deadlock.
    if (handleOwn && HandleOneSend(lock, self)) continue;
    if (!forever && clock::now() >= deadline) {
      // A send that has not started is withdrawn and will not run. One that has started is
      // finished by the receiver, which holds its own reference to the record, and its result is
      // dropped.
      if (!sent->started) std::erase(target->sends, sent);
      self.waitingForInput = wasWaiting;
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
    if (forever)
      self.wake.wait(lock);
    else
      self.wake.wait_until(lock, deadline);
  }
  self.waitingForInput = wasWaiting;
  // EndCurrentThread on the receiving side sets this for sends still in its queue.
  if (sent->failed) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  ok = true;
  return sent->result;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) {
    // Fetched before locking: on first use CurrentThread takes the kernel lock itself, and a
    // std::mutex cannot be locked twice by one thread.
    ThreadState& self = CurrentThread();
    std::lock_guard<std::mutex> guard(KernelLock());
    self.hasQueue = true;
    return PostTo(&self, nullptr, message, wParam, lParam);
  }
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return PostTo(FindThread(window->owner).get(), hwnd, message, wParam, lParam);
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> guard(KernelLock());
  return PostTo(FindThread(threadId).get(), nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  ThreadState& self = CurrentThread();
  std::lock_guard<std::mutex> guard(KernelLock());
  self.hasQueue = true;
  // Quit is a flag and not a queue entry, so messages already posted come out before it and a
  // second call just replaces the exit code.
  self.quitPosted = true;
  self.quitCode = exitCode;
  self.wake.notify_all();
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool ok = false;
  return Send(hwnd, message, wParam, lParam, SMTO_NORMAL, INFINITE, ok);
}

BOOL ZorRunOnWindowThread(HWND hwnd, const std::function<void()>& call) {
  bool ok = false;
  // The infinite timeout matters: the queued record points at the caller's `call`, which must stay
  // alive until the other thread has run it.
  Send(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, INFINITE, ok, &call);
  return ok ? TRUE : FALSE;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result) {
  bool ok = false;
  const LRESULT r = Send(hwnd, message, wParam, lParam, flags, timeoutMs, ok);
  if (result) *result = ok ? static_cast<DWORD_PTR>(r) : 0;
  return ok ? TRUE : FALSE;
}

// Returns -1 on an error, which also counts as true, so a loop must test for a result above 0.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  ThreadState& self = CurrentThread();
  std::unique_lock<std::mutex> lock(KernelLock());
  NotePump(self);
  if (BadFilter(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  for (;;) {
    HandleSends(lock, self);
    // Noted again because the handlers may have run for long, and the hung check should count from
    // now.
    NotePump(self);
    if (NextPosted(self, msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
    self.waitingForInput = true;
    // The wait has no time limit, so whatever can make a message available, a due timer included,
    // has to notify this condition variable.
    self.wake.wait(lock);
    self.waitingForInput = false;
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ThreadState& self = CurrentThread();
  std::unique_lock<std::mutex> lock(KernelLock());
  NotePump(self);
  HandleSends(lock, self);
  // Checked after the sends, since one of their handlers may have destroyed the window.
  if (BadFilter(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return NextPosted(self, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a procedure calls it instead of the window.
  if (msg->message == WM_TIMER && msg->lParam) {
    // Runs on the dispatching thread without the kernel lock, so the procedure may post, send or
    // wait.
    reinterpret_cast<void (*)(HWND, UINT, UINT_PTR, DWORD)>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam,
                                                                        GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  const DWORD self = GetCurrentThreadId();
  std::unique_lock<std::mutex> lock(KernelLock());
  auto window = FindWindowLocked(msg->hwnd);
  // A window's procedure runs on its owning thread, so dispatching another thread's message is
  // refused.
  if (!window || window->owner != self) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return InvokeWindow(lock, window, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags) {
  std::vector<std::shared_ptr<Waitable>> objects;
  if (!ResolveWaitables(count, handles, objects)) return WAIT_FAILED;
  ThreadState& self = CurrentThread();
  std::unique_lock<std::mutex> lock(KernelLock());
  NotePump(self);
  // Runs inside WaitLocked under the lock and consumes nothing: the caller still has to pump to
  // handle what ended the wait.
  auto input = [&] {
    if ((wakeMask & QS_SENDMESSAGE) && !self.sends.empty()) return true;
    if ((wakeMask & QS_TIMER) && AnyTimerDueLocked(self)) return true;
    return (wakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) && (!self.posted.empty() || self.quitPosted);
  };
  self.waitingForInput = true;
  const DWORD result = WaitLocked(lock, self, objects, (flags & MWMO_WAITALL) != 0, milliseconds, input);
  self.waitingForInput = false;
  NotePump(self);
  return result;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}

BOOL WaitMessage() {
  // With no handles the input condition has index 0, so WAIT_OBJECT_0 here means that input
  // arrived.
  return MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

UINT RegisterWindowMessage(const char* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = NameKey(name);
  static auto* ids = new std::map<std::string, UINT>;
  std::lock_guard<std::mutex> guard(KernelLock());
  // The size is read before the insertion, so the first name gets 0xC000 and the next 0xC001. A
  // known name keeps its id.
  auto [it, added] = ids->try_emplace(key, static_cast<UINT>(0xC000 + ids->size()));
  // Ids end at 0xFFFF, which leaves room for 16384 names. The entry that overflowed is removed so
  // that the map does not keep a bad id.
  if (it->second > 0xFFFF) {
    ids->erase(it);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  (void)added;
  return it->second;
}
