// Window rectangles: the record keeps each window's rectangle in its
// parent's client coordinates (a top-level window's on the screen); the
// client area is the window less its frame, its scroll bars and, for a
// top-level window with WS_CAPTION, its caption.
#include <algorithm>

#include "window_layer.h"
#include "win/screen.h"

namespace {

constexpr LONG kCaption = 18;

bool IsChildStyle(DWORD style) { return (style & WS_CHILD) != 0; }

RECT Insets(DWORD style, DWORD exStyle, bool topLevel) {
  LONG frame = 0;
  // The first match wins, from the widest frame down. WS_CAPTION contains the bits of both
  // WS_BORDER and WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets 3, not 1.
  if (style & WS_THICKFRAME)
    frame = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = 3;
  else if (style & WS_BORDER)
    frame = 1;
  // The edge styles add to the frame: WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3 on each
  // side.
  if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
  if (exStyle & WS_EX_STATICEDGE) frame += 1;
  // The whole mask is compared because WS_CAPTION is two bits; a test for any of them would give a
  // caption to a window with a plain border. A top-level WS_CAPTION window has a top inset of 3 +
  // 18 = 21.
  const LONG caption = topLevel && (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
  return RECT{frame, frame + caption, frame, frame};
}

// For a child these are the parent's client coordinates, not the screen's. On failure the
// rectangle is left untouched.
bool Record(HWND hwnd, RECT* rect) {
  ZorWindowRecord record;
  if (!ZorReadWindowRecord(hwnd, &record)) return false;
  *rect = RECT{record.left, record.top, record.right, record.bottom};
  return true;
}

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The screen position of the window's client origin.
bool ClientOrigin(HWND hwnd, POINT* origin) {
  // Answered first, since the desktop's handle belongs to no window and has no record to read.
  if (hwnd == GetDesktopWindow()) {
    *origin = POINT{0, 0};
    return true;
  }
  RECT rect;
  if (!GetWindowRect(hwnd, &rect)) return false;
  const RECT insets = zorui::FrameInsets(hwnd);
  *origin = POINT{rect.left + insets.left, rect.top + insets.top};
  return true;
}

}  // namespace

namespace zorui {

RECT FrameInsets(HWND hwnd) {
  const DWORD style = Style(hwnd);
  RECT in = Insets(style, static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)), !IsChildStyle(style));
  // Bars widen only the right and bottom insets, so showing one shrinks the client area but never
  // moves its origin.
  const RECT bars = ScrollBarInsets(hwnd);
  in.right += bars.right;
  in.bottom += bars.bottom;
  return in;
}

}  // namespace zorui

// Grows a client rectangle to the window around it. A top-level WS_CAPTION style turns 0, 0, 200,
// 100 into -3, -21, 203, 103. Scroll bars are not counted, even when the style has them.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = Insets(style, exStyle, !IsChildStyle(style));
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return TRUE;
  }
  if (!Record(hwnd, rect)) return FALSE;
  // ClientOrigin calls back here for the parent, so the climb goes on until a window without
  // WS_CHILD, whose record is already in screen coordinates. A child at 10, 20 in a client area
  // that starts at 103, 121 lands at 113, 141.
  if (IsChildStyle(zorui::Style(hwnd))) {
    POINT origin;
    if (!ClientOrigin(GetParent(hwnd), &origin)) return FALSE;
    CRect r(*rect);
    r.OffsetRect(origin.x, origin.y);
    *rect = r;
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return TRUE;
  }
  RECT window;
  if (!Record(hwnd, &window)) return FALSE;
  // Only the size matters here, so the record serves without a climb through the parents. A window
  // smaller than its insets gets an empty client area: a width of 1 with WS_BORDER gives 1 - 2 =
  // -1, held at 0.
  const RECT insets = zorui::FrameInsets(hwnd);
  *rect = RECT{0, 0, std::max<LONG>(0, window.right - window.left - insets.left - insets.right),
               std::max<LONG>(0, window.bottom - window.top - insets.top - insets.bottom)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  POINT origin;
  if (!point || !ClientOrigin(hwnd, &origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  POINT origin;
  if (!point || !ClientOrigin(hwnd, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// A null window stands for the screen, with origin 0, 0. From origin 100, 50 to origin 40, 20 each
// point moves by 60, 30. The result packs that offset, so 0 means either failure or no offset.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && !ClientOrigin(from, &a)) return 0;
  if (to && !ClientOrigin(to, &b)) return 0;
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>((dx & 0xFFFF) | ((dy & 0xFFFF) << 16));
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  RECT client;
  // The point and the children's records are both in the parent's client coordinates, so they
  // compare directly. The right and bottom edges lie outside: in a client area 100 wide, x = 100
  // yields null.
  if (!GetClientRect(parent, &client) || !CRect(client).PtInRect(point)) return nullptr;
  for (HWND child : ZorWindowChildren(parent)) {
    RECT r;
    if (!(zorui::Style(child) & WS_VISIBLE) || !Record(child, &r)) continue;
    if (CRect(r).PtInRect(point)) return child;
  }
  return parent;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    BOOL ok = FALSE;
    ZorRunOnWindowThread(hwnd, [&] { ok = SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); });
    return ok;
  }
  RECT before;
  if (!Record(hwnd, &before)) return FALSE;
  RECT after = before;
  // The move comes before the size, which is measured from the new corner. From 10, 10, 110, 60, a
  // call with 50, 20 and size 200, -5 gives 50, 20, 250, 20.
  if (!(flags & SWP_NOMOVE)) {
    after.right = x + (before.right - before.left);
    after.bottom = y + (before.bottom - before.top);
    after.left = x;
    after.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    after.right = after.left + std::max(cx, 0);
    after.bottom = after.top + std::max(cy, 0);
  }
  // Written before any message goes out, so that a handler asking for the rectangle sees the new
  // one.
  ZorWriteWindowRecord(hwnd, [&](ZorWindowRecord& r) {
    r.left = after.left, r.top = after.top, r.right = after.right, r.bottom = after.bottom;
  });
  bool zChanged = false;
  if (!(flags & SWP_NOZORDER)) {
    DWORD ex = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
    if (insertAfter == HWND_TOPMOST) ex |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) ex &= ~WS_EX_TOPMOST;
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(ex));
    // These three all mean the front, which ZorSetWindowZOrder takes as null; any other handle is
    // passed on as it is.
    const bool toTop = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
    zChanged = ZorSetWindowZOrder(hwnd, toTop ? nullptr : insertAfter);
  }
  const bool moved = before.left != after.left || before.top != after.top;
  const bool sized = before.right - before.left != after.right - after.left ||
                     before.bottom - before.top != after.bottom - after.top;
  if (moved) SendMessage(hwnd, WM_MOVE, 0, static_cast<LPARAM>((after.left & 0xFFFF) | ((after.top & 0xFFFF) << 16)));
  if (sized) {
    // WM_SIZE carries the client size, so it is worked out anew from the record and the insets.
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, 0, static_cast<LPARAM>((client.right & 0xFFFF) | ((client.bottom & 0xFFFF) << 16)));
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // The handlers above may have destroyed the window, so it is checked again.
  if ((moved || sized || zChanged) && IsWindow(hwnd)) zorui::ScreenWindowChanged(GetAncestorTopLevel(hwnd));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
