// Global memory blocks: a header that marks a live block before its bytes.
#include "win/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

struct Block {
  size_t size;
  size_t locks;
};

std::mutex g_lock;
std::unordered_set<HGLOBAL>& Live() {
  static auto* live = new std::unordered_set<HGLOBAL>;  // for the life of the process
  return *live;
}

Block* Of(HGLOBAL handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  return Live().count(handle) ? static_cast<Block*>(handle) : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  // The bytes follow the header, aligned as malloc aligns.
  void* raw = std::malloc(sizeof(Block) + 16 + bytes);
  if (!raw) return nullptr;
  auto* block = static_cast<Block*>(raw);
  block->size = bytes;
  block->locks = 0;
  if (flags & GMEM_ZEROINIT) std::memset(static_cast<char*>(raw) + sizeof(Block) + 16, 0, bytes);
  std::lock_guard<std::mutex> guard(g_lock);
  Live().insert(raw);
  return raw;
}

void* GlobalLock(HGLOBAL handle) {
  Block* b = Of(handle);
  if (!b) return nullptr;
  ++b->locks;
  return reinterpret_cast<char*>(b) + sizeof(Block) + 16;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* b = Of(handle);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL handle) {
  Block* b = Of(handle);
  return b ? b->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (!Live().erase(handle)) return handle;
  }
  std::free(handle);
  return nullptr;
}
