// The Win32 window services beyond the message queue: text, geometry,
// visibility, enabling, focus, z-order and children, window timers, painting
// requests, and the standard messages and styles. A window keeps its
// rectangle in its parent's client coordinates (a top-level window: in
// screen coordinates); top-level windows have no frame of their own beyond
// what their style draws, so the client area is the window less its borders
// and caption. Calls that change a window run on its owner thread (from
// another thread they are sent there, as Win32 sends them); the getters may
// be called from any thread.
#pragma once
#include <string>

#include "ui/geometry.h"
#include "win/window.h"

// Window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000u;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000u;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_DLGFRAME = 0x00400000u;
constexpr DWORD WS_VSCROLL = 0x00200000u;
constexpr DWORD WS_HSCROLL = 0x00100000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_GROUP = 0x00020000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;
// Extended styles
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001u;
constexpr DWORD WS_EX_TOPMOST = 0x00000008u;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080u;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200u;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000u;
// A child that holds controls of its dialog (a property page): the dialog
// manager's Tab, groups and underlined letters reach inside it while it shows.
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000u;

// Messages
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed with Alt held
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;     // the character of a key pressed with Alt held
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_CONTEXTMENU = 0x007B;  // wParam: the window clicked; lParam: screen point
constexpr UINT WM_MOUSEWHEEL = 0x020A;  // wParam: high word the distance (WHEEL_DELTA a notch, + away from the user); lParam: screen point
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_PRINTCLIENT = 0x0318;
constexpr UINT WM_THEMECHANGED = 0x031A;

// WM_NCHITTEST answers
constexpr LRESULT HTERROR = -2;  // over a window that takes no input
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
// WM_SYSCOMMAND
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_CLOSE = 0xF060;

// Virtual keys
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;  // Alt
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;  // Page Up
constexpr UINT VK_NEXT = 0x22;   // Page Down
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;

constexpr int WHEEL_DELTA = 120;

// Mouse key state of the mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;

// ShowWindow
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_SHOWNOACTIVATE = 4;

// SetWindowPos
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<intptr_t>(0)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-2)))
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// GetWindow
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// RedrawWindow
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;

// GetSysColor
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;

struct PAINTSTRUCT;
struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;

extern "C" {
// Text (UTF-8). WM_SETTEXT / WM_GETTEXT reach the window procedure, so a
// control may keep its text its own way.
ZOR_PLATFORM_API BOOL SetWindowText(HWND hwnd, const char* text);
ZOR_PLATFORM_API int GetWindowText(HWND hwnd, char* buffer, int size);
ZOR_PLATFORM_API int GetWindowTextLength(HWND hwnd);

// Children and relatives. Children are kept in window (z) order: creation
// order unless SetWindowPos moves one.
ZOR_PLATFORM_API HWND GetDlgItem(HWND parent, int id);
ZOR_PLATFORM_API int GetDlgCtrlID(HWND hwnd);
ZOR_PLATFORM_API HWND GetWindow(HWND hwnd, UINT relation);
ZOR_PLATFORM_API BOOL IsChild(HWND parent, HWND hwnd);
ZOR_PLATFORM_API HWND GetDesktopWindow();
ZOR_PLATFORM_API HWND GetAncestorTopLevel(HWND hwnd);
// A top-level window of the process by class and/or title (null matches any).
ZOR_PLATFORM_API HWND FindWindow(const char* className, const char* title);

// Visibility and enabling. IsWindowVisible: the window and all its parents
// have WS_VISIBLE.
ZOR_PLATFORM_API BOOL ShowWindow(HWND hwnd, int command);
ZOR_PLATFORM_API BOOL IsWindowVisible(HWND hwnd);
ZOR_PLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);
ZOR_PLATFORM_API BOOL IsWindowEnabled(HWND hwnd);

// Geometry (pixels). GetWindowRect: screen coordinates; GetClientRect: 0,0
// to the client size.
ZOR_PLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
ZOR_PLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
ZOR_PLATFORM_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
ZOR_PLATFORM_API BOOL GetClientRect(HWND hwnd, RECT* rect);
ZOR_PLATFORM_API BOOL ScreenToClient(HWND hwnd, POINT* point);
ZOR_PLATFORM_API BOOL ClientToScreen(HWND hwnd, POINT* point);
ZOR_PLATFORM_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The window rectangle that gives a client rectangle to a window of that
// style: caption 18 pixels (top-level windows with WS_CAPTION), frame 4
// (WS_THICKFRAME), 3 (WS_DLGFRAME, WS_EX_DLGMODALFRAME) or 1 (WS_BORDER),
// plus 2 for WS_EX_CLIENTEDGE and 1 for WS_EX_STATICEDGE.
ZOR_PLATFORM_API BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// The visible child under a point of the parent's client area (the parent
// itself when none is there; null outside the client area).
ZOR_PLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT point);

// Focus and activation (per thread, as Win32 keeps them).
ZOR_PLATFORM_API HWND SetFocus(HWND hwnd);
ZOR_PLATFORM_API HWND GetFocus();
ZOR_PLATFORM_API HWND SetActiveWindow(HWND hwnd);
ZOR_PLATFORM_API HWND GetActiveWindow();
ZOR_PLATFORM_API BOOL SetForegroundWindow(HWND hwnd);
ZOR_PLATFORM_API BOOL BringWindowToTop(HWND hwnd);
ZOR_PLATFORM_API HWND SetCapture(HWND hwnd);
ZOR_PLATFORM_API BOOL ReleaseCapture();
ZOR_PLATFORM_API HWND GetCapture();

// The state of a key as of the input message the calling thread is
// handling (the screen's input and the driver's keys set it): the high bit
// (0x8000) when it is held down. Shift, Control and Alt are followed, and
// any other key from its key down to its key up.
ZOR_PLATFORM_API SHORT GetKeyState(int virtualKey);

// Window timers: SetTimer and KillTimer (win/window.h).

// Painting. Invalidation asks the screen (when the window is on one) to
// repaint; headless it only marks the window. BeginPaint hands the device
// context of the paint in progress (see ui/dc.h).
ZOR_PLATFORM_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
ZOR_PLATFORM_API BOOL UpdateWindow(HWND hwnd);
ZOR_PLATFORM_API BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
ZOR_PLATFORM_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
ZOR_PLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
ZOR_PLATFORM_API HDC GetDC(HWND hwnd);
ZOR_PLATFORM_API HDC GetWindowDC(HWND hwnd);
ZOR_PLATFORM_API int ReleaseDC(HWND hwnd, HDC dc);

// The system colours (a fixed classic scheme; ZorSetSysColor changes one
// and sends WM_SYSCOLORCHANGE to the thread's top-level windows).
ZOR_PLATFORM_API COLORREF GetSysColor(int index);
ZOR_PLATFORM_API void ZorSetSysColor(int index, COLORREF colour);

ZOR_PLATFORM_API BOOL MessageBeep(UINT type);
}

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

// std::string forms.
ZOR_PLATFORM_API std::string ZorGetWindowText(HWND hwnd);
ZOR_PLATFORM_API std::string ZorGetClassName(HWND hwnd);
