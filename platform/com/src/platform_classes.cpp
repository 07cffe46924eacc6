// The classes other platform libraries serve, and the task allocator.
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "builtin_classes.h"
#include "com/objbase.h"

namespace {
// Maps class ids to the functions that serve their class objects, and provides the task allocator
// over malloc and free. Registration and look-up share one table under its mutex.
struct ClassTable {
  std::mutex lock;
  std::map<GUID, LPFNGETCLASSOBJECT, bool (*)(const GUID&, const GUID&)> byClsid{
      [](const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }};
};

ClassTable& Classes() {
  static ClassTable* table = new ClassTable;  // registered at load, asked until exit
  return *table;
}
}  // namespace

void ZorRegisterPlatformClass(REFCLSID clsid, LPFNGETCLASSOBJECT getClassObject) {
  ClassTable& table = Classes();
  std::lock_guard<std::mutex> guard(table.lock);
  // Registering a class id again replaces its function.
  table.byClsid[clsid] = getClassObject;
}

namespace zorole {
HRESULT GetPlatformClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  LPFNGETCLASSOBJECT get = nullptr;
  {
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.byClsid.find(clsid);
    if (it == table.byClsid.end()) return CLASS_E_CLASSNOTAVAILABLE;
    get = it->second;
  }
  // Called with the lock released, so the function may itself register or look up a class without
  // deadlock.
  return get(clsid, riid, ppv);
}
}  // namespace zorole

// malloc(0) may return null, which would look like a failed allocation.
void* CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* block) { std::free(block); }
