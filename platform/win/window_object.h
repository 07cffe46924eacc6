// Internal to zorwin: the window table. Windows and classes are kept under
// the kernel lock; a window procedure is always called without it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "kernel.h"
#include "win/window.h"
#include "win/window_record.h"

namespace zorwin {

struct WindowClass {
  WNDCLASS wc{};
  std::string name;
  ATOM atom = 0;
};

struct Window {
  HWND hwnd = nullptr;
  DWORD owner = 0;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<unsigned char> extra;
  std::map<std::string, HANDLE> props;  // window properties by name (SetProp)
  ZORPOSTDISCARDPROC discard = nullptr;
  bool messageOnly = false;
  ZorWindowRecord record;
  std::vector<HWND> children;  // WS_CHILD windows, z order (top first)
  bool destroying = false;
  bool destroyed = false;
  // Modal loop state (RunModalLoop / EndModalLoop).
  bool modalEnded = false;
  INT_PTR modalResult = 0;
};

// The key class names and registered message names are matched by: case
// ignored. Any thread.
std::string NameKey(const char* name);

// Lock held: the live window or null.
std::shared_ptr<Window> FindWindowLocked(HWND hwnd);

// Calls the window's current procedure. Enters and leaves with the lock held
// in `lock`; releases it for the call.
LRESULT InvokeWindow(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Window>& window, UINT message,
                     WPARAM wParam, LPARAM lParam);

// The hooks the window layer set (read without a lock once set at load).
const ZorWindowHooks& Hooks();

// Lock held: timers of a window that goes (hwnd null: all of the thread).
void DropWindowTimersLocked(ThreadState& thread, HWND hwnd);
// Lock held: takes the first due window timer that passes the filter as a
// WM_TIMER message (removes its due mark when `remove`).
bool NextTimerLocked(ThreadState& thread, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove);
bool AnyTimerDueLocked(const ThreadState& thread);

// A posted message that is dropped unread, with its window's discard hook.
struct DiscardedPost {
  ZORPOSTDISCARDPROC hook;
  MSG msg;
};

// Lock held: takes out of the thread's queue the messages posted to hwnd
// (every window's when hwnd is null) and answers those whose window has a
// discard hook.
std::vector<DiscardedPost> TakePostsLocked(ThreadState& thread, HWND hwnd);
// Without the lock: calls each hook.
void RunDiscardHooks(const std::vector<DiscardedPost>& dropped);

}  // namespace zorwin
