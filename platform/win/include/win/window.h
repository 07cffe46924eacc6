// Windows in the Win32 shape: headless objects owned by the thread that
// created them, with a class, a window procedure, styles, a parent and
// user data. Messages reach a window on its owner thread only (PostMessage,
// SendMessage in win/message.h); DestroyWindow and the modal loop belong to
// the owner thread too. A thread's windows go when it ends.
#pragma once
#include "win/message.h"

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;  // bytes of per-window storage for Get/SetWindowLongPtr(index >= 0)
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

// Parent of a message-only window: never shown, receives only what is posted
// or sent to it.
#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<intptr_t>(-3)))

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

constexpr DWORD WS_CHILD = 0x40000000u;

extern "C" {
// Class names are process-wide and compared without case; a second
// registration of a name fails with ERROR_CLASS_ALREADY_EXISTS.
ZOR_PLATFORM_API ATOM RegisterClass(const WNDCLASS* wc);
ZOR_PLATFORM_API BOOL UnregisterClass(const char* className, HINSTANCE instance);
ZOR_PLATFORM_API BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wc);

// Sends WM_NCCREATE (FALSE refuses) and WM_CREATE (-1 refuses) with a
// CREATESTRUCT in lParam before it returns. parent: HWND_MESSAGE, null, or a
// window of the calling thread.
ZOR_PLATFORM_API HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                                     int x, int y, int width, int height, HWND parent, HMENU menu,
                                     HINSTANCE instance, void* param);
// Owner thread only: sends WM_DESTROY, destroys the children, sends
// WM_NCDESTROY; the handle is invalid afterwards.
ZOR_PLATFORM_API BOOL DestroyWindow(HWND hwnd);
ZOR_PLATFORM_API BOOL IsWindow(HWND hwnd);
ZOR_PLATFORM_API HWND GetParent(HWND hwnd);
ZOR_PLATFORM_API DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
ZOR_PLATFORM_API int GetClassName(HWND hwnd, char* buffer, int size);

ZOR_PLATFORM_API LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// Answers the previous value (0 with the last error set on failure).
ZOR_PLATFORM_API LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// Window properties: values kept under a name with the window (names
// compared as given), gone with it. RemoveProp answers the value it took
// away (null when the window had none of that name).
ZOR_PLATFORM_API BOOL SetProp(HWND hwnd, const char* name, HANDLE value);
ZOR_PLATFORM_API HANDLE GetProp(HWND hwnd, const char* name);
ZOR_PLATFORM_API HANDLE RemoveProp(HWND hwnd, const char* name);

ZOR_PLATFORM_API LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
ZOR_PLATFORM_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What becomes of a message posted to the window that is never read: it is
// dropped when the window is destroyed or its thread ends, and the hook,
// when set, is called for it then (so that what the message carries can be
// let go), on the thread that drops it and without any lock held. One hook
// per window; null removes it. Any thread.
using ZORPOSTDISCARDPROC = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
ZOR_PLATFORM_API BOOL ZorSetPostDiscardHook(HWND hwnd, ZORPOSTDISCARDPROC proc);

// The nested message loop of a modal window (a dialog): pumps the calling
// thread's messages until EndModalLoop(hwnd) or the window is destroyed, and
// answers the result (-1 when destroyed first). A WM_QUIT ends the loop with
// -1 and is posted again for the outer loop. Owner thread only; EndModalLoop
// may come from any thread.
ZOR_PLATFORM_API INT_PTR RunModalLoop(HWND hwnd);
ZOR_PLATFORM_API BOOL EndModalLoop(HWND hwnd, INT_PTR result);

// Window timers, on the timer clock (win/timer_clock.h): each period the
// timer falls due and the window's thread reads a WM_TIMER (wParam = id,
// lParam = proc) once nothing else is queued; a due timer gives one WM_TIMER
// however many periods passed. A second SetTimer of the same id restarts
// it. hwnd null: a thread timer of the calling thread with a new id.
// Answers the id (0 on failure). A window's timers go with it.
ZOR_PLATFORM_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
ZOR_PLATFORM_API BOOL KillTimer(HWND hwnd, UINT_PTR id);
}
