#include "registry_dir.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "make_dirs.h"

namespace zorwin {

namespace {
std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return {};
}

std::string ConfiguredDir() {
  if (const char* dir = std::getenv("ZOR_REGISTRY_DIR"); dir != nullptr && *dir != '\0') return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    return std::string(xdg) + "/zor/registry";
  }
  const std::string home = HomeDir();
  return home.empty() ? std::string() : home + "/.config/zor/registry";
}
}  // namespace

std::string RegistryDir() {
  const std::string dir = ConfiguredDir();
  if (dir.empty() || !MakeDirs(dir, 0700)) return {};
  char resolved[PATH_MAX];
  if (::realpath(dir.c_str(), resolved) == nullptr) return {};
  return resolved;
}

}  // namespace zorwin
