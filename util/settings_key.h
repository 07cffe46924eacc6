// Opening the keys of the global settings below Software\Ravelin\<key>: under
// the local machine, or under the current user when the local machine refuses
// access (and only then). Every call opens its own handle; the caller closes it.
#pragma once
#include "win/registry.h"

namespace zddll {

// The key for reading, or null when it cannot be opened (a missing key does
// not fall back to the current user).
HKEY OpenSettingsKey(const char* key);
// The key created or opened for writing (getDefaultKey), or null.
HKEY GetDefaultKey(const char* key);

}  // namespace zddll
