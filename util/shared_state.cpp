#include "shared_state.h"

#include "win/shared_data.h"

namespace zddll {

namespace {

// Constant-initialised, so logging before the library's own start-up (or
// after its end) still sees sane thresholds.
std::atomic<int32_t> g_local[kSharedSlots] = {kSharedInitial[0], kSharedInitial[1], kSharedInitial[2],
                                              kSharedInitial[3]};
std::atomic<std::atomic<int32_t>*> g_values{g_local};
ZorSharedData* g_data = nullptr;

}  // namespace

std::atomic<int32_t>* Shared() { return g_values.load(std::memory_order_acquire); }

void AttachShared() {
  if (g_data) return;
  g_data = ZorOpenSharedData(kSharedName, kSharedInitial, kSharedSlots);
  if (g_data) g_values.store(ZorSharedValues(g_data), std::memory_order_release);
}

void DetachShared() {
  if (!g_data) return;
  std::atomic<int32_t>* shared = ZorSharedValues(g_data);
  for (uint32_t i = 0; i < kSharedSlots; ++i) g_local[i].store(shared[i].load());
  g_values.store(g_local, std::memory_order_release);
  ZorCloseSharedData(g_data);
  g_data = nullptr;
}

}  // namespace zddll
