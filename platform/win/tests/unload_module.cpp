// A module that registers an unload clean-up for its loader.
#include "win/unload.h"

ZOR_EXPORT void RegisterUnloadCleanup(void (*cleanup)(void*), void* arg) {
  ZorAtUnload(cleanup, arg);
}
