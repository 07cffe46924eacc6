// A manual-reset event of the platform for tests that wait across threads:
// it closes itself, and Wait ends at a deadline (false when the event was
// not set by then). Any thread sets it; for an apartment thread that must
// keep pumping, wait on `h` with CoWaitForMultipleHandles.
#pragma once
#include "win/sync.h"

namespace zortest {

struct Event {
  static constexpr DWORD kBound = 10000;

  Event() : h(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(h); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  void Set() { SetEvent(h); }
  bool Wait(DWORD timeoutMs = kBound) { return WaitForSingleObject(h, timeoutMs) == WAIT_OBJECT_0; }
  HANDLE h;
};

}  // namespace zortest
