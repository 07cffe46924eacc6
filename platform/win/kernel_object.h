// Internal to zorwin: the handle table behind every HANDLE the library hands
// out. A handle maps to a shared kernel object; several handles may name one
// object (named objects). The table has its own lock and may be used from any
// thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "win/wintypes.h"

namespace zorwin {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // False for handles that CloseHandle must refuse (timer-queue timers).
  virtual bool Closable() const { return true; }
};

HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
// Removes the handle whatever its kind; false when it is not in the table.
bool RemoveHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// Named objects of this process. With a name, finds the live object of that
// name or stores the one `make` builds, atomically; `existed` tells which.
// Without a name, builds an unnamed object. The caller checks the kind of a
// found object.
std::shared_ptr<KernelObject> FindOrCreateNamed(const char* name,
                                                const std::function<std::shared_ptr<KernelObject>()>& make,
                                                bool& existed);

}  // namespace zorwin
