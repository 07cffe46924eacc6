#include "win/runtime_dir.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "make_dirs.h"

std::string ZorRuntimeDir() {
  std::string dir;
  if (const char* own = std::getenv("ZOR_RUNTIME_DIR"); own != nullptr && *own == '/') {
    dir = own;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg == '/') {
    dir = std::string(xdg) + "/zor";
  } else {
    dir = "/tmp/zor-" + std::to_string(::geteuid());
  }
  if (!zorwin::MakeDirs(dir, 0700)) return {};
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0) {
    return {};
  }
  return dir;
}

std::string ZorRuntimeFileFor(const char* kind, const std::string& name) {
  const std::string dir = ZorRuntimeDir();
  if (dir.empty()) return {};
  static const char digits[] = "0123456789abcdef";
  std::string path = dir + "/" + kind + "-";
  for (const unsigned char c : name) {
    path.push_back(digits[c >> 4]);
    path.push_back(digits[c & 15]);
  }
  return path;
}
