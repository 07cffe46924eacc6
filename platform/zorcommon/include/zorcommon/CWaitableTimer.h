// CWaitableTimer: a waitable timer kernel object (auto-reset), set and
// cancelled from any thread and waited on by its owner. Times run on the
// timer clock (win/timer_clock.h), so tests can move them on.
#pragma once
#include "win/handle.h"
#include "win/sync.h"

class ZOR_PLATFORM_API CWaitableTimer {
 public:
  CWaitableTimer() = default;
  ~CWaitableTimer();
  CWaitableTimer(const CWaitableTimer&) = delete;
  CWaitableTimer& operator=(const CWaitableTimer&) = delete;

  bool Create(BOOL manualReset, const char* name, SECURITY_ATTRIBUTES* sa);
  void Close();
  // First due after dueMs, then every periodMs.
  bool SetPeriodicRelative(DWORD dueMs, DWORD periodMs);
  // Due once after ms; replaces a pending due time.
  bool SetOnceOffRelative(DWORD ms);
  bool Cancel();
  HANDLE GetHandle() const { return m_handle; }
  operator HANDLE() const { return m_handle; }

 private:
  HANDLE m_handle = nullptr;
};
