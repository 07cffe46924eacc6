// The up-down (spin) control: two arrows that step a position within a
// range. A click on the upper arrow steps up, on the lower one down; each
// step first asks the parent (WM_NOTIFY UDN_DELTAPOS with NMUPDOWN; a
// nonzero answer refuses it), then moves and tells the parent (WM_VSCROLL,
// SB_THUMBPOSITION in the low word and the position in the high word).
// With UDS_SETBUDDYINT the buddy window shows the position as its text.
// CSpinButtonCtrl is its MFC wrapper; owner thread only.
#pragma once
#include "ui/afxwin.h"
#include "ui/scrollbar.h"

#define UPDOWN_CLASS "msctls_updown32"

constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ARROWKEYS = 0x0020;

constexpr UINT UDM_SETBUDDY = WM_USER + 105;  // wParam: the buddy; answers the previous
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;  // wParam lower, lParam upper
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;  // wParam int* lower, lParam int* upper
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

class ZOR_PLATFORM_API CSpinButtonCtrl : public CWnd {
 public:
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos32(int pos);
  int GetPos32() const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
};
