// The standard controls: their window classes (registered by the layer in
// every process), styles, messages and notifications, in the Win32 shape.
// A control keeps its own state (text, items, check, selection, range) and
// tells its parent of user changes through WM_COMMAND or WM_NOTIFY; a
// change made by a program (SetWindowText, CB_SETCURSEL, ...) notifies
// nothing, except EN_CHANGE, which Win32 sends for both.
#pragma once
#include "ui/wnd.h"

// Class names (compared without case).
#define WC_STATIC "Static"
#define WC_BUTTON "Button"
#define WC_EDIT "Edit"
#define WC_COMBOBOX "ComboBox"
#define WC_LISTBOX "ListBox"
#define WC_LISTVIEW "SysListView32"
#define WC_HEADER "SysHeader32"
#define PROGRESS_CLASS "msctls_progress32"
#define TOOLTIPS_CLASS "tooltips_class32"
#define WC_DIALOG "#32770"

// Static styles
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_OWNERDRAW = 0x000D;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;
// Static messages and notifications
// STM_SETIMAGE: wParam IMAGE_BITMAP or IMAGE_ICON, lParam a
// const std::shared_ptr<ZorImage>* (null clears), which the static copies.
// STM_GETIMAGE: lParam a std::shared_ptr<ZorImage>* to fill (may be null);
// answers the image's address (0: none).
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;
constexpr WORD STN_CLICKED = 0;

// Button styles
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_NOTIFY = 0x4000;  // BN_SETFOCUS and BN_KILLFOCUS to the parent
// Button messages
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;
constexpr UINT BST_HOT = 0x0200;
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD BN_SETFOCUS = 6;
constexpr WORD BN_KILLFOCUS = 7;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// Edit styles
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;
// Edit messages and notifications
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;

// Combo box styles (the layer's combo boxes are drop-down lists)
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
// Combo box messages and notifications
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr LRESULT CB_ERR = -1;

// Clipboard messages of the edit control.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;

// List box styles
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
// More than one selection: a click selects one item alone, with Control held
// it toggles one, with Shift it selects the run from the anchor; the
// arrows move the caret (LB_GETCURSEL answers it) and select as a click.
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
// List box messages and notifications
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
// The selections of LBS_EXTENDEDSEL / LBS_MULTIPLESEL boxes (LB_ERR for others but LB_GETSEL).
constexpr UINT LB_SETSEL = 0x0185;        // wParam TRUE/FALSE, lParam the item (-1: all)
constexpr UINT LB_GETSEL = 0x0187;        // wParam the item: > 0 when selected
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;   // wParam room, lParam int*: the selected items in order
constexpr UINT LB_SELITEMRANGE = 0x019B;  // wParam TRUE/FALSE, lParam low word first, high word last
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;
constexpr LRESULT LB_ERR = -1;

// Progress bar
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
// wParam TRUE: answers the lower bound, FALSE: the upper; lParam a PBRANGE* to fill (may be null).
constexpr UINT PBM_GETRANGE = WM_USER + 7;
struct PBRANGE {
  int iLow;
  int iHigh;
};

// List view (report style only)
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_EDITLABELS = 0x0200;  // a click on the selected row's label opens its in-place editor
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
// A check box before each row's label: a click on it or Space toggles it,
// told as a change of the row's state image (LVN_ITEMCHANGING, then
// LVN_ITEMCHANGED with LVIS_STATEIMAGEMASK): image 1 unchecked, 2 checked.
constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_SETITEMA = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;  // wParam item; lParam RECT* (left LVIR_BOUNDS): the row, client coordinates
constexpr int LVIR_BOUNDS = 0;
constexpr UINT LVM_GETSTRINGWIDTH = LVM_FIRST + 17;  // lParam: const char*
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;   // wParam item: scrolls it into view
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;      // the first row in view
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;  // the rows that fit wholly in view
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;  // wParam item; LVITEM iSubItem, pszText, cchTextMax; answers the length
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;  // wParam item; LVITEM iSubItem, pszText
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;  // wParam mask (0: all), lParam styles
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETITEMA = LVM_FIRST + 5;          // LVITEM iItem, mask: LVIF_TEXT, LVIF_STATE, LVIF_PARAM
constexpr UINT LVM_FINDITEM = LVM_FIRST + 13;         // wParam start after (-1: the top), lParam LVFINDINFO*
constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;        // wParam item: answers the editor (null: refused)
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;   // the open editor, or null
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;     // wParam item, lParam mask
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;        // wParam passed to the comparison, lParam PFNLVCOMPARE
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;  // lParam the item; answers the previous mark
constexpr UINT LVM_CANCELEDITLABEL = LVM_FIRST + 179;
// Compares two rows' item data (the third argument is LVM_SORTITEMS's wParam): < 0, 0, > 0.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;   // the label equal to psz, case ignored
constexpr UINT LVFI_PARTIAL = 0x0008;  // with LVFI_STRING: beginning with psz
struct LVFINDINFO {
  UINT flags;
  const char* psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
// List view notifications (WM_NOTIFY). A row's state change (its
// selection, by the user or a message) comes as LVN_ITEMCHANGING (a non-zero
// answer keeps the old state) and then LVN_ITEMCHANGED; a drag from a row
// with the left button is LVN_BEGINDRAG. The in-place editor: LVN_BEGINLABELEDIT
// (non-zero: not opened), LVN_ENDLABELEDIT (item.pszText null when
// cancelled; a non-zero answer makes the text the label).
constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_BEGINLABELEDIT = LVN_FIRST - 5;
constexpr UINT LVN_ENDLABELEDIT = LVN_FIRST - 6;
constexpr UINT LVN_BEGINDRAG = LVN_FIRST - 9;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
struct LVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  char* pszText;
  int cchTextMax;
  int iSubItem;
};
struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

// Header control (the list view's header, which owns the columns' headings
// and widths).
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEM = HDM_FIRST + 1;  // wParam index; answers the index
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEM = HDM_FIRST + 3;  // wParam index
constexpr UINT HDM_SETITEM = HDM_FIRST + 4;  // wParam index
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
struct HDITEM {
  UINT mask;
  int cxy;
  char* pszText;
  int cchTextMax;
  int fmt;
};

// Tool tips: a top-level popup window owned by the tools' window. It shows
// a tool's text (as its window text) once the mouse, whose messages the
// owner relays (TTM_RELAYEVENT), has rested over the tool for the delay, and
// hides when the mouse leaves the tool, presses a button, or TTM_POP.
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_BALLOON = 0x40;
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;  // lParam: const MSG*
constexpr UINT TTM_GETTEXT = WM_USER + 11;    // wParam: buffer size; TOOLINFO lpszText: the buffer
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_POP = WM_USER + 28;
// wParam TTDT_*, lParam the time in ms (TTDT_INITIAL: the delay before a
// tip; TTDT_AUTOMATIC sets that too; the others are taken and not used).
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;  // taken; a tip is as wide as its longest line
constexpr WPARAM TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;
constexpr UINT TTF_IDISHWND = 0x0001;
// The delay between the mouse coming to rest over a tool and its tip (timer
// clock), until TTM_SETDELAYTIME sets another.
constexpr UINT ZOR_TOOLTIP_DELAY_MS = 500;
// A tool's text asked for each time its tip shows: the tip sends
// WM_NOTIFY TTN_NEEDTEXT (an NMTTDISPINFO, idFrom the tool's uId) to the
// tool's hwnd; the answer is lpszText, or szText when lpszText is left null
// or pointing at it. An empty answer shows no tip.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<char*>(static_cast<intptr_t>(-1)))
constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(0U - 520U);
constexpr UINT TTN_GETDISPINFO = TTN_NEEDTEXT;
struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;     // the window that holds the tool
  UINT_PTR uId;  // the tool's window with TTF_IDISHWND, else the tool's id
  RECT rect;     // the tool's rectangle in hwnd's client area (without TTF_IDISHWND)
  HINSTANCE hinst;
  char* lpszText;
  LPARAM lParam;
};

// The dialog manager asks a control what input it takes.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_NCHITTEST: the window lets the mouse through to the one below (statics
// without SS_NOTIFY, group boxes).
constexpr LRESULT HTTRANSPARENT = -1;

// The layer's own control message for the window driver: wParam the item
// of a combo box, list box or list view to select as a user does (with the
// notification a user's click gives), lParam TRUE for a double click.
// Answers TRUE when the item exists.
constexpr UINT ZOR_WM_USERSELECT = 0x0390;

// WM_NOTIFY header (list views notify NM_CLICK and NM_DBLCLK)
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
// TTN_NEEDTEXT's notification.
struct NMTTDISPINFO {
  NMHDR hdr;
  char* lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_STATE
  POINT ptAction;
  LPARAM lParam;
};
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};
// A double click on a divider between two headings (or within a few pixels
// of it) reaches the list view's parent as WM_NOTIFY HDN_DIVIDERDBLCLICK from
// the header (hwndFrom the header, wParam its id), iItem the column left of
// the divider; the list changes no width itself.
constexpr UINT HDN_FIRST = static_cast<UINT>(-300);
constexpr UINT HDN_DIVIDERDBLCLICK = HDN_FIRST - 5;
struct NMHEADER {
  NMHDR hdr;
  int iItem;
  int iButton;  // 0: the left button
  HDITEM* pitem;  // null: the notice carries no item
};

// WM_DRAWITEM of owner-drawn buttons and statics
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;

inline WPARAM MakeCommandWParam(int id, WORD code) {
  return static_cast<WPARAM>(static_cast<WORD>(id)) | (static_cast<WPARAM>(code) << 16);
}
