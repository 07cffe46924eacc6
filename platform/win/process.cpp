/*
 * Finds the paths of the running program and its modules, and starts other programs. The path
 * queries end in CopyPath, which cuts the text to the caller's buffer and returns the length
 * written, with 0 for failure. ZorStartProgram prepares arguments, file actions and signal
 * settings, then makes one posix_spawn call and hands back the child's pid.
 */
#include "win/process.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

DWORD CopyPath(std::string_view text, char* out, DWORD size) {
  if (out == nullptr || size == 0 || text.empty()) return 0;
  // One byte is kept for the terminator: "/usr/bin" into a buffer of 5 gives "/usr" and returns 4.
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<DWORD>(n);
}

std::string ProgramPath() {
  char buf[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

DWORD ZorGetProgramPath(char* out, DWORD size) { return CopyPath(ProgramPath(), out, size); }

DWORD ZorGetModulePath(const void* address, char* out, DWORD size) {
  Dl_info info{};
  if (address == nullptr || ::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return 0;
  char resolved[PATH_MAX];
  // If the path cannot be resolved, the loader's own name for the module is returned as it stands.
  if (::realpath(info.dli_fname, resolved) == nullptr) return CopyPath(info.dli_fname, out, size);
  return CopyPath(resolved, out, size);
}

DWORD ZorGetProgramName(char* out, DWORD size) {
  const std::string path = ProgramPath();
  std::string_view name = path;
  if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // Cuts the last extension: "app.bin.x" gives "app.bin". A leading dot is kept, so ".tool" does
  // not become empty.
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return CopyPath(name, out, size);
}

bool ZorStartProgram(const char* path, const char* const* args, const char* workDir, int32_t* pid) {
  if (path == nullptr || *path == '\0') return false;
  std::vector<char*> argv{const_cast<char*>(path)};
  // `args` may be null, and otherwise must end with a null pointer. The program's path has already
  // gone in as argument 0.
  for (const char* const* a = args; a && *a; ++a) argv.push_back(const_cast<char*>(*a));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  // The child inherits descriptors 0 to 2 and no others.
  bool ok = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
  if (ok && workDir && *workDir) ok = posix_spawn_file_actions_addchdir_np(&actions, workDir) == 0;
  // The new program starts with default signal handling and nothing blocked,
  // whatever this process changed for itself.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The action of these two signals cannot be changed, so they are left out of the set.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  if (ok) ok = posix_spawnattr_setsigmask(&attr, &none) == 0 && posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
               posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  pid_t child = 0;
  // Does not search PATH. The change of folder happens first, so a relative path is resolved
  // against workDir.
  if (ok) ok = ::posix_spawn(&child, path, &actions, &attr, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (ok && pid) *pid = static_cast<int32_t>(child);
  return ok;
}
