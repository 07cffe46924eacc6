// Creating folders with every missing parent, for the stand-ins' own stores.
#pragma once
#include <string>
#include <sys/types.h>

namespace zorwin {

// Creates `path` and its missing parents with `mode`; true when it exists as a
// folder afterwards.
bool MakeDirs(const std::string& path, mode_t mode);

}  // namespace zorwin
