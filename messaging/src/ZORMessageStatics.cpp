// Static state of the message library: the group definitions, the per-thread
// codec buffers, and the load-time initialisation of every table.
#include <algorithm>
#include <array>

#include "ZORMessage.h"
#include "eastern_time.h"
#include "fix_tables.h"

namespace {

struct GroupDefinition {
  int32_t gfid;
  std::vector<int32_t> members;  // head first, tail last
};

// The legs group; the order module's older build lacks 1510-1512.
const std::vector<GroupDefinition>& GroupDefinitions() {
  static const std::vector<GroupDefinition> definitions = {
#if ZORMSG_ORDER_MODULE
      {1089, {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1507}},
#else
      {1089, {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1510, 1511, 1512, 1507}},
#endif
  };
  return definitions;
}

}  // namespace

bool ZORMessage::IsGroupId(int32_t fid) { return GetGroupMembers(fid) != nullptr; }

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
