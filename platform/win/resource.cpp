#include "win/resource.h"

#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>
#include <strings.h>

#include <list>
#include <mutex>
#include <string>

// A resource handle points at its entry, which keeps its address until its
// module withdraws its resources (a list never moves its elements).
struct HRSRC__ {
  HMODULE module;
  bool typeIsNumber, nameIsNumber;
  WORD typeNumber, nameNumber;
  std::string typeText, nameText;
  const void* bytes;
  size_t size;
};

namespace {

std::mutex g_lock;
std::list<HRSRC__> g_resources;  // under g_lock

bool Matches(bool isNumber, WORD number, const std::string& text, const char* id) {
  if (IS_INTRESOURCE(id)) return isNumber && number == static_cast<WORD>(reinterpret_cast<uintptr_t>(id));
  return !isNumber && ::strcasecmp(text.c_str(), id) == 0;
}

HRSRC__* Find(HMODULE module, const char* type, const char* name) {
  for (HRSRC__& r : g_resources) {
    if (r.module == module && Matches(r.typeIsNumber, r.typeNumber, r.typeText, type) &&
        Matches(r.nameIsNumber, r.nameNumber, r.nameText, name))
      return &r;
  }
  return nullptr;
}

bool Known(HRSRC resource) {
  for (const HRSRC__& r : g_resources)
    if (&r == resource) return true;
  return false;
}

}  // namespace

HMODULE ZorModuleOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || ::dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE ZorModuleFromPath(const char* path) {
  char wanted[PATH_MAX];
  if (path == nullptr || ::realpath(path, wanted) == nullptr) return nullptr;
  struct Search {
    const char* wanted;
    const void* inside = nullptr;
  } search{wanted};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        // The program itself has no name in the list.
        const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
        char resolved[PATH_MAX];
        if (::realpath(name, resolved) == nullptr || std::string(resolved) != s->wanted) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            s->inside = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            return 1;
          }
        }
        return 0;
      },
      &search);
  return ZorModuleOf(search.inside);
}

BOOL ZorAddResource(HMODULE module, const char* type, const char* name, const void* bytes, size_t size) {
  if (type == nullptr || name == nullptr || (bytes == nullptr && size > 0)) return FALSE;
  std::lock_guard<std::mutex> guard(g_lock);
  if (HRSRC__* existing = Find(module, type, name)) {
    existing->bytes = bytes;
    existing->size = size;
    return TRUE;
  }
  HRSRC__ entry{module, IS_INTRESOURCE(type), IS_INTRESOURCE(name), 0, 0, {}, {}, bytes, size};
  if (entry.typeIsNumber) entry.typeNumber = static_cast<WORD>(reinterpret_cast<uintptr_t>(type));
  else entry.typeText = type;
  if (entry.nameIsNumber) entry.nameNumber = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  else entry.nameText = name;
  g_resources.push_back(std::move(entry));
  return TRUE;
}

void ZorRemoveResources(HMODULE module) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_resources.remove_if([module](const HRSRC__& r) { return r.module == module; });
}

HRSRC FindResource(HMODULE module, const char* name, const char* type) {
  if (type == nullptr || name == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(g_lock);
  return Find(module, type, name);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  std::lock_guard<std::mutex> guard(g_lock);
  return resource && Known(resource) ? const_cast<void*>(resource->bytes) : nullptr;
}

void* LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  std::lock_guard<std::mutex> guard(g_lock);
  return resource && Known(resource) ? static_cast<DWORD>(resource->size) : 0;
}
