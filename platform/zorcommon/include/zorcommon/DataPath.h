// The per-user data folder of the suite (the working directory's "Data"
// folder) and file names in it. Any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

// The data folder, ending in "/", created when missing.
ZOR_PLATFORM_API std::string GetDataPath();
// The data folder followed by file.
ZOR_PLATFORM_API std::string GetDataPath(const char* file);
