// Internal to zorui: what the standard controls share. Each control keeps
// its state in a table keyed by its window, made at WM_NCCREATE and freed at
// WM_NCDESTROY; the state is touched only on the window's owner thread (the
// table's lock guards the table alone).
#pragma once
#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/cursor.h"

namespace zorui::controls {

struct ControlState {
  virtual ~ControlState() = default;
};

// Lock inside: the state of `hwnd` (null when none). Shared, so that a
// handler whose notification destroys the window still holds its state.
std::shared_ptr<ControlState> FindState(HWND hwnd);
void SetState(HWND hwnd, std::shared_ptr<ControlState> state);
void DropState(HWND hwnd);

template <class S>
std::shared_ptr<S> StateOf(HWND hwnd) {
  return std::static_pointer_cast<S>(FindState(hwnd));
}

// A control's window procedure: makes its state S at WM_NCCREATE, hands
// every message with the state to `Handler` (which passes what it leaves to
// DefWindowProc), and frees the state after WM_NCDESTROY.
template <class S, LRESULT (*Handler)(HWND, S&, UINT, WPARAM, LPARAM)>
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) SetState(hwnd, std::make_shared<S>());
  std::shared_ptr<S> state = StateOf<S>(hwnd);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  const LRESULT result = Handler(hwnd, *state, message, wParam, lParam);
  if (message == WM_NCDESTROY) DropState(hwnd);
  return result;
}

// Registers a control class (arrow cursor, no background: each control
// paints its own). Called from the layer's load.
// The controls show the arrow unless they name their own cursor.
void RegisterControlClass(const char* name, WNDPROC proc, const char* cursor = IDC_ARROW);

// WM_COMMAND with `code` to the control's parent (nothing without one).
void NotifyParent(HWND hwnd, WORD code);

// The window record's text (DefWindowProc keeps it).
std::string RecordText(HWND hwnd);
void SetRecordText(HWND hwnd, const std::string& text);

// WM_GETTEXT / CB_GETLBTEXT shape: copies `text` into a buffer of `size`
// bytes (NUL-terminated, cut when too long); answers the bytes copied.
LRESULT CopyOut(const std::string& text, char* buffer, size_t size);

DWORD StyleOf(HWND hwnd);

// DefWindowProc's handling, then a repaint (text, enabling and the like
// change the picture).
LRESULT DefaultAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Case-insensitive comparison and prefix test (ASCII letters fold), the
// order of sorted list and combo boxes.
int CompareNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

}  // namespace zorui::controls
