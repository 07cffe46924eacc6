// Kernel synchronisation objects in the Win32 shape: events (manual and auto
// reset), mutexes (re-entrant, owned by a thread, abandoned when the owner
// ends), waitable timers, and the waits on them. Every call may come from any
// thread; handles are closed with CloseHandle (win/handle.h). Waitable timers
// run on the timer clock (win/timer_clock.h); wait time-outs are real time.
#pragma once
#include "win/handle.h"
#include "win/wintypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED_0 = 0x80;
constexpr DWORD WAIT_ABANDONED = WAIT_ABANDONED_0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

struct SECURITY_ATTRIBUTES;  // accepted and ignored
using PTIMERAPCROUTINE = void (*)(void* arg, DWORD low, DWORD high);

extern "C" {
// Named objects are shared within the process: a second create with the name
// answers a new handle to the same object and ERROR_ALREADY_EXISTS.
ZOR_PLATFORM_API HANDLE CreateEvent(SECURITY_ATTRIBUTES* sa, BOOL manualReset, BOOL initialState, const char* name);
ZOR_PLATFORM_API BOOL SetEvent(HANDLE event);
ZOR_PLATFORM_API BOOL ResetEvent(HANDLE event);

// A named mutex is also seen by other processes (through the runtime folder):
// CreateMutex answers ERROR_ALREADY_EXISTS, and OpenMutex a handle, while any
// process has the name open. Ownership and waits stay within the process.
ZOR_PLATFORM_API HANDLE CreateMutex(SECURITY_ATTRIBUTES* sa, BOOL initialOwner, const char* name);
// Null with ERROR_FILE_NOT_FOUND when no process has the name open.
ZOR_PLATFORM_API HANDLE OpenMutex(DWORD access, BOOL inherit, const char* name);
ZOR_PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);

// due < 0: relative, in 100 ns units; due >= 0: absolute UTC FILETIME.
// period in ms, 0 = once. The completion routine is not supported (must be
// null).
ZOR_PLATFORM_API HANDLE CreateWaitableTimer(SECURITY_ATTRIBUTES* sa, BOOL manualReset, const char* name);
ZOR_PLATFORM_API BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period,
                                       PTIMERAPCROUTINE completion, void* arg, BOOL resume);
ZOR_PLATFORM_API BOOL CancelWaitableTimer(HANDLE timer);

ZOR_PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
ZOR_PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                              DWORD milliseconds);

ZOR_PLATFORM_API void Sleep(DWORD milliseconds);
}
