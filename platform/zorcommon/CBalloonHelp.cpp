// Balloons: the calling thread's one balloon, the look it paints, and the
// input hooks that close it at the user's next move or key when it asks so.
#include "zorcommon/CBalloonHelp.h"

#include "BalloonPaint.h"
#include "ui/input_hooks.h"
#include "ui/cursor.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kExclamationMs = 10000;
constexpr const char* kBalloonClass = "ZorBalloon";

struct ThreadBalloon {
  HWND hwnd = nullptr;
  HHOOK mouse = nullptr, keys = nullptr;
};
thread_local ThreadBalloon t_balloon;

zorcommon::BalloonLook* LookOf(HWND hwnd) {
  return reinterpret_cast<zorcommon::BalloonLook*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

HWND Current() { return t_balloon.hwnd && IsWindow(t_balloon.hwnd) ? t_balloon.hwnd : nullptr; }

void Unhook() {
  if (t_balloon.mouse) UnhookWindowsHookEx(t_balloon.mouse);
  if (t_balloon.keys) UnhookWindowsHookEx(t_balloon.keys);
  t_balloon.mouse = t_balloon.keys = nullptr;
}

LRESULT CloseOnMove(int code, WPARAM message, LPARAM lParam) {
  if (code == HC_ACTION && message == WM_MOUSEMOVE)
    if (HWND hwnd = Current()) DestroyWindow(hwnd);
  return CallNextHookEx(nullptr, code, message, lParam);
}

// A key pressed; the release of a key pressed before the balloon came (the
// Tab that left a field) does not close it.
LRESULT CloseOnKey(int code, WPARAM key, LPARAM lParam) {
  if (code == HC_ACTION && (static_cast<uint32_t>(lParam) & 0x80000000u) == 0)
    if (HWND hwnd = Current()) DestroyWindow(hwnd);
  return CallNextHookEx(nullptr, code, key, lParam);
}

LRESULT BalloonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kCloseTimer) DestroyWindow(hwnd);
      return 0;
    case WM_LBUTTONDOWN: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
      if (auto* look = LookOf(hwnd)) zorcommon::PaintBalloon(hwnd, *look);
      return 0;
    case WM_NCDESTROY:
      delete LookOf(hwnd);
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      if (t_balloon.hwnd == hwnd) {
        Unhook();
        t_balloon.hwnd = nullptr;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterBalloon() {
  WNDCLASS wc{};
  wc.lpfnWndProc = BalloonProc;
  wc.lpszClassName = kBalloonClass;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
}

}  // namespace

void CBalloonHelp::LaunchBalloon(const std::string& title, const std::string& text, POINT screenPoint,
                                 const char* icon, unsigned int options, CWnd* parent, const std::string&,
                                 unsigned int timeoutMs) {
  if (HWND previous = Current()) DestroyWindow(previous);
  auto look = std::make_unique<zorcommon::BalloonLook>();
  look->title = title;
  look->icon = icon;
  const SIZE size = zorcommon::BalloonSize(*look, text);
  // Above the point (a field's corner) so the field stays in view; below it
  // when there is no room above.
  int y = screenPoint.y - size.cy;
  if (y < 0) y = screenPoint.y + 20;
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kBalloonClass, text.c_str(), WS_POPUP, screenPoint.x,
                             y, size.cx, size.cy, parent ? parent->GetSafeHwnd() : nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(look.release()));
  t_balloon.hwnd = hwnd;
  if (options & CloseOnMouseMove) t_balloon.mouse = SetWindowsHookEx(WH_MOUSE, CloseOnMove, nullptr, 0);
  if (options & CloseOnKeyPress) t_balloon.keys = SetWindowsHookEx(WH_KEYBOARD, CloseOnKey, nullptr, 0);
  if (timeoutMs > 0) SetTimer(hwnd, kCloseTimer, timeoutMs, nullptr);
  ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

void CBalloonHelp::LaunchExclamationError(const std::string& text, POINT screenPoint, CWnd* parent) {
  LaunchBalloon(std::string(), text, screenPoint, IDI_EXCLAMATION, 0, parent, std::string(), kExclamationMs);
}

std::string CBalloonHelp::ShowingText() {
  HWND hwnd = Current();
  return hwnd && ::IsWindowVisible(hwnd) ? ZorGetWindowText(hwnd) : std::string();
}

std::string CBalloonHelp::ShowingTitle() {
  HWND hwnd = Current();
  return hwnd && ::IsWindowVisible(hwnd) && LookOf(hwnd) ? LookOf(hwnd)->title : std::string();
}

const char* CBalloonHelp::ShowingIcon() {
  HWND hwnd = Current();
  return hwnd && ::IsWindowVisible(hwnd) && LookOf(hwnd) ? LookOf(hwnd)->icon : nullptr;
}
