// zorregsvr [-u] path/to/module.so
// Loads the module and calls its DllRegisterServer (or, with -u,
// DllUnregisterServer), which writes (or removes) its classes' keys in the
// registry of $ZOR_REGISTRY_DIR. Exit status 0 on success, 1 on failure.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "com/objbase.h"
#include "tool_options.h"

namespace {

constexpr const char* kUsage =
    "usage: zorregsvr [-u] path/to/module.so\n"
    "Loads the module and calls its DllRegisterServer, which writes its classes' keys into the\n"
    "registry ($ZOR_REGISTRY_DIR); with -u its DllUnregisterServer, which removes them.\n"
    "Exit status: 0 done, 1 the module failed, 2 bad arguments.\n";

int Refuse(const std::string& problem) { return zortools::Refuse("zorregsvr", problem, kUsage); }

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'}, {}};
  bool unregister = false;
  std::string problem;
  zortools::StartOptions();
  for (int c; (c = zortools::NextOption(argc, argv, "hu", kOptions, problem)) != -1;) {
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (c != 'u') return Refuse(problem);
    unregister = true;
  }
  if (optind == argc) return Refuse("give the module file");
  if (optind + 1 < argc) return Refuse(std::string("unexpected argument ") + argv[optind + 1]);
  const char* path = argv[optind];

  // A bare file name would make dlopen search the library path instead of
  // taking the file the user named.
  std::string file = path;
  if (file.find('/') == std::string::npos) file = "./" + file;
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "zorregsvr: cannot load %s: %s\n", path, dlerror());
    return 1;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto fn = reinterpret_cast<LPFNREGISTERSERVER>(dlsym(module, entry));
  if (!fn) {
    std::fprintf(stderr, "zorregsvr: %s exports no %s\n", path, entry);
    return 1;
  }
  HRESULT hr = fn();
  if (FAILED(hr)) {
    std::fprintf(stderr, "zorregsvr: %s in %s failed: 0x%08X\n", entry, path, static_cast<uint32_t>(hr));
    return 1;
  }
  std::printf("zorregsvr: %s in %s succeeded\n", entry, path);
  return 0;
}
