// Small blocks of 32-bit values shared by every process that opens them
// under the same name and the same registry folder (so parallel tests, each
// with its own registry, never share one). A file in the registry folder,
// mapped by each user, who holds a shared lock on it while it has it open;
// an opener that finds no other user (a killed one holds nothing) fills it
// afresh while later openers wait. One file per name and folder, however
// its users end. The values are atomics: any thread of any process may use
// them.
#pragma once
#include <atomic>

#include "win/wintypes.h"

struct ZorSharedData;

// Opens block `name` of `count` values, created from `initial` when no
// process has it open; null when it cannot be opened or an existing block
// has another size.
ZOR_PLATFORM_API ZorSharedData* ZorOpenSharedData(const char* name, const int32_t* initial, uint32_t count);
ZOR_PLATFORM_API std::atomic<int32_t>* ZorSharedValues(ZorSharedData* data);
// Leaves the block and frees `data`. Once the last user has left (or been
// killed) the next opener starts from the initial values again. Pointers
// from ZorSharedValues stay readable until the process ends.
ZOR_PLATFORM_API void ZorCloseSharedData(ZorSharedData* data);
