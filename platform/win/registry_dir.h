// Where the registry hives live: $ZOR_REGISTRY_DIR, else a per-user folder
// under $XDG_CONFIG_HOME (or ~/.config). Read anew on every call, so a test
// process can point it at its own folder at any time.
#pragma once
#include <string>

namespace zorwin {

// The folder, created (0700) when missing and resolved to an absolute path;
// empty when it cannot be created.
std::string RegistryDir();

}  // namespace zorwin
