// FreeModules(paths): frees the COM modules nobody uses any more and waits,
// at most `bound`, until none of `paths` is still loaded, so that the next
// case of the program meets them freshly loaded, as a new process would. A
// module may still refuse for a moment (a thread finishing its last call),
// and nothing tells when it stops: the wait asks again every few
// milliseconds. False when one is still loaded at the bound.
#pragma once
#include <dlfcn.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "com/objbase.h"

namespace zortest {

inline bool FreeModules(const std::vector<std::string>& paths,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    CoFreeUnusedLibraries();
    bool loaded = false;
    for (const std::string& path : paths) {
      if (void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        ::dlclose(handle);
        loaded = true;
      }
    }
    if (!loaded) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace zortest
