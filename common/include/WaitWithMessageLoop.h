// Waits for a handle; a caller in a single-threaded apartment keeps
// dispatching its window messages meanwhile, so calls into its apartment
// keep running. Any thread.
#pragma once
#include "com/objbase.h"

// TRUE once the handle is signalled, FALSE when the wait fails.
inline BOOL AtlWaitWithMessageLoop(HANDLE handle) {
  DWORD index = 0;
  return SUCCEEDED(CoWaitForMultipleHandles(0, INFINITE, 1, &handle, &index)) ? TRUE : FALSE;
}
