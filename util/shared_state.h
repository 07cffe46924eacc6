// The shared logging values of this process (see shared_thresholds.h):
// mapped while the library is loaded, process-local values before and after.
// Any thread.
#pragma once
#include <atomic>

#include "shared_thresholds.h"

namespace zddll {

std::atomic<int32_t>* Shared();
// Library load and unload.
void AttachShared();
void DetachShared();

}  // namespace zddll
