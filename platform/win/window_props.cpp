// Window properties (SetProp, GetProp, RemoveProp) under the kernel lock.
#include "window_object.h"

using namespace zorwin;

// Setting a name that is already present overwrites its value. A null name fails before the lock
// and leaves the last error alone; an unknown window sets it.
BOOL SetProp(HWND hwnd, const char* name, HANDLE value) {
  if (!name) return FALSE;
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  window->props[name] = value;
  return TRUE;
}

HANDLE GetProp(HWND hwnd, const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) return nullptr;
  auto it = window->props.find(name);
  // Null stands alike for a missing window, a missing name and a stored null.
  return it == window->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) return nullptr;
  auto it = window->props.find(name);
  if (it == window->props.end()) return nullptr;
  // Read before the erase, which invalidates the iterator.
  HANDLE value = it->second;
  window->props.erase(it);
  return value;
}
