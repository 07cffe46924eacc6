// Threads in the Win32 shape. A thread's handle is signalled when it has
// ended, after its message queue and windows are gone. Thread ids are unique
// for the life of the process and never 0. Any thread.
#pragma once
#include "win/sync.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

extern "C" {
// flags: 0 only (no suspended start); stackSize is ignored.
ZOR_PLATFORM_API HANDLE CreateThread(SECURITY_ATTRIBUTES* sa, size_t stackSize, LPTHREAD_START_ROUTINE start,
                                     void* parameter, DWORD flags, DWORD* threadId);
ZOR_PLATFORM_API DWORD GetCurrentThreadId();
ZOR_PLATFORM_API DWORD GetThreadId(HANDLE thread);
// STILL_ACTIVE while the thread runs.
ZOR_PLATFORM_API BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
// TRUE while a thread CreateThread started in the module holding `address`
// has not yet left that module's code (its start routine returned and its
// windows gone), or a call marked by ZorEnterModuleOf is still in it: the
// module must not be unmapped before.
ZOR_PLATFORM_API BOOL ZorThreadsRunningIn(const void* address);
// Counts the calling thread as running in the module whose mapping holds
// `address` until ZorLeaveModule(the answer): for a call into another
// module's object that may let go of that module's last hold while its code
// still runs (an event sink's Release hands the sink back to its owner, who
// may then end the session). The caller leaves from its own code, once the
// call has returned. Answers the module's load address, null for none.
ZOR_PLATFORM_API const void* ZorEnterModuleOf(const void* address);
ZOR_PLATFORM_API void ZorLeaveModule(const void* module);
}
