// The library's load and unload: the logger starts with the library and ends
// with it, in every process that loads it.
#include "logger_life.h"

namespace {

__attribute__((constructor)) void OnLoad() { zddll::LaunchZDMsg(); }
__attribute__((destructor)) void OnUnload() { zddll::CloseZDMsg(); }

}  // namespace
