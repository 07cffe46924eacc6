/*
 * Owns a waitable timer handle and sets it by milliseconds from now. Create has to succeed before
 * the timer can be set or cancelled; those calls return false without a handle.
 */
#include "zorcommon/CWaitableTimer.h"

namespace {
// Relative due times are negative, in 100 ns units.
LARGE_INTEGER Relative(DWORD ms) {
  LARGE_INTEGER due;
  // 5 ms becomes -50000. The cast comes before the minus because negating an unsigned DWORD would
  // wrap.
  due.QuadPart = -static_cast<LONGLONG>(ms) * 10000;
  return due;
}
}  // namespace

CWaitableTimer::~CWaitableTimer() { Close(); }

bool CWaitableTimer::Create(BOOL manualReset, const char* name, SECURITY_ATTRIBUTES* sa) {
  Close();
  m_handle = CreateWaitableTimer(sa, manualReset, name);
  return m_handle != nullptr;
}

void CWaitableTimer::Close() {
  if (m_handle) CloseHandle(m_handle);
  m_handle = nullptr;
}

bool CWaitableTimer::SetPeriodicRelative(DWORD dueMs, DWORD periodMs) {
  LARGE_INTEGER due = Relative(dueMs);
  return m_handle && SetWaitableTimer(m_handle, &due, static_cast<LONG>(periodMs), nullptr, nullptr, FALSE);
}

bool CWaitableTimer::SetOnceOffRelative(DWORD ms) {
  LARGE_INTEGER due = Relative(ms);
  // A period of 0 makes the timer fire once.
  return m_handle && SetWaitableTimer(m_handle, &due, 0, nullptr, nullptr, FALSE);
}

bool CWaitableTimer::Cancel() { return m_handle && CancelWaitableTimer(m_handle); }
