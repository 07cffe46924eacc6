// The tab control: a row of tabs over a page area, one of them selected.
// A user's click on a tab (or Left and Right while it has the focus) first
// asks the parent (WM_NOTIFY TCN_SELCHANGING; a nonzero answer keeps the
// current tab), then selects it and tells the parent (TCN_SELCHANGE).
// TCM_SETCURSEL notifies nothing. CTabCtrl is its MFC wrapper; owner thread
// only.
#pragma once
#include <string>

#include "ui/afxwin.h"

#define WC_TABCONTROL "SysTabControl32"

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;     // wParam index; TCITEM with pszText, cchTextMax
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;  // wParam index; answers the index
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;  // wParam index; lParam RECT*
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;  // wParam FALSE: window rectangle to page area
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

class ZOR_PLATFORM_API CTabCtrl : public CWnd {
 public:
  int InsertItem(int index, const std::string& text);
  int GetItemCount() const;
  std::string GetItemText(int index) const;
  int GetCurSel() const;
  int SetCurSel(int index);
  BOOL DeleteAllItems();
  BOOL GetItemRect(int index, RECT* rect) const;
  // FALSE: the page area inside a window rectangle; TRUE: the reverse.
  void AdjustRect(BOOL larger, RECT* rect) const;
};
