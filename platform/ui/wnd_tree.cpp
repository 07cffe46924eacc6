// Children and relatives of windows, in window (z) order.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "window_layer.h"

namespace {

// The desktop: a handle no window has; its rectangle is the screen.
const HWND kDesktop = reinterpret_cast<HWND>(static_cast<intptr_t>(0x10000));

bool IsChildStyle(HWND hwnd) { return (zorui::Style(hwnd) & WS_CHILD) != 0; }

HWND Sibling(HWND hwnd, UINT relation) {
  // GetParent gives the owner of a window without WS_CHILD, so such a window is looked up under
  // null, among the top-level windows.
  const HWND parent = IsChildStyle(hwnd) ? GetParent(hwnd) : nullptr;
  const std::vector<HWND> siblings = ZorWindowChildren(parent);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // With siblings A, B, C, the next of B is C and the next of C is null; the order does not
    // wrap.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

}  // namespace

namespace zorui {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool IsClass(HWND hwnd, const char* name) {
  char cls[64];
  return GetClassName(hwnd, cls, sizeof cls) > 0 && strcasecmp(cls, name) == 0;
}

bool IsPushButton(HWND hwnd) {
  if (!IsClass(hwnd, WC_BUTTON)) return false;
  // The type is a number in the low bits, not a set of flags, and BS_PUSHBUTTON is 0, so it must
  // be compared whole.
  const DWORD type = Style(hwnd) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Only the top-level ancestor is tested, so a dialog that is itself a child is not found.
HWND DialogAncestor(HWND hwnd) {
  const HWND top = GetAncestorTopLevel(hwnd);
  return top && Dialog(top) ? top : nullptr;
}

}  // namespace zorui

HWND GetDlgItem(HWND parent, int id) {
  // Direct children only; when an id occurs twice, the first in z order wins.
  for (HWND child : ZorWindowChildren(parent))
    if (GetWindowLongPtr(child, GWLP_ID) == id) return child;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return IsChildStyle(hwnd) ? static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID)) : 0; }

HWND GetWindow(HWND hwnd, UINT relation) {
  if (!IsWindow(hwnd)) return nullptr;
  if (relation == GW_CHILD) {
    const std::vector<HWND> children = ZorWindowChildren(hwnd);
    return children.empty() ? nullptr : children.front();
  }
  if (relation == GW_OWNER) return IsChildStyle(hwnd) ? nullptr : GetParent(hwnd);
  return Sibling(hwnd, relation);
}

// A window is not its own child, and ownership does not count: the climb stops at the first window
// without WS_CHILD.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!parent) return FALSE;
  for (HWND w = hwnd; w && IsChildStyle(w);) {
    w = GetParent(w);
    if (w == parent) return TRUE;
  }
  return FALSE;
}

HWND GetDesktopWindow() { return kDesktop; }

HWND GetAncestorTopLevel(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  HWND w = hwnd;
  while (IsChildStyle(w)) {
    const HWND parent = GetParent(w);
    if (!parent) break;
    w = parent;
  }
  return w;
}

HWND FindWindow(const char* className, const char* title) {
  for (HWND w : ZorWindowChildren(nullptr)) {
    // A null filter matches anything. Class names compare without case, titles exactly.
    if (className && !zorui::IsClass(w, className)) continue;
    if (title && ZorGetWindowText(w) != title) continue;
    return w;
  }
  return nullptr;
}
