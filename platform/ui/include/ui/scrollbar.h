// Scroll bars: the scroll-bar control (window class "ScrollBar", SBS_HORZ or
// SBS_VERT) and the bars of a window with WS_HSCROLL / WS_VSCROLL, drawn
// beside its client area, which they make smaller. Either keeps a range, a
// page and a position (SCROLLINFO); a user moves it with the mouse (an
// arrow: a line, the track beside the thumb: a page, the thumb dragged:
// SB_THUMBTRACK while it moves, SB_THUMBPOSITION where it is let go), and a
// focused control with the keys (arrows a line, Page Up/Down a page, Home
// and End the ends). Each move is told to the owner (the control's parent,
// or the window itself) as WM_HSCROLL / WM_VSCROLL: low word the SB_ code,
// high word the position while the thumb is dragged, lParam the control
// (0 for a window's bar), ended by SB_ENDSCROLL. The bar never moves itself
// for a line or a page: the owner sets the new position, as Win32 asks.
// A window's bar shows while its range holds more than a page (SIF_DISABLENOSCROLL:
// it stays, without a thumb); showing or hiding one resizes the client area
// (WM_SIZE). List boxes, combo boxes and list views draw their own bar in
// their client area. Calls run on the window's owner thread; the getters
// may be called from any thread.
#pragma once
#include "ui/afxwin.h"

#define WC_SCROLLBAR "ScrollBar"

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;

// Scroll codes (the low word of WM_HSCROLL / WM_VSCROLL).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

// Which bar: a window's horizontal or vertical one, the control itself, both.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// The control's styles.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// SCROLLINFO's mask.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// WM_NCHITTEST answers on a window's bars.
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;

// The control's messages (SetScrollInfo and the rest send them for SB_CTL).
constexpr UINT SBM_SETPOS = 0x00E0;    // wParam the position, lParam redraw; answers the previous
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;  // wParam minimum, lParam maximum
constexpr UINT SBM_GETRANGE = 0x00E3;  // wParam int* minimum, lParam int* maximum
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;  // wParam redraw, lParam SCROLLINFO*; answers the position
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;  // lParam SCROLLINFO*

// ScrollWindowEx's flags.
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;

// The width of a vertical bar and the height of a horizontal one.
constexpr int ZOR_SCROLLBAR_SIZE = 16;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);  // 28, as Win32 lays it out
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;  // while the thumb is dragged: where it is
};
using LPSCROLLINFO = SCROLLINFO*;

extern "C" {
// `bar`: SB_HORZ or SB_VERT of a window, SB_CTL of a scroll-bar control.
// The page is cut to the range and the position to [nMin, nMax - nPage + 1].
// Answers the position.
ZOR_PLATFORM_API int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
// FALSE when the window has no such bar (nor had its range set).
ZOR_PLATFORM_API BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
// Answers the position before.
ZOR_PLATFORM_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
ZOR_PLATFORM_API int GetScrollPos(HWND hwnd, int bar);
ZOR_PLATFORM_API BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
ZOR_PLATFORM_API BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
// A window's bars (SB_HORZ, SB_VERT, SB_BOTH) shown or hidden whatever their
// range; SB_CTL shows or hides the control.
ZOR_PLATFORM_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Moves what the client area shows by dx, dy: the whole area (rect null)
// moves the children with it; the window repaints.
ZOR_PLATFORM_API BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);
// The same; SW_SCROLLCHILDREN moves the children, SW_INVALIDATE repaints.
// No region is kept (update may be null); `updateRect` gets the client area.
ZOR_PLATFORM_API int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, void* update,
                                    RECT* updateRect, UINT flags);
}

// The MFC wrapper of the scroll-bar control; owner thread only.
class ZOR_PLATFORM_API CScrollBar : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  int GetScrollPos() const;
  void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
  void GetScrollRange(int* minimum, int* maximum) const;
  void ShowScrollBar(BOOL show = TRUE);
  // The greatest position a user can reach (nMax - nPage + 1).
  int GetScrollLimit();
};
