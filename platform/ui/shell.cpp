#include "ui/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr UINT kStarted = 33;

UINT ErrorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return SE_ERR_FNF;
    case EACCES:
    case EPERM:
      return SE_ERR_ACCESSDENIED;
    default:
      return SE_ERR_OOM;
  }
}

// Starts the program with no open files but the standard ones; its exit is
// collected by a thread so that it leaves no zombie behind.
UINT Spawn(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return 0;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return SE_ERR_OOM;
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return ErrorOf(error);
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return kStarted;
}

}  // namespace

HINSTANCE ShellExecute(HWND, const char* verb, const char* file, const char*, const char*, int) {
  UINT result = SE_ERR_NOASSOC;
  if ((!verb || std::strcmp(verb, "open") == 0) && file && *file) {
    result = Spawn({"xdg-open", file});
    if (result == SE_ERR_FNF) result = SE_ERR_NOASSOC;  // nothing on this desktop opens addresses
  }
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(result));
}

UINT ZorExecArgv(const std::vector<std::string>& argv, int) { return Spawn(argv); }
