// Where the cursor is, which buttons are held, and the windows of this
// thread that wait to hear that the cursor left them.
#include <algorithm>
#include <atomic>
#include <vector>

#include "ui/mouse.h"
#include "win/screen.h"
#include "window_layer.h"

namespace {

std::atomic<LONG> g_x{0}, g_y{0};
// The logical buttons (as the messages name them) held down.
std::atomic<bool> g_left{false}, g_right{false};

thread_local std::vector<HWND> t_leaving;

bool Outside(HWND window, POINT screen) {
  RECT r{};
  return !GetWindowRect(window, &r) || !(screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom);
}

// Every waiting window the cursor is no longer over hears of it, once.
void PostLeaves(POINT screen) {
  auto gone = std::stable_partition(t_leaving.begin(), t_leaving.end(),
                                    [&](HWND w) { return IsWindow(w) && !Outside(w, screen); });
  const std::vector<HWND> left(gone, t_leaving.end());
  t_leaving.erase(gone, t_leaving.end());
  for (HWND w : left)
    if (IsWindow(w)) PostMessage(w, WM_MOUSELEAVE, 0, 0);
}

POINT Cursor() { return POINT{g_x.load(), g_y.load()}; }

}  // namespace

namespace zorui {

void NoteCursor(UINT message, HWND target, POINT at) {
  if (target && IsWindow(target)) ClientToScreen(target, &at);
  g_x.store(at.x), g_y.store(at.y);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: g_left.store(true); break;
    case WM_LBUTTONUP: g_left.store(false); break;
    case WM_RBUTTONDOWN: g_right.store(true); break;
    case WM_RBUTTONUP: g_right.store(false); break;
    default: break;
  }
  PostLeaves(at);
}

WPARAM HeldButtons() { return (g_left.load() ? MK_LBUTTON : 0) | (g_right.load() ? MK_RBUTTON : 0); }

void ForgetMouseLeave(HWND window) { t_leaving.erase(std::remove(t_leaving.begin(), t_leaving.end(), window), t_leaving.end()); }

}  // namespace zorui

extern "C" {

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = Cursor();
  return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey != VK_LBUTTON && virtualKey != VK_RBUTTON) return GetKeyState(virtualKey);
  // The physical button: with swapped buttons the logical left one is the right.
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  const bool physicalLeft = virtualKey == VK_LBUTTON;
  const bool held = (physicalLeft != swapped) ? g_left.load() : g_right.load();
  return held ? static_cast<SHORT>(0x8000) : 0;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || !(track->dwFlags & TME_LEAVE) ||
      !IsWindow(track->hwndTrack))
    return FALSE;
  HWND w = track->hwndTrack;
  zorui::ForgetMouseLeave(w);
  if (track->dwFlags & TME_CANCEL) return TRUE;
  t_leaving.push_back(w);
  PostLeaves(Cursor());
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) { return _TrackMouseEvent(track); }
}
