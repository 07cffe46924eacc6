// Static state of the message library: the group definitions, the per-thread
// codec buffers, and the load-time initialisation of every table.
#include <algorithm>
#include <array>
#include <span>

#include "ZORMessage.h"
#include "eastern_time.h"
#include "fix_tables.h"

namespace {

// The legs group; the order module's older build lacks 1510-1512.
#if ZORMSG_ORDER_MODULE
constexpr int32_t kLegMembers[] = {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1507};
#else
constexpr int32_t kLegMembers[] = {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1510, 1511, 1512, 1507};
#endif

// Constant data, so the group-id test every parsed item takes reads it
// directly.
constexpr struct {
  int32_t gfid;
  std::span<const int32_t> members;  // head first, tail last
} kGroups[] = {{1089, kLegMembers}};

struct GroupDefinition {
  int32_t gfid;
  std::vector<int32_t> members;
};

const std::vector<GroupDefinition>& GroupDefinitions() {
  static const std::vector<GroupDefinition> definitions = [] {
    std::vector<GroupDefinition> built;
    for (const auto& g : kGroups) built.push_back({g.gfid, {g.members.begin(), g.members.end()}});
    return built;
  }();
  return definitions;
}

}  // namespace

bool ZORMessage::IsGroupId(int32_t fid) {
  for (const auto& g : kGroups)
    if (g.gfid == fid) return true;
  return false;
}

const std::vector<int32_t>* ZORMessage::GetGroupMembers(int32_t gfid) {
  for (const GroupDefinition& d : GroupDefinitions())
    if (d.gfid == gfid) return &d.members;
  return nullptr;
}

const char* ZORMessage::GetFixVersion() { return "4.1"; }

ZORMessage::TLSBuffer::TLSBuffer() : parse(new char[kSize]) {
  output.reserve(kSize);
  scratch.reserve(kSize);
}

ZORMessage::TLSBuffer& ZORMessage::TLSBuffer::Get() {
  thread_local TLSBuffer buffer;
  return buffer;
}

void ZORMessage::InitETOffset() { zormsg::EasternZone(); }
void ZORMessage::InitFidConvert() { zormsg::Tables(); }
void ZORMessage::InitGroupTags() { GroupDefinitions(); }

// Builds the static tables when the module loads, so that later readers on
// any thread only read them.
struct ZORMessage::StaticInitializer {
  StaticInitializer() {
    InitETOffset();
    InitFidConvert();
    InitGroupTags();
  }
};

namespace {
ZORMessage::StaticInitializer g_staticInitializer;
}  // namespace
