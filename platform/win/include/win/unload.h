// Clean-up that only an unloading module needs: ZorAtUnload(cleanup, arg) runs
// cleanup(arg) when the calling module is unloaded, before its code goes, and
// not at all when the process exits (threads may still be running then, and
// the process's end reclaims everything). In a program it never runs. Any
// thread; call it from the module's own code.
#pragma once
#include "win/wintypes.h"

extern "C" {
extern void* __dso_handle;  // the calling link unit's, as the C++ runtime registers destructors with
ZOR_PLATFORM_API void ZorRegisterUnload(void (*cleanup)(void*), void* arg, void* dso);
}

inline void ZorAtUnload(void (*cleanup)(void*), void* arg) { ZorRegisterUnload(cleanup, arg, &__dso_handle); }
