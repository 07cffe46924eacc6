// The running program and its modules by file name, and starting another
// program. Any thread.
#pragma once
#include "win/wintypes.h"

// Each answers the length of the text left in `out` (cut to size - 1
// characters and always terminated), or 0 when it is not known.
// The full path of the running program.
ZOR_PLATFORM_API DWORD ZorGetProgramPath(char* out, DWORD size);
// The full path of the shared library (or program) that holds `address`.
ZOR_PLATFORM_API DWORD ZorGetModulePath(const void* address, char* out, DWORD size);
// The program's file name without folder and extension ("zdmsg" for
// /opt/zor/bin/zdmsg, "host" for /opt/host.bin).
ZOR_PLATFORM_API DWORD ZorGetProgramName(char* out, DWORD size);

// Starts `path` with the arguments `args` (null-terminated list, may be null)
// in `workDir` (null or empty: the current folder), with this process's
// environment, no shell and no open files but standard input, output and
// error. The new process's id goes to *pid when pid is not null.
ZOR_PLATFORM_API bool ZorStartProgram(const char* path, const char* const* args, const char* workDir, int32_t* pid);
