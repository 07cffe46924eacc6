#include <dlfcn.h>

#include <map>
#include <mutex>
#include <thread>

#include "sync_objects.h"
#include "win/thread.h"

using namespace zorwin;

namespace {

// Threads still running, by the load address of the module whose code they
// were started in: a module must stay mapped until each has left its code.
std::mutex g_runningLock;
std::map<const void*, int32_t>& Running() {
  static auto* running = new std::map<const void*, int32_t>;  // outlives every thread
  return *running;
}

// Without the loader's lock (unlike dladdr): a module's unloading holds it
// while it waits for threads that may be asking here.
const void* ModuleBaseOf(const void* address) {
  dl_find_object found{};
  return _dl_find_object(const_cast<void*>(address), &found) == 0 ? found.dlfo_map_start : nullptr;
}

void CountRunning(const void* base, int32_t step) {
  if (!base) return;
  std::lock_guard<std::mutex> guard(g_runningLock);
  auto& running = Running();
  if ((running[base] += step) <= 0) running.erase(base);
}

}  // namespace

BOOL ZorThreadsRunningIn(const void* address) {
  const void* base = ModuleBaseOf(address);
  if (!base) return FALSE;
  std::lock_guard<std::mutex> guard(g_runningLock);
  return Running().count(base) != 0 ? TRUE : FALSE;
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
