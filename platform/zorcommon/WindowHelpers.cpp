#include "zorcommon/WindowHelpers.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <strings.h>

#include "BalloonPaint.h"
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
  static ColourTable* table = new ColourTable;
  return *table;
}

void Load(ColourTable& t) {
  for (int i = 0; i < kColours; ++i) t.colours[static_cast<size_t>(i)] = ::GetSysColor(i);
  t.loaded = true;
}

}  // namespace

COLORREF CSysColors::Get(int index) {
  ColourTable& t = Colours();
  if (index < 0 || index >= kColours) return 0;
  if (!t.loaded) {
    std::lock_guard<std::mutex> lock(t.loading);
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
  ModifyStyle(flat ? HDS_BUTTONS : 0, flat ? 0 : HDS_BUTTONS);
  Invalidate();
}

BOOL CListHeaderCtrl::IsFlat() const { return (GetStyle() & HDS_BUTTONS) == 0; }

// Balloons: one per thread at a time, a top-level "ZorBalloon" window whose
// text is what shows. It closes when clicked, when its time is up (on the
// timer clock), when another balloon of the thread opens, or with its owner.
namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShowMs = 10000;
constexpr const char* kBalloonClass = "ZorBalloon";

struct Balloons {
  std::mutex mutex;
  std::map<DWORD, HWND> byThread;
};

Balloons& Showing() {
  static Balloons* b = new Balloons;
  return *b;
}

HWND ThreadBalloon() {
  Balloons& b = Showing();
  std::lock_guard<std::mutex> lock(b.mutex);
  auto it = b.byThread.find(GetCurrentThreadId());
  return it == b.byThread.end() ? nullptr : it->second;
}

LRESULT BalloonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kCloseTimer) DestroyWindow(hwnd);
      return 0;
    case WM_LBUTTONDOWN: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: zorcommon::PaintBalloon(hwnd); return 0;
    case WM_NCDESTROY: {
      Balloons& b = Showing();
      std::lock_guard<std::mutex> lock(b.mutex);
      for (auto it = b.byThread.begin(); it != b.byThread.end(); ++it) {
        if (it->second == hwnd) {
          b.byThread.erase(it);
          break;
        }
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterBalloon() {
  WNDCLASS wc{};
  wc.lpfnWndProc = BalloonProc;
  wc.lpszClassName = kBalloonClass;
  RegisterClass(&wc);
}

}  // namespace

void CBalloonHelp::LaunchExclamationError(const std::string& text, POINT screenPoint, CWnd* parent) {
  if (HWND previous = ThreadBalloon()) DestroyWindow(previous);
  const SIZE size = zorcommon::BalloonSize(text);
  // Above the point (the field's top-left corner) so the field stays in view;
  // below it when there is no room above.
  int y = screenPoint.y - size.cy;
  if (y < 0) y = screenPoint.y + 20;
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kBalloonClass, text.c_str(), WS_POPUP, screenPoint.x,
                             y, size.cx, size.cy, parent ? parent->GetSafeHwnd() : nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return;
  {
    Balloons& b = Showing();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.byThread[GetCurrentThreadId()] = hwnd;
  }
  SetTimer(hwnd, kCloseTimer, kShowMs, nullptr);
  ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

std::string CBalloonHelp::ShowingText() {
  HWND hwnd = ThreadBalloon();
  return hwnd && IsWindow(hwnd) && ::IsWindowVisible(hwnd) ? ZorGetWindowText(hwnd) : std::string();
}
