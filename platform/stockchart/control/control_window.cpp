/*
 * Creates the control's windows and routes their messages. The link is the control's pointer in
 * the window's user data: CreateChartWindow stores it, WindowProc reads it for each message, and a
 * window without it gets default handling.
 */
#include "control_window.h"

#include <atomic>

#include "CStockChartX.h"
#include "ui/cursor.h"

namespace stockchart {

namespace {
constexpr const char* kClassName = "ZorStockChartX";
std::atomic<int32_t> g_windows{0};

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<CStockChartX*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) ++g_windows;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    --g_windows;
  }
  if (!control) return DefWindowProc(hwnd, message, wParam, lParam);
  // The control stays for the length of the message, whatever its sinks do.
  CComPtr<IUnknown> keep(control->GetUnknown());
  return control->OnMessage(message, wParam, lParam);
}

// The class, for as long as the module is loaded.
struct WindowClass {
  WindowClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    registered = RegisterClass(&wc) != 0;
  }
  ~WindowClass() {
    if (registered) UnregisterClass(kClassName, nullptr);
  }
  bool registered = false;
};

bool EnsureClass() {
  // Registration is tried once, at the first call. A failure is remembered and not tried again.
  static WindowClass cls;
  return cls.registered;
}
}  // namespace

HWND CreateChartWindow(CStockChartX* control, HWND parent, LONG id, const RECT& rect) {
  if (!EnsureClass()) return nullptr;
  DWORD style = WS_VISIBLE | WS_TABSTOP | (parent ? WS_CHILD : WS_POPUP);
  HWND hwnd = CreateWindowEx(0, kClassName, "StockChartX", style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                             nullptr, nullptr);
  if (!hwnd) return nullptr;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  // Messages sent during CreateWindowEx came before the pointer was stored and got default
  // handling. This asks for a paint that the control itself answers.
  InvalidateRect(hwnd, nullptr, FALSE);
  return hwnd;
}

void ReleaseChartWindow(HWND window) {
  if (!IsWindow(window)) return;
  // Cleared first, so the messages of the destruction no longer reach the control. The window
  // count still falls, as WindowProc adjusts it before it looks at the pointer.
  SetWindowLongPtr(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

int32_t LiveChartWindows() { return g_windows.load(); }

}  // namespace stockchart
