/*
 * Window and colour utilities: a window's screen rectangle, a sunken edge for edit and list
 * children, a cache of system colours and a flat switch for list headers. All threads share the
 * cache; Get fills it on first use, and Refresh rereads every entry under the same mutex.
 */
#include "zorcommon/WindowHelpers.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <strings.h>

#include "win/thread.h"

CWindowRect::CWindowRect(const CWnd* wnd) : CWindowRect(wnd ? wnd->GetSafeHwnd() : nullptr) {}

CWindowRect::CWindowRect(HWND hwnd) {
  if (hwnd) ::GetWindowRect(hwnd, this);
}

void AddOrRemoveClientEdge(CWnd* dialog) {
  if (!dialog || !dialog->GetSafeHwnd()) return;
  for (HWND child = ::GetWindow(dialog->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const std::string cls = ZorGetClassName(child);
    const bool framed = strcasecmp(cls.c_str(), WC_EDIT) == 0 || strcasecmp(cls.c_str(), WC_LISTBOX) == 0 ||
                        strcasecmp(cls.c_str(), WC_LISTVIEW) == 0;
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(child, GWL_EXSTYLE));
    // A window that chose a static edge keeps it.
    if (!framed || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) continue;
    const auto style = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE));
    // The plain border goes so that the child doesn't show two frames; the new styles take effect
    // through SWP_FRAMECHANGED below.
    SetWindowLongPtr(child, GWL_STYLE, static_cast<LONG_PTR>(style & ~WS_BORDER));
    SetWindowLongPtr(child, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle | WS_EX_CLIENTEDGE));
    ::SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

namespace {

constexpr int kColours = 31;

struct ColourTable {
  std::array<std::atomic<COLORREF>, kColours> colours{};
  std::atomic<bool> loaded{false};
  std::mutex loading;
};

ColourTable& Colours() {
  // Never deleted, so code running during static destruction can still read colours.
  static ColourTable* table = new ColourTable;
  return *table;
}

void Load(ColourTable& t) {
  for (int i = 0; i < kColours; ++i) t.colours[static_cast<size_t>(i)] = ::GetSysColor(i);
  // Set last: a reader that sees true finds every entry filled and can skip the mutex.
  t.loaded = true;
}

}  // namespace

COLORREF CSysColors::Get(int index) {
  ColourTable& t = Colours();
  if (index < 0 || index >= kColours) return 0;
  if (!t.loaded) {
    std::lock_guard<std::mutex> lock(t.loading);
    // Checked again because another thread may have loaded the table while this one waited.
    if (!t.loaded) Load(t);
  }
  return t.colours[static_cast<size_t>(index)];
}

void CSysColors::Refresh() {
  ColourTable& t = Colours();
  std::lock_guard<std::mutex> lock(t.loading);
  Load(t);
}

void CListHeaderCtrl::SetFlat(BOOL flat) {
  // ModifyStyle takes the bits to remove first, then those to add.
  ModifyStyle(flat ? HDS_BUTTONS : 0, flat ? 0 : HDS_BUTTONS);
  Invalidate();
}

BOOL CListHeaderCtrl::IsFlat() const { return (GetStyle() & HDS_BUTTONS) == 0; }
