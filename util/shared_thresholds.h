// The logging data every process of the machine (here: of the user and the
// registry folder) shares: four 32-bit values in a fixed order. The log
// viewer takes part in the viewer count, so it knows this layout too.
#pragma once
#include <cstdint>

namespace zddll {

enum SharedSlot : uint32_t {
  kViewerCount = 0,      // processes with the viewer setting on, and the viewer itself
  kFirstDay = 1,         // day of the month a logger first opened its file (0 = not yet)
  kDisplayThreshold = 2, // severity from which messages go to the viewer
  kLogThreshold = 3,     // severity from which messages go to the file
  kSharedSlots = 4,
};

constexpr char kSharedName[] = "zddll";
constexpr int32_t kSharedInitial[kSharedSlots] = {0, 0, 3, 2};

}  // namespace zddll
