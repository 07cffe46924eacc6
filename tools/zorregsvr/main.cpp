// zorregsvr [-u] path/to/module.so
// Loads the module and calls its DllRegisterServer (or, with -u,
// DllUnregisterServer), which writes (or removes) its classes' keys in the
// registry of $ZOR_REGISTRY_DIR. Exit status 0 on success, 1 on failure.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "com/objbase.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: zorregsvr [-u] path/to/module.so\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0)
      unregister = true;
    else if (!path)
      path = argv[i];
    else
      return Usage();
  }
  if (!path) return Usage();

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
