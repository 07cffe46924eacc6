// Activation and apartments. A thread enters an apartment with
// CoInitializeEx: COINIT_APARTMENTTHREADED gives it a single-threaded
// apartment (its own message queue, which must be pumped for calls from other
// threads to run); COINIT_MULTITHREADED puts it in the process's
// multi-threaded apartment. CoCreateInstance finds an in-process class in
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, loads that shared library and
// asks its DllGetClassObject. The object is created on the calling thread.
#pragma once
#include "com/marshal.h"
#include "com/unknwn.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Entry points every in-process module exports.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, void**);
using LPFNCANUNLOADNOW = HRESULT (*)();
using LPFNREGISTERSERVER = HRESULT (*)();

extern "C" {
// S_OK on the thread's first call, S_FALSE when it is already in that kind of
// apartment, RPC_E_CHANGED_MODE when it is in the other kind. Every
// successful call is balanced by CoUninitialize.
ZOR_PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD coinit);
ZOR_PLATFORM_API HRESULT CoInitialize(void* reserved);
// The last balancing call leaves the apartment: calls still queued for it
// fail with RPC_E_DISCONNECTED and its proxies answer that from then on.
ZOR_PLATFORM_API void CoUninitialize();

ZOR_PLATFORM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID riid, void** ppv);
ZOR_PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
// Unloads the modules whose DllCanUnloadNow answers S_OK.
ZOR_PLATFORM_API void CoFreeUnusedLibraries();

// The task allocator: memory one component hands another, which frees it.
ZOR_PLATFORM_API void* CoTaskMemAlloc(size_t size);
ZOR_PLATFORM_API void CoTaskMemFree(void* block);

// Waits for one of the handles (or all, with COWAIT_WAITALL) up to timeout
// milliseconds. In a single-threaded apartment the thread's messages are
// dispatched meanwhile, so calls into the apartment keep running.
// Answers S_OK with *index set, or RPC_S_CALLPENDING on time-out.
ZOR_PLATFORM_API HRESULT CoWaitForMultipleHandles(DWORD flags, DWORD timeout, ULONG count, const HANDLE* handles,
                                                  DWORD* index);
}

constexpr DWORD COWAIT_WAITALL = 0x1;
constexpr HRESULT RPC_S_CALLPENDING = static_cast<HRESULT>(0x80010115u);

// A class of another platform library (as the system's own classes are),
// served by CoGetClassObject without a registry entry. Registered once, as
// that library loads.
ZOR_PLATFORM_API void ZorRegisterPlatformClass(REFCLSID clsid, LPFNGETCLASSOBJECT getClassObject);

// The calling thread's apartment kind.
enum class ZorApartmentKind { None, SingleThreaded, MultiThreaded };
ZOR_PLATFORM_API ZorApartmentKind ZorCurrentApartment();
