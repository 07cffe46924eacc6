// FreeModules(paths): frees the COM modules nobody uses any more until none
// of `paths` is mapped, so that the next case of the program meets them
// freshly loaded, as a new process would. A module may still refuse for a
// moment (a thread finishing its last call into it), and nothing tells when
// it stops: the wait asks again every few milliseconds. Answers the paths
// still mapped after `timeoutMs`, none when all went.
#pragma once
#include <string>
#include <vector>

#include <zortest/mapped.h>
#include <zortest/signal.h>

#include "com/objbase.h"

namespace zortest {

inline std::vector<std::string> FreeModules(const std::vector<std::string>& paths, int timeoutMs = 10000) {
  std::vector<std::string> mapped;
  WaitUntil([&] {
    CoFreeUnusedLibraries();
    mapped.clear();
    for (const std::string& path : paths)
      if (IsMapped(path)) mapped.push_back(path);
    return mapped.empty();
  }, timeoutMs);
  return mapped;
}

}  // namespace zortest
