// File enumeration in the Win32 shape: FindFirstFileA / FindNextFileA /
// FindClose over one folder, names matched against a wildcard (* and ?)
// without regard to ASCII case. Entries come in byte order of their names, so
// an enumeration's order never depends on the file system. A search handle
// belongs to the thread that opened it until it passes it on; FindClose ends it.
#pragma once
#include "win/wintypes.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];  // always empty: there are no short names here
};

extern "C" {
// pattern: an optional folder ending in "/", then the wildcard ("*.*" matches
// every name). INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing
// matches, ERROR_PATH_NOT_FOUND when the folder cannot be read.
ZOR_PLATFORM_API HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
ZOR_PLATFORM_API BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
ZOR_PLATFORM_API BOOL FindClose(HANDLE find);
}
