/*
 * Implements the event, mutex, wait and sleep calls on top of shared kernel objects. A call first
 * turns its handle into an object, then changes that object or waits on it under the kernel lock.
 * Mutex ownership is recorded twice, as owner and count in the mutex and as a weak reference in
 * the owning thread, and both records must change together. Named mutexes also pass through a
 * cross-process guard and carry a mark.
 */
#include "sync_objects.h"

#include <thread>

#include "win/sync.h"

namespace zorwin {

// Only the first take by a thread adds a list entry; nested takes just raise the count. Three
// takes give count 3 and one entry, and need three releases.
void MutexObject::Take(ThreadState& t) {
  if (owner != t.id) {
    owner = t.id;
    count = 0;
    t.ownedMutexes.push_back(weak_from_this());
  }
  ++count;
}

void AbandonMutexesOf(ThreadState& thread) {
  for (auto& weak : thread.ownedMutexes) {
    auto mutex = weak.lock();
    // Entries are weak, so the mutex may be gone; one now owned by another thread is left alone.
    if (!mutex || mutex->owner != thread.id) continue;
    mutex->owner = 0;
    mutex->count = 0;
    // Stays set until TakeAbandoned reads and clears it, so one taker learns of the abandonment.
    mutex->abandoned = true;
    mutex->WakeWaiters();
  }
  thread.ownedMutexes.clear();
}

namespace {

template <class T>
std::shared_ptr<T> Resolve(HANDLE handle) {
  auto object = LookupHandleAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace
}  // namespace zorwin

using namespace zorwin;

HANDLE CreateEvent(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, const char* name) {
  return CreateNamed<EventObject>(
      name, [&] { return std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE); });
}

BOOL SetEvent(HANDLE event) {
  auto e = Resolve<EventObject>(event);
  if (!e) return FALSE;
  std::lock_guard<std::mutex> guard(KernelLock());
  e->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto e = Resolve<EventObject>(event);
  if (!e) return FALSE;
  std::lock_guard<std::mutex> guard(KernelLock());
  e->signaled = false;
  return TRUE;
}

HANDLE CreateMutex(SECURITY_ATTRIBUTES*, BOOL initialOwner, const char* name) {
  const bool named = name && *name;
  // Declared at function scope so that the guard covers the lookup, the mark and the insertion of
  // the handle.
  std::unique_ptr<NameGuard> guard;
  if (named) guard = std::make_unique<NameGuard>();
  bool elsewhere = false;
  HANDLE handle = CreateNamed<MutexObject>(name, [&] {
    auto m = std::make_shared<MutexObject>();
    if (named) {
      // New in this process: another process may have the name all the same.
      elsewhere = NameMarkedElsewhere(name);
      // Marking must follow the check, because a mark held by this process would also count as
      // elsewhere.
      m->mark = MarkName(name);
    }
    return m;
  });
  if (!handle) return nullptr;
  const bool existed = elsewhere || GetLastError() == ERROR_ALREADY_EXISTS;
  // A second opener of a named mutex never gets ownership by asking for it.
  if (initialOwner && !existed) {
    auto m = LookupHandleAs<MutexObject>(handle);
    ThreadState& self = CurrentThread();
    std::lock_guard<std::mutex> lock(KernelLock());
    m->Take(self);
  }
  // CreateNamed reports only names known in this process, so the error is set again to include a
  // name marked by another one.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenMutex(DWORD, BOOL, const char* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  NameGuard guard;
  bool existed = false;
  auto object = FindOrCreateNamed(
      name,
      [&]() -> std::shared_ptr<KernelObject> {
        if (!NameMarkedElsewhere(name)) return nullptr;
        auto m = std::make_shared<MutexObject>();
        m->mark = MarkName(name);
        return m;
      },
      existed);
  auto mutex = std::dynamic_pointer_cast<MutexObject>(object);
  if (!mutex) {
    // An object of another kind has the name, or nothing has it.
    SetLastError(object ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(mutex);
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto m = Resolve<MutexObject>(mutex);
  if (!m) return FALSE;
  ThreadState& self = CurrentThread();
  std::lock_guard<std::mutex> guard(KernelLock());
  if (m->owner != self.id) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  if (--m->count == 0) {
    m->owner = 0;
    // Runs only when the last nested take is undone; entries of destroyed mutexes are dropped
    // along the way.
    std::erase_if(self.ownedMutexes, [&](const std::weak_ptr<MutexObject>& w) {
      auto live = w.lock();
      return !live || live == m;
    });
    m->WakeWaiters();
  }
  return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  std::vector<std::shared_ptr<Waitable>> objects;
  if (count == 0 || !ResolveWaitables(count, handles, objects)) {
    // With a count of zero ResolveWaitables is skipped, so the error is set here.
    if (count == 0) SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  ThreadState& self = CurrentThread();
  std::unique_lock<std::mutex> lock(KernelLock());
  return WaitLocked(lock, self, objects, waitAll != FALSE, milliseconds);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
