// The toolbar control: a row of buttons left to right, each a command id
// with an image index, a state and a style. A plain button tells its parent
// WM_COMMAND (its id) when clicked; a check button toggles TBSTATE_CHECKED
// first, and a check-group button checks itself and unchecks the others of
// its run of consecutive check-group buttons; a drop-down button tells its
// parent WM_NOTIFY TBN_DROPDOWN (NMTOOLBAR, iItem its id) instead. A
// separator is a gap of its width (iBitmap, or 8 pixels). There is no
// bitmap: each image index is drawn as the short label SetImageLabels gave
// it. CToolBarCtrl and CToolBar are its MFC wrappers; owner thread only.
#pragma once
#include <string>
#include <vector>

#include "ui/afxwin.h"

#define TOOLBARCLASSNAME "ToolbarWindow32"

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;

constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;

constexpr DWORD TBIF_SIZE = 0x40;
constexpr DWORD TBIF_STATE = 0x04;

constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;  // wParam id, lParam flag
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_SETSTATE = WM_USER + 17;  // wParam id, lParam state
constexpr UINT TB_GETSTATE = WM_USER + 18;  // wParam id; -1 for none
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
constexpr UINT TB_GETBUTTON = WM_USER + 23;  // wParam index, lParam TBBUTTON*
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;  // wParam index, lParam RECT*
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;  // lParam MAKELONG(cx, cy)
constexpr UINT TB_SETBUTTONINFO = WM_USER + 64;  // wParam id, lParam TBBUTTONINFO*
constexpr UINT TB_INSERTBUTTON = WM_USER + 67;  // wParam index, lParam TBBUTTON*
constexpr UINT TB_HITTEST = WM_USER + 69;  // lParam POINT*; the index, negative off any button
constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;
constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;
constexpr UINT TBN_DROPDOWN = static_cast<UINT>(-710);

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  DWORD_PTR dwData;
  INT_PTR iString;
};

struct TBBUTTONINFO {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR lParam;
  char* pszText;
  int cchText;
};

struct NMTOOLBAR {
  NMHDR hdr;
  int iItem;
  TBBUTTON tbButton;
  RECT rcButton;
};

class ZOR_PLATFORM_API CToolBarCtrl : public CWnd {
 public:
  BOOL InsertButton(int index, const TBBUTTON* button);
  BOOL DeleteButton(int index);
  int GetButtonCount() const;
  BOOL GetButton(int index, TBBUTTON* button) const;
  BOOL GetItemRect(int index, RECT* rect) const;
  int CommandToIndex(int id) const;
  BOOL SetButtonSize(SIZE size);
  BOOL SetButtonInfo(int id, const TBBUTTONINFO* info);
  int GetState(int id) const;
  BOOL SetState(int id, UINT state);
  BOOL CheckButton(int id, BOOL check = TRUE);
  BOOL PressButton(int id, BOOL press = TRUE);
  BOOL EnableButton(int id, BOOL enable = TRUE);
  int HitTest(POINT* point) const;
  DWORD SetExtendedStyle(DWORD style);
  // The label drawn for each image index (the stand-in of the bitmap).
  void SetImageLabels(const std::vector<std::string>& labels);
};

// The MFC toolbar bar: a toolbar control made as a child of its frame.
class ZOR_PLATFORM_API CToolBar : public CToolBarCtrl {
 public:
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const RECT& borders, UINT id);
  CToolBarCtrl& GetToolBarCtrl() { return *this; }
  // The row's height: the button height and its margin.
  int GetRowHeight() const;
};
