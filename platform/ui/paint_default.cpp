// The default painting of windows: the frame, edges and caption bar their
// styles ask for, and the class background (a dialog's is the button face).
#include <strings.h>

#include "window_layer.h"
#include "screen_x11.h"
#include "ui/controls.h"

namespace zorui {
namespace {

// In pixels, including the one-pixel line under the bar. NonClientInsets reserves this height and
// PaintNonClient fills it, so both must use the same value.
constexpr LONG kCaptionHeight = 18;

bool IsTopLevel(DWORD style) { return (style & WS_CHILD) == 0; }
// Only top-level windows have a caption bar.
bool HasCaption(DWORD style) { return IsTopLevel(style) && (style & WS_CAPTION) == WS_CAPTION; }
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a child window with those bits has no
// caption bar but still gets the dialog frame.
bool HasDialogFrame(DWORD style, DWORD exStyle) {
  return HasCaption(style) || (style & (WS_DLGFRAME | WS_THICKFRAME)) || (exStyle & WS_EX_DLGMODALFRAME);
}

// The class background as a colour; false for none.
bool Background(HWND hwnd, COLORREF* colour) {
  const std::string cls = ZorGetClassName(hwnd);
  if (strcasecmp(cls.c_str(), WC_DIALOG) == 0) {
    *colour = GetSysColor(COLOR_BTNFACE);
    return true;
  }
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, cls.c_str(), &wc) || wc.hbrBackground == nullptr) return false;
  // A class brush is a system colour index plus one, as Win32 classes give it.
  const auto index = reinterpret_cast<uintptr_t>(wc.hbrBackground);
  // COLOR_WINDOW is 5, so a class registers 6 and gets colour 5 back. A value past the last system
  // colour, such as a real brush handle, counts as no background.
  if (index < 1 || index > COLOR_GRADIENTINACTIVECAPTION + 1) return false;
  *colour = GetSysColor(static_cast<int>(index - 1));
  return true;
}

// Paints from the outside in, shrinking r by the thickness of each layer. Those thicknesses must
// add up to what NonClientInsets returns, or the frame and the client area would overlap or leave
// a gap.
void PaintNonClient(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
  const RECT in = NonClientInsets(style, exStyle, IsTopLevel(style));
  const RECT bars = ScrollBarInsets(hwnd);
  if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0 && bars.right == 0 && bars.bottom == 0) return;
  const HDC hdc = GetWindowDC(hwnd);
  CDC* dc = CDC::FromHandle(hdc);
  if (dc == nullptr) return;
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  // A window context has its origin at the window's own corner, so the screen rectangle is reduced
  // to its size.
  CRect r(0, 0, wr.right - wr.left, wr.bottom - wr.top);
  if (HasDialogFrame(style, exStyle)) {
    dc->Draw3dRect(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    r.DeflateRect(1, 1);
    dc->Draw3dRect(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    r.DeflateRect(1, 1);
    // Two bevel lines are already drawn; two more rings make the 4 pixels of a sizing frame, one
    // makes the 3 of a fixed one.
    for (int i = (style & WS_THICKFRAME) ? 2 : 1; i > 0; --i) {
      dc->FrameRect(r, GetSysColor(COLOR_BTNFACE));
      r.DeflateRect(1, 1);
    }
  } else if (style & WS_BORDER) {
    dc->FrameRect(r, GetSysColor(COLOR_WINDOWFRAME));
    r.DeflateRect(1, 1);
  }
  if (HasCaption(style)) {
    const bool tool = exStyle & WS_EX_TOOLWINDOW;
    const LONG height = kCaptionHeight;
    // Inside a 3-pixel frame the bar covers rows 3 to 19, the face-coloured line is row 20, and
    // r.top moves on to 21, the top inset of such a window.
    const CRect bar(r.left, r.top, r.right, r.top + height - 1);
    // With no active window at all, the caption is drawn as active.
    const HWND active = GetActiveWindow();
    const UINT flags = DC_TEXT | DC_GRADIENT | (tool ? DC_SMALLCAP : 0) |
                       ((active == hwnd || active == nullptr) ? DC_ACTIVE : 0);
    dc->DrawCaption(bar, ZorGetWindowText(hwnd), flags);
    dc->FillSolidRect(CRect(r.left, bar.bottom, r.right, bar.bottom + 1), GetSysColor(COLOR_BTNFACE));
    if (style & WS_SYSMENU) {
      CRect glyph(bar.right - height + 1, bar.top + 2, bar.right - 2, bar.bottom - 2);
      dc->DrawFrameControl(&glyph, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    }
    r.top += height;
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    dc->Draw3dRect(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    r.DeflateRect(1, 1);
    dc->Draw3dRect(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    r.DeflateRect(1, 1);
  }
  if (exStyle & WS_EX_STATICEDGE) dc->Draw3dRect(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  PaintWindowBars(hwnd, dc);
  // The context ends here, so everything drawn through dc, the scroll bars included, has to come
  // before.
  ReleaseDC(hwnd, hdc);
}

}  // namespace

// A top-level window with WS_CAPTION gets 3 on each side and 3 + 18 = 21 on top; WS_EX_CLIENTEDGE
// makes that 5 and 23. Scroll bars are not counted.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool topLevel) {
  // Setting WS_CHILD keeps HasCaption from adding a bar to a window the caller says is not
  // top-level.
  if (!topLevel) style |= WS_CHILD;
  LONG edge = 0;
  if (HasDialogFrame(style, exStyle))
    edge = (style & WS_THICKFRAME) ? 4 : 3;
  else if (style & WS_BORDER)
    edge = 1;
  if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  const LONG caption = HasCaption(style) ? kCaptionHeight : 0;
  return RECT{edge, edge + caption, edge, edge};
}

// When it returns false, *result has not been written.
bool DefPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_PAINT: {
      // Nothing is drawn between the two calls, but BeginPaint sends WM_ERASEBKGND if the target
      // has an erase pending, which is how the background gets filled.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      *result = 0;
      return true;
    }
    case WM_ERASEBKGND: {
      COLORREF colour;
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      *result = 0;
      // The message counts as handled even when nothing was filled; the 0 in *result makes
      // BeginPaint report fErase as TRUE.
      if (dc == nullptr || !Background(hwnd, &colour)) return true;
      RECT r{};
      GetClientRect(hwnd, &r);
      dc->FillSolidRect(r, colour);
      *result = 1;
      return true;
    }
    case WM_NCPAINT:
      PaintNonClient(hwnd);
      *result = 0;
      return true;
    default:
      // These message numbers come from function calls, so they cannot be case labels.
      if (message == ScreenInputMessage()) {
        ScreenInput(hwnd, wParam, lParam);
        *result = 0;
        return true;
      }
      if (message == ScreenRepaintMessage()) {
        ScreenRepaint(hwnd);
        *result = 0;
        return true;
      }
      return false;
  }
}

}  // namespace zorui
