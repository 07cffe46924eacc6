#include <thread>

#include "sync_objects.h"
#include "win/thread.h"

using namespace zorwin;

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId) {
  if (!start || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<ThreadObject>();
  object->id = NewThreadId();
  try {
    std::thread([object, start, parameter] {
      AdoptThreadId(object->id);
      const DWORD code = start(parameter);
      // The handle is signalled only once the thread's queue and windows are
      // gone, so a waiter may rely on that.
      EndCurrentThread();
      std::lock_guard<std::mutex> guard(KernelLock());
      object->exitCode = code;
      object->ended = true;
      object->WakeWaiters();
    }).detach();
  } catch (const std::system_error&) {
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
