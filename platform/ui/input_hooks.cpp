// The thread input hooks: a list per thread, called newest first. A hook
// that removes itself or another while it runs is safe: each call looks the
// hook up again before it is made.
#include "ui/input_hooks.h"

#include <algorithm>
#include <vector>

#include "ui/wnd.h"
#include "window_layer.h"

struct HHOOK__ {
  int kind;
  HOOKPROC proc;
};

namespace {

// A thread's hooks go with it; windows that go later at the thread's end
// find none.
thread_local bool t_gone = false;
struct Hooks : std::vector<HHOOK> {
  ~Hooks() {
    for (HHOOK h : *this) delete h;
    clear();
    t_gone = true;
  }
};
thread_local Hooks t_hooks;

bool Live(HHOOK hook) { return std::find(t_hooks.begin(), t_hooks.end(), hook) != t_hooks.end(); }

void CallHooks(int kind, WPARAM wParam, LPARAM lParam) {
  const std::vector<HHOOK> now(t_hooks.begin(), t_hooks.end());
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (Live(*it) && (*it)->kind == kind) (*it)->proc(HC_ACTION, wParam, lParam);
}

}  // namespace

extern "C" {

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if ((kind != WH_KEYBOARD && kind != WH_MOUSE) || !proc) return nullptr;
  if ((threadId != 0 && threadId != GetCurrentThreadId()) || t_gone) return nullptr;
  t_hooks.push_back(new HHOOK__{kind, proc});
  return t_hooks.back();
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  if (t_gone) return FALSE;
  auto it = std::find(t_hooks.begin(), t_hooks.end(), hook);
  if (it == t_hooks.end()) return FALSE;
  t_hooks.erase(it);
  delete hook;
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }
}

namespace zorui {

void NoteKey(UINT virtualKey, bool up) {
  if (t_gone || t_hooks.empty()) return;
  CallHooks(WH_KEYBOARD, virtualKey, KeyData(virtualKey, up));
}

void NoteMouse(UINT message, HWND target, POINT client) {
  NoteCursor(message, target, client);
  if (t_gone || t_hooks.empty()) return;
  MOUSEHOOKSTRUCT info{client, target, HTCLIENT, 0};
  if (IsWindow(target)) ClientToScreen(target, &info.pt);
  CallHooks(WH_MOUSE, message, reinterpret_cast<LPARAM>(&info));
}

}  // namespace zorui
