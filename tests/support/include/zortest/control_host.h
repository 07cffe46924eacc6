// A top-level window that holds controls made by a test and records what
// they tell it (WM_COMMAND and WM_NOTIFY codes with the sender's id). On the
// test's thread.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/dialog.h"

namespace zortest {

class ControlHost {
 public:
  using Note = std::pair<int, UINT>;  // control id, notification code

  ControlHost() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &ControlHost::Proc;
      wc.lpszClassName = "ZorTestControlHost";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    hwnd = CreateWindowEx(0, "ZorTestControlHost", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                          nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ControlHost() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  HWND Make(const char* cls, DWORD style, int id, const char* text = "", RECT r = RECT{10, 10, 150, 30}) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  // What was told since the last call.
  std::vector<Note> Take() { return std::exchange(notes, {}); }

  HWND hwnd = nullptr;
  std::vector<Note> notes;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ControlHost*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && message == WM_COMMAND) {
      self->notes.emplace_back(static_cast<int>(wParam & 0xFFFF), static_cast<UINT>((wParam >> 16) & 0xFFFF));
      return 0;
    }
    if (self && message == WM_NOTIFY) {
      const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
      self->notes.emplace_back(static_cast<int>(nm->idFrom), nm->code);
      return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
};

// Types `text` into a control as a user's keys give it: one WM_CHAR per
// character (bytes: the tests type ASCII).
inline void Chars(HWND control, const std::string& text) {
  for (unsigned char c : text) SendMessage(control, WM_CHAR, c, 0);
}

inline std::string Text(HWND hwnd) { return ZorGetWindowText(hwnd); }

}  // namespace zortest
