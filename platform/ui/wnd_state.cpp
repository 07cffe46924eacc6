// Visibility, enabling, focus, activation and capture. Focus, the active
// window and the capture belong to a thread, as Win32 keeps them: each is
// the calling thread's own (a handle that went stale reads as none).
#include "window_layer.h"

namespace {

thread_local HWND t_focus = nullptr;
thread_local HWND t_active = nullptr;
thread_local HWND t_capture = nullptr;

HWND Live(HWND hwnd) { return hwnd && IsWindow(hwnd) ? hwnd : nullptr; }

bool OnOwnerThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

// The style is read and written back in two calls. Both callers move to the owner thread first, so
// that two threads do not overwrite each other's bits.
void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = zorui::Style(hwnd);
  SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(on ? style | bit : style & ~bit));
}

// Message-only windows lack WS_CHILD too, but must not be activated or reported to the screen.
bool IsTopLevel(HWND hwnd) { return !(zorui::Style(hwnd) & WS_CHILD) && !ZorIsMessageOnlyWindow(hwnd); }

// The caption shows whether its window is the active one.
void RepaintCaption(HWND top) {
  if (top && IsWindow(top)) RedrawWindow(top, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

namespace zorui {

void HandOnActivation(HWND going) {
  if (Live(t_active) != going) return;
  // As Win32 does: the window that owned it, when it can take input again.
  HWND owner = GetWindow(going, GW_OWNER);
  // The owner must belong to this thread, because the active window is kept per thread and
  // SetActiveWindow refuses any other.
  if (owner && IsWindow(owner) && OnOwnerThread(owner) && IsWindowVisible(owner) && IsWindowEnabled(owner) &&
      owner != going) {
    SetActiveWindow(owner);
    return;
  }
  t_active = nullptr;
  RepaintCaption(going);
}

}  // namespace zorui

// The result is whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, int command) {
  if (!IsWindow(hwnd)) return FALSE;
  if (!OnOwnerThread(hwnd)) {
    BOOL was = FALSE;
    ZorRunOnWindowThread(hwnd, [&] { was = ShowWindow(hwnd, command); });
    return was;
  }
  const bool was = (zorui::Style(hwnd) & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (was && !show && IsTopLevel(hwnd)) {
    zorui::NoteHiding(hwnd);
    if (!IsWindow(hwnd)) return TRUE;
  }
  if (was != show) {
    // Sent before the style bit changes, so the handler still sees the old state. It may also
    // destroy the window, hence the check that follows.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsWindow(hwnd)) return was ? TRUE : FALSE;
    SetStyleBit(hwnd, WS_VISIBLE, show);
    if (!show && IsChild(hwnd, Live(t_focus))) t_focus = nullptr;
  }
  if (IsTopLevel(hwnd)) {
    // This runs even when the window was already visible, so a plain SW_SHOW also activates it;
    // the two excluded commands leave activation alone.
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) SetActiveWindow(hwnd);
    if (!show) zorui::HandOnActivation(hwnd);
    if (was != show) {
      zorui::ScreenWindowChanged(hwnd);
      if (show) zorui::NoteShown(hwnd);
    }
  }
  return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  for (HWND w = hwnd; w;) {
    const DWORD style = zorui::Style(w);
    if (!(style & WS_VISIBLE) || !IsWindow(w)) return FALSE;
    // The climb ends at the first window without WS_CHILD; a hidden parent on the way hides its
    // children, whatever their own style says.
    if (!(style & WS_CHILD)) return TRUE;
    w = GetParent(w);
  }
  return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!IsWindow(hwnd)) return FALSE;
  if (!OnOwnerThread(hwnd)) {
    BOOL was = FALSE;
    ZorRunOnWindowThread(hwnd, [&] { was = EnableWindow(hwnd, enable); });
    return was;
  }
  const bool wasDisabled = (zorui::Style(hwnd) & WS_DISABLED) != 0;
  // Nothing is sent when the state is already as asked. Enabling an enabled window compares false
  // with false and returns FALSE, meaning it was not disabled.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  SetStyleBit(hwnd, WS_DISABLED, !enable);
  // A window that cannot take input loses the focus.
  if (!enable && (Live(t_focus) == hwnd || IsChild(hwnd, Live(t_focus)))) SetFocus(nullptr);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) { return IsWindow(hwnd) && !(zorui::Style(hwnd) & WS_DISABLED) ? TRUE : FALSE; }

HWND SetFocus(HWND hwnd) {
  const HWND old = Live(t_focus);
  // Null is also the answer when nothing had the focus; only a refusal sets the last error.
  if (hwnd && (!IsWindow(hwnd) || !OnOwnerThread(hwnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (hwnd == old) return old;
  if (hwnd) {
    const HWND top = GetAncestorTopLevel(hwnd);
    // Activation comes first, so the window's top-level ancestor is already active when
    // WM_SETFOCUS arrives.
    if (top != Live(t_active)) SetActiveWindow(top);
  }
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // Read through Live again, since the handlers of WM_ACTIVATE or WM_KILLFOCUS may have destroyed
  // the window.
  t_focus = Live(hwnd);
  if (t_focus) {
    if (HWND dialog = zorui::DialogAncestor(t_focus); dialog && dialog != t_focus) {
      if (auto data = zorui::Dialog(dialog)) data->lastFocus = t_focus;
    }
    SendMessage(t_focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() { return Live(t_focus); }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = Live(t_active);
  if (hwnd && (!IsWindow(hwnd) || !OnOwnerThread(hwnd))) return nullptr;
  // A child stands for its top-level window, so activating a control of the active window changes
  // nothing and sends nothing.
  hwnd = hwnd ? GetAncestorTopLevel(hwnd) : nullptr;
  if (hwnd == old) return old;
  if (old) SendMessage(old, WM_ACTIVATE, 0 /* WA_INACTIVE */, reinterpret_cast<LPARAM>(hwnd));
  t_active = Live(hwnd);
  RepaintCaption(old);
  if (t_active) {
    // Null puts the window in front. This and the new t_active come before WM_ACTIVATE, so its
    // handler finds both in place.
    ZorSetWindowZOrder(t_active, nullptr);
    zorui::ScreenWindowActivated(t_active);
    RepaintCaption(t_active);
    SendMessage(t_active, WM_ACTIVATE, 1 /* WA_ACTIVE */, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

HWND GetActiveWindow() { return Live(t_active); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  // For another thread's window only the z order changes; its activation is left as it was.
  if (OnOwnerThread(hwnd)) SetActiveWindow(hwnd);
  return BringWindowToTop(hwnd);
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The old holder gets no message; it learns of the loss by comparing GetCapture, as
// ScrollBarTrackTakes does. A null or dead handle clears the capture.
HWND SetCapture(HWND hwnd) {
  const HWND old = Live(t_capture);
  t_capture = Live(hwnd);
  return old;
}

BOOL ReleaseCapture() {
  t_capture = nullptr;
  return TRUE;
}

HWND GetCapture() { return Live(t_capture); }
