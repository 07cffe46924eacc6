// The trackbar (slider) control, horizontal: a thumb moved along a channel
// between a range's ends by the mouse (drag, or a click beside the thumb
// for a page) and the keys (arrows a line, Page Up/Down a page, Home and
// End the ends). Each move a user makes is told to the parent as
// WM_HSCROLL (low word the TB_ code, high word the position while dragging,
// lParam the control), ended by TB_ENDTRACK. The control paints into a
// context handed in WM_PAINT's wParam when there is one. CSliderCtrl is its
// MFC wrapper; owner thread only.
#pragma once
#include "ui/afxwin.h"
#include "ui/scrollbar.h"

#define TRACKBAR_CLASS "msctls_trackbar32"

constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_NOTICKS = 0x0010;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;         // wParam TRUE: repaint; lParam the position
constexpr UINT TBM_SETRANGE = WM_USER + 6;       // lParam: low word minimum, high word maximum
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;    // lParam: RECT*, client coordinates
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;  // lParam: RECT*

constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

class ZOR_PLATFORM_API CSliderCtrl : public CWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int pos);
  int GetPos() const;
  int SetPageSize(int size);
  int SetLineSize(int size);
  void GetThumbRect(RECT* rect) const;
  void GetChannelRect(RECT* rect) const;
};
