// Registry stand-in: the Win32 registry calls module code makes, kept in two
// SQLite hives (local machine, current user) under $ZOR_REGISTRY_DIR.
// Any thread and any number of processes may use it at once; each HKEY a
// caller opens is its own and must be closed with RegCloseKey.
// HKEY_CLASSES_ROOT is a view: reads look in the current user's
// Software\Classes, then the local machine's; writes go to the local machine's
// (or the current user's when the local machine refuses access).
// The local machine refuses write access (ERROR_ACCESS_DENIED) when
// ZOR_REGISTRY_HKLM_DENIED=1 or when its hive file cannot be written, as it
// does for a user without administrator rights; reading stays allowed.
// Key and value names compare without regard to case; key paths use "\".
#pragma once
#include "win/wintypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD ERROR_REGISTRY_IO_FAILED = 1016;  // the hive file could not be read or written
constexpr DWORD ERROR_KEY_DELETED = 1018;         // the key of this handle was deleted

extern "C" {
ZOR_PLATFORM_API LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM sam, HKEY* result);
ZOR_PLATFORM_API LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* cls, DWORD options,
                                         REGSAM sam, void* security, HKEY* result, DWORD* disposition);
// data may be null to ask for the size; *cbData too small answers ERROR_MORE_DATA with the needed size.
ZOR_PLATFORM_API LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                                          DWORD* cbData);
ZOR_PLATFORM_API LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                                        DWORD cbData);
ZOR_PLATFORM_API LSTATUS RegDeleteValueA(HKEY key, const char* valueName);
// Deletes subKey and everything below it.
ZOR_PLATFORM_API LSTATUS RegDeleteTreeA(HKEY key, const char* subKey);
// Deletes subKey when it has no subkeys (Win32 RegDeleteKey semantics).
ZOR_PLATFORM_API LSTATUS RegDeleteKeyA(HKEY key, const char* subKey);
ZOR_PLATFORM_API LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD* reserved, char* cls,
                                       DWORD* cchClass, void* lastWrite);
ZOR_PLATFORM_API LSTATUS RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* cchValueName, DWORD* reserved,
                                       DWORD* type, BYTE* data, DWORD* cbData);
ZOR_PLATFORM_API LSTATUS RegCloseKey(HKEY key);
}
