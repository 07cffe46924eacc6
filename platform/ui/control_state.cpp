#include "control_state.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace zorui::controls {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<HWND, std::shared_ptr<ControlState>> states;
};

// Never destroyed: a window may go at the process's exit after the statics.
Table& States() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

std::shared_ptr<ControlState> FindState(HWND hwnd) {
  Table& t = States();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.states.find(hwnd);
  return it == t.states.end() ? nullptr : it->second;
}

void SetState(HWND hwnd, std::shared_ptr<ControlState> state) {
  Table& t = States();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.states[hwnd] = std::move(state);
}

void DropState(HWND hwnd) {
  std::shared_ptr<ControlState> gone;  // destroyed outside the lock
  Table& t = States();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.states.find(hwnd);
  if (it == t.states.end()) return;
  gone = std::move(it->second);
  t.states.erase(it);
}

void RegisterControlClass(const char* name, WNDPROC proc, const char* cursor) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void NotifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

std::string RecordText(HWND hwnd) {
  const LRESULT length = DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = DefWindowProc(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

void SetRecordText(HWND hwnd, const std::string& text) {
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CopyOut(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT DefaultAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
  InvalidateRect(hwnd, nullptr, TRUE);
  return result;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace zorui::controls
