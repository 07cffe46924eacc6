// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL): their ranges, kept
// beside the window in a table of the layer (its lock guards the table
// alone and is never held while a window is called), their place between
// the frame and the client area, their picture, and a user's gesture on
// one: the window holds the capture while the button is down, and the
// mouse messages of the gesture go to the bar, not to the window.
#include <map>
#include <mutex>
#include <vector>

#include "scroll_bar_parts.h"
#include "window_layer.h"

namespace {

using zorui::controls::BarGesture;
using zorui::controls::BarRange;
using zorui::controls::kScrollBarWidth;
using zorui::controls::ScrollBarParts;

struct WindowBars {
  BarRange range[2];
  bool set[2] = {false, false};  // a range was given
  BarGesture gesture;
  int gestureBar = -1;  // SB_HORZ or SB_VERT while the mouse holds one
};

std::mutex g_lock;
std::map<HWND, WindowBars>& Table() {
  static auto* table = new std::map<HWND, WindowBars>;
  return *table;
}

WindowBars Read(HWND hwnd) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = Table().find(hwnd);
  return it == Table().end() ? WindowBars{} : it->second;
}

template <class F>
void Change(HWND hwnd, F change) {
  std::lock_guard<std::mutex> guard(g_lock);
  change(Table()[hwnd]);
}

DWORD BarStyle(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// List boxes, combo boxes and list views scroll their lines themselves.
bool DrawsOwnBars(HWND hwnd) {
  return zorui::IsClass(hwnd, WC_LISTBOX) || zorui::IsClass(hwnd, WC_COMBOBOX) || zorui::IsClass(hwnd, WC_LISTVIEW);
}

// Runs on the window's owner thread (sent there from another).
template <class F>
auto OnOwner(HWND hwnd, F call) -> decltype(call()) {
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) return call();
  decltype(call()) result{};
  ZorRunOnWindowThread(hwnd, [&] { result = call(); });
  return result;
}

// The bars' rectangles in screen coordinates (empty where none shows).
struct BarPlaces {
  CRect horz, vert, corner;
};
BarPlaces Places(HWND hwnd) {
  BarPlaces p;
  const RECT in = zorui::ScrollBarInsets(hwnd);
  if (in.right == 0 && in.bottom == 0) return p;
  RECT c{};
  GetClientRect(hwnd, &c);
  POINT o{0, 0};
  ClientToScreen(hwnd, &o);
  const CRect client(o.x, o.y, o.x + c.right, o.y + c.bottom);
  if (in.right) p.vert = CRect(client.right, client.top, client.right + in.right, client.bottom);
  if (in.bottom) p.horz = CRect(client.left, client.bottom, client.right, client.bottom + in.bottom);
  if (in.right && in.bottom) p.corner = CRect(client.right, client.bottom, client.right + in.right, client.bottom + in.bottom);
  return p;
}

ScrollBarParts PartsOf(const BarPlaces& places, const WindowBars& w, int bar) {
  const BarRange& r = w.range[bar];
  const bool dragged = w.gestureBar == bar && w.gesture.Dragging();
  return zorui::controls::BarLayout(bar == SB_HORZ ? places.horz : places.vert, bar == SB_VERT, r,
                                    dragged ? w.gesture.trackPos : r.pos);
}

// The window's bars shown or hidden; a client area that changes is told (WM_SIZE).
void ShowBars(HWND hwnd, DWORD bits, bool show) {
  const DWORD before = zorui::Style(hwnd);
  const DWORD after = show ? (before | bits) : (before & ~bits);
  if (after == before) return;
  RECT was{};
  GetClientRect(hwnd, &was);
  SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(after));
  RECT now{};
  GetClientRect(hwnd, &now);
  if (now.right != was.right || now.bottom != was.bottom)
    SendMessage(hwnd, WM_SIZE, 0, static_cast<LPARAM>((now.right & 0xFFFF) | ((now.bottom & 0xFFFF) << 16)));
  if (!IsWindow(hwnd)) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  zorui::ScreenWindowChanged(GetAncestorTopLevel(hwnd));
}

// The gesture's moves, told to the window after the table is let go.
void TellAll(HWND hwnd, int bar, const std::vector<std::pair<WORD, int>>& moves) {
  for (const auto& [code, pos] : moves) {
    if (!IsWindow(hwnd)) return;
    SendMessage(hwnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                static_cast<WPARAM>(code) | (static_cast<WPARAM>(static_cast<WORD>(pos)) << 16), 0);
  }
}

// One mouse message of a gesture on `bar` at a screen point.
void Gesture(HWND hwnd, int bar, UINT message, POINT screen) {
  const BarPlaces places = Places(hwnd);
  std::vector<std::pair<WORD, int>> moves;
  bool changed = false;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    WindowBars& w = Table()[hwnd];
    if (message == WM_LBUTTONDOWN) w.gestureBar = bar, w.gesture = BarGesture{};
    const int trackBefore = w.gesture.trackPos;
    const bool draggedBefore = w.gesture.Dragging();
    zorui::controls::BarMouse(w.gesture, PartsOf(places, w, bar), w.range[bar], message, screen,
                              [&](WORD code, int pos) { moves.emplace_back(code, pos); });
    if (w.gesture.part == zorui::controls::BarPart::None) w.gestureBar = -1;
    changed = trackBefore != w.gesture.trackPos || draggedBefore != w.gesture.Dragging();
  }
  TellAll(hwnd, bar, moves);
  if (changed && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
}

bool IsCtl(HWND hwnd) { return zorui::IsClass(hwnd, WC_SCROLLBAR); }

}  // namespace

namespace zorui {

RECT ScrollBarInsets(HWND hwnd) {
  const DWORD style = Style(hwnd);
  if (!(style & (WS_HSCROLL | WS_VSCROLL)) || DrawsOwnBars(hwnd)) return RECT{0, 0, 0, 0};
  return RECT{0, 0, (style & WS_VSCROLL) ? kScrollBarWidth : 0, (style & WS_HSCROLL) ? kScrollBarWidth : 0};
}

void PaintWindowBars(HWND hwnd, CDC* dc) {
  const BarPlaces places = Places(hwnd);
  if (places.horz.IsRectEmpty() && places.vert.IsRectEmpty()) return;
  const WindowBars w = Read(hwnd);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  const int saved = dc->SaveDC();
  // The window context's coordinates: the window's top-left is 0, 0.
  const auto local = [&](CRect r) {
    r.OffsetRect(-wr.left, -wr.top);
    return r;
  };
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  for (int bar : {SB_HORZ, SB_VERT}) {
    ScrollBarParts parts = PartsOf(places, w, bar);
    if (parts.bar.IsRectEmpty()) continue;
    for (CRect* r : {&parts.bar, &parts.up, &parts.down, &parts.track, &parts.thumb})
      if (!r->IsRectEmpty()) *r = local(*r);
    controls::PaintScrollBar(dc, parts, enabled);
  }
  if (!places.corner.IsRectEmpty()) dc->FillSolidRect(local(places.corner), GetSysColor(COLOR_BTNFACE));
  dc->RestoreDC(saved);
}

LRESULT ScrollBarHitTest(HWND hwnd, POINT screen) {
  const BarPlaces places = Places(hwnd);
  if (places.vert.PtInRect(screen)) return HTVSCROLL;
  if (places.horz.PtInRect(screen)) return HTHSCROLL;
  return HTCLIENT;
}

void ScrollBarPress(HWND hwnd, LRESULT hit, POINT screen) {
  if (hit != HTHSCROLL && hit != HTVSCROLL) return;
  const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
  SetCapture(hwnd);
  Gesture(hwnd, bar, WM_LBUTTONDOWN, screen);
  if (IsWindow(hwnd) && Read(hwnd).gestureBar < 0 && GetCapture() == hwnd) ReleaseCapture();
}

bool ScrollBarTrackTakes(UINT message, HWND target, POINT client) {
  if (message != WM_MOUSEMOVE && message != WM_LBUTTONUP && message != WM_LBUTTONDOWN) return false;
  const int bar = Read(target).gestureBar;
  if (bar < 0) return false;
  if (GetCapture() != target || message == WM_LBUTTONDOWN) {
    // The gesture lost its capture, or a new press began: it is over.
    Change(target, [](WindowBars& w) { w.gestureBar = -1, w.gesture = BarGesture{}; });
    InvalidateRect(target, nullptr, FALSE);
    return false;
  }
  POINT screen = client;
  ClientToScreen(target, &screen);
  Gesture(target, bar, message, screen);
  if (message == WM_LBUTTONUP && GetCapture() == target) ReleaseCapture();
  return true;
}

void ForgetScrollBars(HWND hwnd) {
  std::lock_guard<std::mutex> guard(g_lock);
  Table().erase(hwnd);
}

}  // namespace zorui

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info || !IsWindow(hwnd)) return 0;
  if (bar == SB_CTL)
    return IsCtl(hwnd) ? static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                                      reinterpret_cast<LPARAM>(info)))
                       : 0;
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  const SCROLLINFO given = *info;
  return OnOwner(hwnd, [&] {
    BarRange r;
    Change(hwnd, [&](WindowBars& w) {
      w.range[bar] = zorui::controls::BarWith(w.range[bar], given);
      w.set[bar] = w.set[bar] || (given.fMask & SIF_RANGE);
      r = w.range[bar];
    });
    // A bar shows while there is something to scroll; SIF_DISABLENOSCROLL keeps it as it is.
    const bool scrolls = zorui::controls::BarScrolls(r);
    if (scrolls || !(given.fMask & SIF_DISABLENOSCROLL)) ShowBars(hwnd, BarStyle(bar), scrolls);
    if (redraw && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return r.pos;
  });
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL)
    return IsCtl(hwnd) ? static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)))
                       : FALSE;
  if (bar != SB_HORZ && bar != SB_VERT) return FALSE;
  const WindowBars w = Read(hwnd);
  if (!w.set[bar] && !(zorui::Style(hwnd) & BarStyle(bar))) return FALSE;
  BarGesture gesture = w.gestureBar == bar ? w.gesture : BarGesture{};
  zorui::controls::BarInfo(w.range[bar], gesture, info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO before{};
  before.fMask = SIF_POS;
  if (!GetScrollInfo(hwnd, bar, &before)) before.nPos = 0;
  SCROLLINFO info{};
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return before.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{};
  info.fMask = SIF_POS;
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
  if (!IsWindow(hwnd)) return FALSE;
  SCROLLINFO info{};
  info.fMask = SIF_RANGE;
  info.nMin = minimum;
  info.nMax = maximum;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
  SCROLLINFO info{};
  info.fMask = SIF_RANGE;
  const BOOL ok = GetScrollInfo(hwnd, bar, &info);
  if (minimum) *minimum = ok ? info.nMin : 0;
  if (maximum) *maximum = ok ? info.nMax : 0;
  return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  if (!bits) return FALSE;
  return OnOwner(hwnd, [&] {
    ShowBars(hwnd, bits, show != FALSE);
    return TRUE;
  });
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT*, const RECT*, void*, RECT* updateRect, UINT flags) {
  if (!IsWindow(hwnd)) return 0;
  return OnOwner(hwnd, [&] {
    if ((flags & SW_SCROLLCHILDREN) && (dx || dy))
      for (HWND child : ZorWindowChildren(hwnd)) {
        ZorWindowRecord r;
        if (!ZorReadWindowRecord(child, &r)) continue;
        SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    RECT client{};
    GetClientRect(hwnd, &client);
    if (updateRect) *updateRect = client;
    // The whole client area is painted again: the layer keeps no picture to move.
    if ((flags & SW_INVALIDATE) && (dx || dy)) InvalidateRect(hwnd, nullptr, (flags & SW_ERASE) != 0);
    return 2;  // SIMPLEREGION
  });
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
  // Without a rectangle the children move with what they sit on.
  const UINT flags = SW_INVALIDATE | SW_ERASE | (rect == nullptr ? SW_SCROLLCHILDREN : 0);
  return ScrollWindowEx(hwnd, dx, dy, rect, clip, nullptr, nullptr, flags) != 0;
}
