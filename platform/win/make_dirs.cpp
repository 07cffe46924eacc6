/*
 * Creates a folder path from the outermost part inwards: "/a/b" tries "/a", then "/a/b".
 */
#include "make_dirs.h"

#include <cerrno>
#include <sys/stat.h>

namespace zorwin {

namespace {
bool IsDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool MakeDirs(const std::string& path, mode_t mode) {
  if (path.empty()) return false;
  if (IsDir(path)) return true;
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    const std::string part = path.substr(0, pos);
    // EEXIST also covers a folder that another process made first; the final IsDir rejects a plain
    // file of that name.
    if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return false;
  return IsDir(path);
}

}  // namespace zorwin
