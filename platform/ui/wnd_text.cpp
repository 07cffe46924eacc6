// Window text. Setting goes through WM_SETTEXT (sent to the owner thread);
// reading on the owner thread asks WM_GETTEXT, from another thread it reads
// the record, so that a getter never waits on a busy owner.
#include <algorithm>
#include <cstring>

#include "window_layer.h"

namespace {

bool OnOwnerThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

}  // namespace

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (OnOwnerThread(hwnd))
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
  ZorWindowRecord record;
  if (!ZorReadWindowRecord(hwnd, &record)) return 0;
  const int n = std::min<int>(size - 1, static_cast<int>(record.text.size()));
  std::memcpy(buffer, record.text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

int GetWindowTextLength(HWND hwnd) {
  if (OnOwnerThread(hwnd)) return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  ZorWindowRecord record;
  return ZorReadWindowRecord(hwnd, &record) ? static_cast<int>(record.text.size()) : 0;
}

std::string ZorGetWindowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), length + 1)));
  return text;
}

std::string ZorGetClassName(HWND hwnd) {
  char name[256];
  const int n = GetClassName(hwnd, name, sizeof name);
  return std::string(name, static_cast<size_t>(n));
}
