// zorhost: reads its command line, then loads and runs its session (see
// HostSession.h); --help and a refused argument load nothing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "HostSession.h"
#include "tool_library.h"
#include "tool_options.h"

int main(int argc, char** argv) {
  HostOptions options;
  if (std::string problem = ParseHostOptions(argc, argv, options); !problem.empty()) {
    return zortools::Refuse("zorhost", problem, HostUsage());
  }
  if (options.help) {
    std::fputs(HostUsage(), stdout);
    return kDone;
  }
  // Before the components' libraries load: they read the registry at once.
  if (!options.registryDir.empty()) setenv("ZOR_REGISTRY_DIR", options.registryDir.c_str(), 1);
  void* session = dlopen(zortools::ToolLibraryPath("libzorhost_session.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  auto run = session ? reinterpret_cast<decltype(&zorhost_run)>(dlsym(session, "zorhost_run")) : nullptr;
  if (!run) {
    std::fprintf(stderr, "zorhost: cannot load its session: %s\n", dlerror());
    return kSetUpFailed;
  }
  return run(&options);
}
