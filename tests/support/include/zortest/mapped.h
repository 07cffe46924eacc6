// IsMapped: whether a file is mapped into this process, read from
// /proc/self/maps - what the loader really holds, whatever a library's own
// counts say. Any thread may call it.
#pragma once
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zortest {

inline bool IsMapped(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real) == nullptr) return false;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // The path is the last field, the only one that begins with "/".
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.compare(slash, std::string::npos, real) == 0) return true;
  }
  return false;
}

}  // namespace zortest
