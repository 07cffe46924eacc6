// Module resources in the Win32 shape: a module registers its resources
// (bytes it carries compiled in) under a type and a name or number, and
// FindResource / LoadResource / LockResource / SizeofResource find them
// again. The bytes stay the module's; a registration lasts until the module
// withdraws it (ZorRemoveResources, at unload). A module is named by the
// HMODULE that ZorModuleOf gives for an address inside it; null names the
// program's own resources. One lock guards the table; any thread.
#pragma once
#include <cstddef>

#include "win/wintypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

// Resource types: numbers as Win32 gives them (MAKEINTRESOURCE), or names.
#define MAKEINTRESOURCE(i) (reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_HTML MAKEINTRESOURCE(23)

// The system's standard icons, by number.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_ERROR MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_INFORMATION MAKEINTRESOURCE(32516)
#define IDI_HAND IDI_ERROR
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ASTERISK IDI_INFORMATION

extern "C" {
// The module (shared library or program) that holds `address`; null when
// the address lies in none.
ZOR_PLATFORM_API HMODULE ZorModuleOf(const void* address);
// The loaded module of that file (the same handle), null when none is.
ZOR_PLATFORM_API HMODULE ZorModuleFromPath(const char* path);
// `name` and `type` are numbers (MAKEINTRESOURCE) or texts, compared without
// case. A second registration of the same module, type and name replaces it.
ZOR_PLATFORM_API BOOL ZorAddResource(HMODULE module, const char* type, const char* name, const void* bytes,
                                     size_t size);
ZOR_PLATFORM_API void ZorRemoveResources(HMODULE module);
ZOR_PLATFORM_API HRSRC FindResource(HMODULE module, const char* name, const char* type);
ZOR_PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
ZOR_PLATFORM_API void* LockResource(HGLOBAL data);
ZOR_PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
}
