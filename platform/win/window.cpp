#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>

#include <unistd.h>

#include "window_object.h"

using namespace zorwin;

namespace zorwin {
namespace {

struct WindowTables {  // kernel lock
  std::map<std::string, std::shared_ptr<WindowClass>> classes;  // by lower-case name
  std::map<uintptr_t, std::shared_ptr<Window>> windows;
  // Handle values are never reused, so a stale HWND never names a newer
  // window.
  uintptr_t nextHwnd = 0x10010;
  ATOM nextAtom = 0xC000;
  std::vector<HWND> topLevels;  // z order, top first
  ZorWindowHooks hooks;
};

WindowTables& Tables() {
  static auto* tables = new WindowTables;
  return *tables;
}

bool IsAtom(const char* className) { return reinterpret_cast<uintptr_t>(className) < 0x10000; }

// Lock held.
std::shared_ptr<WindowClass> FindClass(const char* className) {
  auto& classes = Tables().classes;
  if (IsAtom(className)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(className));
    for (auto& [name, cls] : classes)
      if (cls->atom == atom) return cls;
    return nullptr;
  }
  auto it = classes.find(NameKey(className));
  return it == classes.end() ? nullptr : it->second;
}

bool ExtraSlot(const Window& w, int index) {
  return index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w.extra.size();
}

// Lock held: the window, owned or not; sets the last error when gone.
std::shared_ptr<Window> Lookup(HWND hwnd) {
  auto window = FindWindowLocked(hwnd);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

// Lock held: the z-order list a window sits in.
std::vector<HWND>* SiblingsLocked(const Window& w) {
  if (w.messageOnly) return nullptr;
  if (!(w.style & WS_CHILD)) return &Tables().topLevels;
  auto parent = FindWindowLocked(w.parent);
  return parent ? &parent->children : nullptr;
}

}  // namespace

const ZorWindowHooks& Hooks() { return Tables().hooks; }

std::string NameKey(const char* name) {
  std::string s(name ? name : "");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::shared_ptr<Window> FindWindowLocked(HWND hwnd) {
  auto& windows = Tables().windows;
  auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == windows.end() ? nullptr : it->second;
}

LRESULT InvokeWindow(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Window>& window, UINT message,
                     WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = window->proc;
  HWND hwnd = window->hwnd;
  lock.unlock();
  const LRESULT result = proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
  lock.lock();
  return result;
}

std::vector<DiscardedPost> TakePostsLocked(ThreadState& thread, HWND hwnd) {
  std::vector<DiscardedPost> dropped;
  std::deque<MSG> kept;
  for (const MSG& m : thread.posted) {
    if (!m.hwnd || (hwnd && m.hwnd != hwnd)) {
      kept.push_back(m);
      continue;
    }
    auto window = FindWindowLocked(m.hwnd);
    if (window && window->discard) dropped.push_back(DiscardedPost{window->discard, m});
  }
  thread.posted.swap(kept);
  return dropped;
}

void RunDiscardHooks(const std::vector<DiscardedPost>& dropped) {
  for (const DiscardedPost& d : dropped) d.hook(d.msg.hwnd, d.msg.message, d.msg.wParam, d.msg.lParam);
}

void ForgetWindowsOf(DWORD threadId) {
  std::vector<std::shared_ptr<Window>> gone;  // released outside the lock
  {
    std::lock_guard<std::mutex> guard(KernelLock());
    auto& windows = Tables().windows;
    for (auto it = windows.begin(); it != windows.end();) {
      if (it->second->owner == threadId) {
        it->second->destroyed = true;
        gone.push_back(std::move(it->second));
        it = windows.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& w : gone) {
      if (auto* siblings = SiblingsLocked(*w)) std::erase(*siblings, w->hwnd);
      std::erase(Tables().topLevels, w->hwnd);
    }
  }
  if (Hooks().destroyed)
    for (auto& w : gone) Hooks().destroyed(w->hwnd);
}

}  // namespace zorwin

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IsAtom(wc->lpszClassName) || !*wc->lpszClassName || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(KernelLock());
  auto& tables = Tables();
  const std::string key = NameKey(wc->lpszClassName);
  if (tables.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->wc = *wc;
  cls->name = wc->lpszClassName;
  cls->wc.lpszClassName = nullptr;  // the caller's text may not live on
  cls->wc.lpszMenuName = nullptr;
  cls->atom = tables.nextAtom++;
  tables.classes.emplace(key, cls);
  return cls->atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto cls = className ? FindClass(className) : nullptr;
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (auto& [value, window] : Tables().windows) {
    if (window->cls == cls) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  Tables().classes.erase(NameKey(cls->name.c_str()));
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* wc) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto cls = className ? FindClass(className) : nullptr;
  if (!cls || !wc) {
    SetLastError(cls ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = cls->wc;
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  ThreadState& self = CurrentThread();
  std::unique_lock<std::mutex> lock(KernelLock());
  auto cls = className ? FindClass(className) : nullptr;
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent && parent != HWND_MESSAGE && !FindWindowLocked(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  self.hasQueue = true;
  auto window = std::make_shared<Window>();
  auto& tables = Tables();
  window->hwnd = reinterpret_cast<HWND>(tables.nextHwnd);
  tables.nextHwnd += 0x10;
  window->owner = self.id;
  window->cls = cls;
  window->proc = cls->wc.lpfnWndProc;
  window->parent = parent == HWND_MESSAGE ? nullptr : parent;
  window->style = style;
  window->exStyle = exStyle;
  window->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
  window->instance = instance;
  window->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
  window->messageOnly = parent == HWND_MESSAGE;
  window->record.text = windowName ? windowName : "";
  window->record.left = x;
  window->record.top = y;
  window->record.right = x + std::max(width, 0);
  window->record.bottom = y + std::max(height, 0);
  tables.windows.emplace(reinterpret_cast<uintptr_t>(window->hwnd), window);
  const HWND hwnd = window->hwnd;
  // Children stack in creation order (the first on top); a new top-level
  // window comes to the top.
  if (auto* siblings = SiblingsLocked(*window)) {
    if (style & WS_CHILD)
      siblings->push_back(hwnd);
    else
      siblings->insert(siblings->begin(), hwnd);
  }
  if (Hooks().created) {
    lock.unlock();
    Hooks().created(hwnd);
    lock.lock();
  }

  CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, cls->name.c_str(), exStyle};
  const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);
  if (!InvokeWindow(lock, window, WM_NCCREATE, 0, csParam)) {
    InvokeWindow(lock, window, WM_NCDESTROY, 0, 0);
    if (auto* siblings = SiblingsLocked(*window)) std::erase(*siblings, hwnd);
    tables.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    window->destroyed = true;
    lock.unlock();
    if (Hooks().destroyed) Hooks().destroyed(hwnd);
    return nullptr;
  }
  if (InvokeWindow(lock, window, WM_CREATE, 0, csParam) == -1) {
    lock.unlock();
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  const DWORD self = GetCurrentThreadId();
  std::unique_lock<std::mutex> lock(KernelLock());
  auto window = Lookup(hwnd);
  if (!window) return FALSE;
  if (window->owner != self) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (window->destroying) return TRUE;
  window->destroying = true;
  if (Hooks().destroying) {
    lock.unlock();
    Hooks().destroying(hwnd);
    lock.lock();
  }
  InvokeWindow(lock, window, WM_DESTROY, 0, 0);
  // Children, and the windows it owns.
  std::vector<HWND> children;
  for (auto& [value, w] : Tables().windows)
    if (w->parent == hwnd && w->owner == self) children.push_back(w->hwnd);
  lock.unlock();
  for (HWND child : children) DestroyWindow(child);
  lock.lock();
  InvokeWindow(lock, window, WM_NCDESTROY, 0, 0);
  // What was posted to the window and not read goes with it, and its timers.
  std::vector<DiscardedPost> dropped = TakePostsLocked(CurrentThread(), hwnd);
  DropWindowTimersLocked(CurrentThread(), hwnd);
  if (auto* siblings = SiblingsLocked(*window)) std::erase(*siblings, hwnd);
  Tables().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
  window->destroyed = true;
  lock.unlock();
  RunDiscardHooks(dropped);
  if (Hooks().destroyed) Hooks().destroyed(hwnd);
  return TRUE;
}

BOOL ZorSetPostDiscardHook(HWND hwnd, ZORPOSTDISCARDPROC proc) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  if (!window) return FALSE;
  window->discard = proc;
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(KernelLock());
  return FindWindowLocked(hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  return window ? window->parent : nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  if (processId) *processId = window ? static_cast<DWORD>(getpid()) : 0;
  return window ? window->owner : 0;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  if (!window || !buffer || size <= 0) return 0;
  const int n = std::min<int>(size - 1, static_cast<int>(window->cls->name.size()));
  std::memcpy(buffer, window->cls->name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  if (!window) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA: return window->userData;
    default: break;
  }
  if (!ExtraSlot(*window, index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value = 0;
  std::memcpy(&value, window->extra.data() + index, sizeof value);
  return value;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = Lookup(hwnd);
  if (!window) return 0;
  LONG_PTR previous = 0;
  SetLastError(ERROR_SUCCESS);
  switch (index) {
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(window->proc);
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWLP_ID: return std::exchange(window->id, value);
    case GWL_STYLE: return static_cast<LONG_PTR>(std::exchange(window->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(std::exchange(window->exStyle, static_cast<DWORD>(value)));
    case GWLP_USERDATA: return std::exchange(window->userData, value);
    default: break;
  }
  if (!ExtraSlot(*window, index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  std::memcpy(&previous, window->extra.data() + index, sizeof previous);
  std::memcpy(window->extra.data() + index, &value, sizeof value);
  return previous;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WNDPROC hook = Hooks().defWindowProc) return hook(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    default: return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

INT_PTR RunModalLoop(HWND hwnd) {
  std::shared_ptr<Window> window;
  {
    std::lock_guard<std::mutex> guard(KernelLock());
    window = Lookup(hwnd);
    if (!window) return -1;
    if (window->owner != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return -1;
    }
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(KernelLock());
      if (window->modalEnded) {
        window->modalEnded = false;
        return window->modalResult;
      }
      if (window->destroyed) return -1;
    }
    MSG msg;
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return -1;
    }
    if (got < 0) return -1;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

BOOL EndModalLoop(HWND hwnd, INT_PTR result) {
  bool otherThread = false;
  {
    std::lock_guard<std::mutex> guard(KernelLock());
    auto window = Lookup(hwnd);
    if (!window) return FALSE;
    window->modalEnded = true;
    window->modalResult = result;
    otherThread = window->owner != GetCurrentThreadId();
  }
  // Wakes the owner's loop so it sees the end.
  if (otherThread) PostMessage(hwnd, WM_NULL, 0, 0);
  return TRUE;
}

bool ZorReadWindowRecord(HWND hwnd, ZorWindowRecord* record) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) return false;
  if (record) *record = window->record;
  return true;
}

bool ZorWriteWindowRecord(HWND hwnd, const std::function<void(ZorWindowRecord&)>& change) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  if (!window) return false;
  change(window->record);
  return true;
}

std::vector<HWND> ZorWindowChildren(HWND parent) {
  std::lock_guard<std::mutex> guard(KernelLock());
  if (!parent) return Tables().topLevels;
  auto window = FindWindowLocked(parent);
  return window ? window->children : std::vector<HWND>{};
}

bool ZorSetWindowZOrder(HWND hwnd, HWND after) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  std::vector<HWND>* siblings = window ? SiblingsLocked(*window) : nullptr;
  if (!siblings || after == hwnd) return false;
  std::erase(*siblings, hwnd);
  if (!after) {
    siblings->insert(siblings->begin(), hwnd);
  } else if (after == ZOR_Z_BOTTOM) {
    siblings->push_back(hwnd);
  } else {
    auto it = std::find(siblings->begin(), siblings->end(), after);
    siblings->insert(it == siblings->end() ? it : it + 1, hwnd);
  }
  return true;
}

bool ZorIsMessageOnlyWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(KernelLock());
  auto window = FindWindowLocked(hwnd);
  return window && window->messageOnly;
}

void ZorSetWindowHooks(const ZorWindowHooks& hooks) {
  std::lock_guard<std::mutex> guard(KernelLock());
  Tables().hooks = hooks;
}
