// Pumps the calling thread's window messages until done() holds or the time
// is up (false then), waking for each message that arrives, and every poll
// as well for a condition that no message announces.
#pragma once
#include <algorithm>
#include <chrono>
#include <functional>

#include "win/thread.h"
#include "win/window.h"

namespace zortest {

inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds poll = std::chrono::milliseconds::max()) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(left, poll).count()), QS_ALLINPUT);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  return true;
}

}  // namespace zortest
