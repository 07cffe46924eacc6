// Waits for a handle; a caller in a single-threaded apartment keeps
// dispatching its window messages meanwhile, so calls into its apartment
// keep running. Any thread.
#pragma once
#include "com/objbase.h"
#include "win/message.h"

// TRUE once the handle is signalled, FALSE when the wait fails.
inline BOOL AtlWaitWithMessageLoop(HANDLE handle) {
  DWORD index = 0;
  return SUCCEEDED(CoWaitForMultipleHandles(0, INFINITE, 1, &handle, &index)) ? TRUE : FALSE;
}

// Dispatches the window messages already waiting on the calling thread's
// queue. A quit message ends the pass: false, with its code in *quitCode.
inline bool PumpPendingMessages(WPARAM* quitCode = nullptr) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      if (quitCode) *quitCode = msg.wParam;
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}
