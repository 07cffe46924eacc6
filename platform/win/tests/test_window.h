// A message-only window for tests whose procedure is a std::function; the
// window belongs to the thread that creates it.
#pragma once
#include <functional>

#include "win/window.h"

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (handler && *handler) return (*handler)(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The handler must outlive the window.
inline HWND CreateTestWindow(Handler* handler) {
  static const ATOM atom = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "ZorTestWindow";
    return RegisterClass(&wc);
  }();
  (void)atom;
  return CreateWindowEx(0, "ZorTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, handler);
}
