// Timer queues in the Win32 shape: timers whose callbacks run on a small pool
// of threads, on the timer clock (win/timer_clock.h). A timer's callback never
// runs twice at once; a periodic timer's next firing is counted from its due
// time and comes after the running callback has returned. A timer stays
// registered (and its handle valid) until deleted, also after a one-shot
// firing. Any thread; a callback may create and delete timers.
#pragma once
#include "win/sync.h"

using WAITORTIMERCALLBACK = void (*)(void* parameter, BOOLEAN timerFired);

constexpr ULONG WT_EXECUTEDEFAULT = 0x00;
constexpr ULONG WT_EXECUTEINIOTHREAD = 0x01;
constexpr ULONG WT_EXECUTEINWAITTHREAD = 0x04;
constexpr ULONG WT_EXECUTEONLYONCE = 0x08;
constexpr ULONG WT_EXECUTELONGFUNCTION = 0x10;
constexpr ULONG WT_EXECUTEINTIMERTHREAD = 0x20;
constexpr ULONG WT_EXECUTEINPERSISTENTTHREAD = 0x80;

extern "C" {
// Timer-queue handles are deleted with DeleteTimerQueue(Ex), never with
// CloseHandle. A null queue is the process's default queue.
ZOR_PLATFORM_API HANDLE CreateTimerQueue();
// completion: INVALID_HANDLE_VALUE waits for running callbacks; null returns
// at once; an event is set once they have finished. Answers FALSE with
// ERROR_IO_PENDING when callbacks were still running and it did not wait.
ZOR_PLATFORM_API BOOL DeleteTimerQueueEx(HANDLE queue, HANDLE completion);
ZOR_PLATFORM_API BOOL DeleteTimerQueue(HANDLE queue);

// dueMs: first firing (0 = at once); periodMs: 0 = one shot. flags: WT_*;
// WT_EXECUTEONLYONCE makes any timer one-shot, the others are accepted.
ZOR_PLATFORM_API BOOL CreateTimerQueueTimer(HANDLE* newTimer, HANDLE queue, WAITORTIMERCALLBACK callback,
                                            void* parameter, DWORD dueMs, DWORD periodMs, ULONG flags);
// The timer never fires again once this returns and its handle is invalid.
// completion as for DeleteTimerQueueEx: with null, a callback that is running
// finishes on its own and the call answers FALSE with ERROR_IO_PENDING. A
// callback deleting its own timer never waits for itself.
ZOR_PLATFORM_API BOOL DeleteTimerQueueTimer(HANDLE queue, HANDLE timer, HANDLE completion);
// TRUE while a timer exists, or a firing of a deleted one is queued or
// running, that calls `callback`: a module must not unload before this
// answers FALSE for its callbacks.
ZOR_PLATFORM_API BOOL IsTimerCallbackInUse(WAITORTIMERCALLBACK callback);
}
