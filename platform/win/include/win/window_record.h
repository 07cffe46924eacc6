// What the window layer (libzorui) keeps in each window beside the Win32
// core: its text, its rectangle (in the parent's client coordinates; a
// top-level window's in screen coordinates), its font, and the z order of
// children and of top-level windows; and the hooks through which the layer
// extends the core (the default window procedure, creation and destruction).
// Reads and writes are atomic under the window table's lock and call no
// window. Any thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "win/window.h"

struct ZorWindowRecord {
  std::string text;
  LONG left = 0, top = 0, right = 0, bottom = 0;
  void* font = nullptr;  // the HFONT of WM_SETFONT
};

// False for a window that is gone.
ZOR_PLATFORM_API bool ZorReadWindowRecord(HWND hwnd, ZorWindowRecord* record);
ZOR_PLATFORM_API bool ZorWriteWindowRecord(HWND hwnd, const std::function<void(ZorWindowRecord&)>& change);

// The children (WS_CHILD) of `parent` in z order, top first (creation order
// unless moved); parent null: the process's top-level windows, message-only
// ones left out.
ZOR_PLATFORM_API std::vector<HWND> ZorWindowChildren(HWND parent);
// Moves a window in its z order: first (after = null), last (after =
// ZOR_Z_BOTTOM) or just below `after`, a sibling.
#define ZOR_Z_BOTTOM (reinterpret_cast<HWND>(static_cast<intptr_t>(1)))
ZOR_PLATFORM_API bool ZorSetWindowZOrder(HWND hwnd, HWND after);
// Whether the window was made with parent HWND_MESSAGE.
ZOR_PLATFORM_API bool ZorIsMessageOnlyWindow(HWND hwnd);

// Runs `call` on the window's owner thread (at once on that thread; from
// another, as a sent message runs) and waits for it. FALSE when the window
// or its thread is gone.
ZOR_PLATFORM_API BOOL ZorRunOnWindowThread(HWND hwnd, const std::function<void()>& call);

struct ZorWindowHooks {
  // Replaces DefWindowProc's own handling (which only answers WM_NCCREATE
  // and destroys on WM_CLOSE).
  WNDPROC defWindowProc = nullptr;
  // On the creating thread, before WM_NCCREATE reaches the window.
  void (*created)(HWND) = nullptr;
  // At the start of DestroyWindow, before WM_DESTROY.
  void (*destroying)(HWND) = nullptr;
  // The window is gone (after WM_NCDESTROY, or when its thread ended).
  void (*destroyed)(HWND) = nullptr;
};
// Set once, by the window layer at load.
ZOR_PLATFORM_API void ZorSetWindowHooks(const ZorWindowHooks& hooks);
