// IsMapped: whether code of a file is mapped into this process (an
// executable mapping in /proc/self/maps) - what the loader really holds,
// whatever a library's own counts say. Read-only mappings of the file do not
// count: the thread sanitizer's symbolizer keeps the debug sections of every
// library it has read for the rest of the process. Any thread may call it.
#pragma once
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zortest {

inline bool IsMapped(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real) == nullptr) return false;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // "start-end perms offset device inode path"; the path is the last
    // field, the only one that begins with "/".
    std::istringstream fields(line);
    std::string range, perms;
    fields >> range >> perms;
    const size_t slash = line.find('/');
    if (perms.size() == 4 && perms[2] == 'x' && slash != std::string::npos &&
        line.compare(slash, std::string::npos, real) == 0)
      return true;
  }
  return false;
}

}  // namespace zortest
