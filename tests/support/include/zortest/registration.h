// Registers the build's modules into the registry the test's environment
// names (ZOR_REGISTRY_DIR), as an installer does: by running zorregsvr.
// Bounded like every RunProgram.
#pragma once
#include <string>
#include <vector>

#include <zortest/subprocess.h>

namespace zortest {

// zorregsvr with these arguments; its exit status (its output is dropped).
inline int RunRegsvr(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(ZOR_BIN_DIR) + "/zorregsvr");
  SubprocessOptions options;
  options.mergeStderr = true;
  return RunProgram(std::move(args), options).status;
}

// Registers a module of the build's library folder, named by its file name.
inline bool Register(const std::string& library) { return RunRegsvr({std::string(ZOR_LIB_DIR) + "/" + library}) == 0; }

}  // namespace zortest
