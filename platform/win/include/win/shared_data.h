// Small blocks of 32-bit values shared by every process of the user that
// opens them under the same name and the same registry folder (so parallel
// tests, each with its own registry, never share one). A POSIX shared-memory
// segment; the first opener creates and fills it while later openers wait.
// The values are atomics: any thread of any process may use them.
#pragma once
#include <atomic>

#include "win/wintypes.h"

struct ZorSharedData;

// Opens block `name` of `count` values, created from `initial` when no
// process has it open; null when it cannot be opened or an existing block
// has another size.
ZOR_PLATFORM_API ZorSharedData* ZorOpenSharedData(const char* name, const int32_t* initial, uint32_t count);
ZOR_PLATFORM_API std::atomic<int32_t>* ZorSharedValues(ZorSharedData* data);
// Leaves the block and frees `data`. The last process to leave removes the
// block, so the next one starts from the initial values again. Pointers from
// ZorSharedValues stay readable until the process ends.
ZOR_PLATFORM_API void ZorCloseSharedData(ZorSharedData* data);
