// The per-user folder for sockets and lock files: $ZOR_RUNTIME_DIR (tests set
// their own), else $XDG_RUNTIME_DIR/zor, else /tmp/zor-<uid>. Read anew on
// every call; any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

// The folder, created 0700 when missing; empty when it cannot be made or is
// not a private folder of this user (another owner, a link, or open to others).
ZOR_PLATFORM_API std::string ZorRuntimeDir();

// "<folder>/<kind>-<name as hex digits>": a file of the runtime folder named
// after an outside name that can never reach outside the folder; empty when
// the folder cannot be used.
ZOR_PLATFORM_API std::string ZorRuntimeFileFor(const char* kind, const std::string& name);
