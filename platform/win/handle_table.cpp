#include <map>
#include <mutex>

#include "kernel_object.h"
#include "win/handle.h"

namespace zorwin {
namespace {

struct HandleTable {
  std::mutex lock;
  std::map<uintptr_t, std::shared_ptr<KernelObject>> handles;
  std::map<std::string, std::weak_ptr<KernelObject>> named;
  // Handle values are never reused, so a stale handle can never name a newer
  // object. Multiples of 4 from 0x100 keep clear of the pseudo handles.
  uintptr_t next = 0x100;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives every static user
  return *table;
}

}  // namespace

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  t.handles.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.handles.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.handles.end() ? nullptr : it->second;
}

bool RemoveHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> dropped;  // destroyed outside the lock
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.handles.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.handles.end()) return false;
  dropped = std::move(it->second);
  t.handles.erase(it);
  return true;
}

std::shared_ptr<KernelObject> FindOrCreateNamed(const char* name,
                                                const std::function<std::shared_ptr<KernelObject>()>& make,
                                                bool& existed) {
  existed = false;
  if (!name || !*name) return make();
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.named.find(name);
  if (it != t.named.end()) {
    if (auto live = it->second.lock()) {
      existed = true;
      return live;
    }
  }
  std::shared_ptr<KernelObject> created = make();
  if (created) t.named[name] = created;
  return created;
}

}  // namespace zorwin

BOOL CloseHandle(HANDLE handle) {
  auto object = zorwin::LookupHandle(handle);
  if (!object || !object->Closable() || !zorwin::RemoveHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
