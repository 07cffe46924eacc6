// Static state of the message library: the group definitions, the per-thread
// codec buffers, and the load-time initialisation of every table.
#include <algorithm>
#include <array>
#include <span>

#include "ZORMessage.h"
#include "eastern_time.h"
#include "fix_tables.h"
#include "win/fls.h"
#include "win/unload.h"

namespace {

// The legs group; the order module's older build lacks 1510-1512.
#if ZORMSG_ORDER_MODULE
constexpr int32_t kLegMembers[] = {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1507};
#else
constexpr int32_t kLegMembers[] = {1500, 1506, 1505, 1509, 1504, 1503, 1502, 1501, 1510, 1511, 1512, 1507};
#endif

constexpr struct {
  int32_t gfid;
  std::span<const int32_t> members;  // head first, tail last
} kGroups[] = {{1089, kLegMembers}};
static_assert(std::size(kGroups) == std::size(ZORMessage::kGroupIds) && kGroups[0].gfid == ZORMessage::kGroupIds[0],
              "every group id has its definition");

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

const std::vector<int32_t>* ZORMessage::GetGroupMembers(int32_t gfid) {
  for (const GroupDefinition& d : GroupDefinitions())
    if (d.gfid == gfid) return &d.members;
  return nullptr;
}

const char* ZORMessage::GetFixVersion() { return "4.1"; }

ZORMessage::TLSBuffer::TLSBuffer() : parse(static_cast<char*>(::operator new[](kSize, std::align_val_t{64}))) {
  output.reserve(kSize);
  scratch.resize(kSize);
}

namespace {

// The slot holding each thread's buffers; its callback frees a thread's as
// the thread ends. Allocated when the module loads, freed when it unloads, so
// the platform never calls back into a module that is gone.
DWORD g_bufferSlot = FLS_OUT_OF_INDEXES;

void FreeBuffer(void* buffer) { delete static_cast<ZORMessage::TLSBuffer*>(buffer); }

}  // namespace

constinit thread_local ZORMessage::TLSBuffer* ZORMessage::TLSBuffer::t_cached = nullptr;

// The module unloads: every live thread's buffers go, and so does the
// unloading thread's cache, in case a later destructor encodes.
void FreeTLSBufferSlot(void*) {
  FlsFree(g_bufferSlot);
  g_bufferSlot = FLS_OUT_OF_INDEXES;
  ZORMessage::TLSBuffer::t_cached = nullptr;
}

ZORMessage::TLSBuffer& ZORMessage::TLSBuffer::Create() {
  // Without a slot (none left) the buffers serve the thread but are never freed.
  t_cached = new TLSBuffer;
  FlsSetValue(g_bufferSlot, t_cached);
  return *t_cached;
}

void ZORMessage::InitETOffset() { zormsg::EasternZone(); }
void ZORMessage::InitFidConvert() { zormsg::Tables(); }
void ZORMessage::InitGroupTags() { GroupDefinitions(); }

// Builds the static tables when the module loads, so that later readers on
// any thread only read them, and owns the buffers' slot.
struct ZORMessage::StaticInitializer {
  StaticInitializer() {
    g_bufferSlot = FlsAlloc(&FreeBuffer);
    // Freed when the module unloads; a process's exit leaves every thread's
    // buffers to the end of the process.
    if (g_bufferSlot != FLS_OUT_OF_INDEXES) ZorAtUnload(&FreeTLSBufferSlot, nullptr);
    InitETOffset();
    InitFidConvert();
    InitGroupTags();
  }
};

namespace {
ZORMessage::StaticInitializer g_staticInitializer;
}  // namespace
