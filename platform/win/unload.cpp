#include "win/unload.h"

#include <atomic>

extern "C" int __cxa_atexit(void (*fn)(void*), void* arg, void* dso);

namespace {

std::atomic<bool> g_exiting{false};

void MarkExiting(void*) { g_exiting = true; }

struct Cleanup {
  void (*fn)(void*);
  void* arg;
};

void RunUnlessExiting(void* p) {
  auto* cleanup = static_cast<Cleanup*>(p);
  if (!g_exiting) cleanup->fn(cleanup->arg);
  delete cleanup;
}

}  // namespace

// The module's unloading runs only the handlers registered with its handle;
// the process's exit runs all of them, latest first, so the mark registered
// after the clean-up comes before it.
void ZorRegisterUnload(void (*cleanup)(void*), void* arg, void* dso) {
  __cxa_atexit(&RunUnlessExiting, new Cleanup{cleanup, arg}, dso);
  __cxa_atexit(&MarkExiting, nullptr, &__dso_handle);
}
