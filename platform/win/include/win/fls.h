// Thread-local object slots in the Win32 fiber-local shape: a slot holds one
// value per thread, and its callback frees a thread's value when that thread
// ends, or every live thread's value when the slot is freed. One lock (the
// slot table's) serialises both, so each value is handed to the callback
// exactly once, and none after FlsFree has returned: a module that frees its
// slot as it unloads is never called back afterwards. Callbacks run under that
// lock and must not call these functions. Any thread.
#pragma once
#include "win/wintypes.h"

using PFLS_CALLBACK_FUNCTION = void (*)(void* value);

constexpr DWORD FLS_OUT_OF_INDEXES = 0xFFFFFFFF;
constexpr DWORD FLS_MAXIMUM_AVAILABLE = 128;

extern "C" {
// FLS_OUT_OF_INDEXES (last error ERROR_NO_MORE_ITEMS) once every slot is taken;
// callback may be null.
ZOR_PLATFORM_API DWORD FlsAlloc(PFLS_CALLBACK_FUNCTION callback);
// The calling thread's value, null when none was set; no lock.
ZOR_PLATFORM_API void* FlsGetValue(DWORD index);
// Replaces the calling thread's value; the old one is not handed to the callback.
ZOR_PLATFORM_API BOOL FlsSetValue(DWORD index, void* value);
// Hands every thread's non-null value to the callback, then frees the slot.
ZOR_PLATFORM_API BOOL FlsFree(DWORD index);
}
