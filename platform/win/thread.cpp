#include <dlfcn.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "sync_objects.h"
#include "win/thread.h"

using namespace zorwin;

namespace {

// Threads still running, by the load address of the module whose code they
// were started in: a module must stay mapped until each has left its code.
// Every event delivery counts here, from any thread, so the table is
// lock-free: a slot, once given to a module's address, keeps it (a process
// maps few modules), and its count goes up and down without a lock or an
// allocation. Addresses beyond the table are counted in a map under a lock.
struct RunningSlot {
  std::atomic<const void*> base{nullptr};
  std::atomic<int32_t> count{0};
};
constexpr size_t kRunningSlots = 128;
RunningSlot g_running[kRunningSlots];  // constant-initialised, never destroyed in use

std::mutex g_overflowLock;
std::map<const void*, int32_t>& Overflow() {
  static auto* overflow = new std::map<const void*, int32_t>;  // outlives every thread
  return *overflow;
}

// The slot of `base`; with `claim`, a free slot is given to it. Null when
// the table holds no slot for it (and, with `claim`, none is free).
RunningSlot* SlotOf(const void* base, bool claim) {
  for (RunningSlot& slot : g_running) {
    const void* held = slot.base.load(std::memory_order_acquire);
    if (held == base) return &slot;
    if (held != nullptr) continue;
    if (!claim) return nullptr;  // slots are claimed in order: none further holds it
    const void* expected = nullptr;
    if (slot.base.compare_exchange_strong(expected, base) || expected == base) return &slot;
  }
  return nullptr;
}

// Without the loader's lock (unlike dladdr): a module's unloading holds it
// while it waits for threads that may be asking here.
const void* ModuleBaseOf(const void* address) {
  dl_find_object found{};
  return _dl_find_object(const_cast<void*>(address), &found) == 0 ? found.dlfo_map_start : nullptr;
}

void CountRunning(const void* base, int32_t step) {
  if (!base) return;
  if (RunningSlot* slot = SlotOf(base, true)) {
    slot->count.fetch_add(step);
    return;
  }
  std::lock_guard<std::mutex> guard(g_overflowLock);
  auto& overflow = Overflow();
  if ((overflow[base] += step) <= 0) overflow.erase(base);
}

}  // namespace

BOOL ZorThreadsRunningIn(const void* address) {
  const void* base = ModuleBaseOf(address);
  if (!base) return FALSE;
  if (RunningSlot* slot = SlotOf(base, false)) return slot->count.load() > 0 ? TRUE : FALSE;
  std::lock_guard<std::mutex> guard(g_overflowLock);
  return Overflow().count(base) != 0 ? TRUE : FALSE;
}

const void* ZorEnterModuleOf(const void* address) {
  const void* base = address ? ModuleBaseOf(address) : nullptr;
  CountRunning(base, 1);
  return base;
}

void ZorLeaveModule(const void* module) { CountRunning(module, -1); }

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId) {
  if (!start || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<ThreadObject>();
  object->id = NewThreadId();
  const void* module = ModuleBaseOf(reinterpret_cast<const void*>(start));
  CountRunning(module, 1);
  try {
    std::thread([object, start, parameter, module] {
      AdoptThreadId(object->id);
      const DWORD code = start(parameter);
      // The handle is signalled only once the thread's queue and windows are
      // gone, so a waiter may rely on that.
      EndCurrentThread();
      // Its windows' procedures were the last code of the module it ran.
      CountRunning(module, -1);
      std::lock_guard<std::mutex> guard(KernelLock());
      object->exitCode = code;
      object->ended = true;
      object->WakeWaiters();
    }).detach();
  } catch (const std::system_error&) {
    CountRunning(module, -1);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId) *threadId = object->id;
  return InsertHandle(object);
}

DWORD GetThreadId(HANDLE thread) {
  auto object = LookupHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return object->id;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  auto object = LookupHandleAs<ThreadObject>(thread);
  if (!object || !exitCode) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(KernelLock());
  *exitCode = object->exitCode;
  return TRUE;
}
