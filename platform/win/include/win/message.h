// Per-thread message queues in the Win32 shape. A thread gets its queue on
// its first message call (PeekMessage, GetMessage, MsgWaitForMultipleObjects,
// CreateWindowEx); posting to a thread without one fails. A message sent to a
// window of another thread runs on that thread while it pumps (GetMessage,
// PeekMessage, or its own SendMessage wait) and the sender waits; a sender
// handles messages sent to its own thread meanwhile. Any thread may post or
// send; only the owner thread reads its queue.
#pragma once
#include "win/sync.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Wake masks of MsgWaitForMultipleObjects. Only posted and sent messages
// arrive on this platform; the other bits are accepted.
constexpr DWORD QS_KEY = 0x0001;
constexpr DWORD QS_MOUSEMOVE = 0x0002;
constexpr DWORD QS_MOUSEBUTTON = 0x0004;
constexpr DWORD QS_POSTMESSAGE = 0x0008;
constexpr DWORD QS_TIMER = 0x0010;
constexpr DWORD QS_PAINT = 0x0020;
constexpr DWORD QS_SENDMESSAGE = 0x0040;
constexpr DWORD QS_HOTKEY = 0x0080;
constexpr DWORD QS_ALLPOSTMESSAGE = 0x0100;
constexpr DWORD QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr DWORD QS_INPUT = QS_MOUSE | QS_KEY;
constexpr DWORD QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
constexpr DWORD QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;

constexpr DWORD MWMO_WAITALL = 0x0001;
constexpr DWORD MWMO_ALERTABLE = 0x0002;
constexpr DWORD MWMO_INPUTAVAILABLE = 0x0004;

// SendMessageTimeout
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
constexpr UINT SMTO_NOTIMEOUTIFNOTHUNG = 0x0008;

// A queue holds at most this many posted messages; a post beyond it fails
// with ERROR_NOT_ENOUGH_QUOTA.
constexpr DWORD ZOR_POSTED_MESSAGE_LIMIT = 10000;

extern "C" {
// hwnd null posts to the calling thread's queue.
ZOR_PLATFORM_API BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
ZOR_PLATFORM_API BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Sets the calling thread's quit flag: GetMessage answers WM_QUIT once the
// posted messages are read.
ZOR_PLATFORM_API void PostQuitMessage(int exitCode);

// 0 for a window that is gone, or whose thread ended before handling it.
ZOR_PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// 0 with ERROR_TIMEOUT when the receiver did not answer in time (its answer,
// when it comes, is dropped), or with ERROR_INVALID_WINDOW_HANDLE.
ZOR_PLATFORM_API LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                            UINT timeoutMs, DWORD_PTR* result);

// Filters: hwnd null = any message of the thread, (HWND)-1 = thread messages
// only; min = max = 0 = every message id. Both handle pending sent messages
// first. GetMessage answers 0 for WM_QUIT and -1 for a bad window filter.
ZOR_PLATFORM_API BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
ZOR_PLATFORM_API BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
ZOR_PLATFORM_API LRESULT DispatchMessage(const MSG* msg);
// No keyboard input arrives on this platform: nothing to translate.
ZOR_PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// Waits until the queue holds a message.
ZOR_PLATFORM_API BOOL WaitMessage();

// WAIT_OBJECT_0 + count when the queue holds a message of the wake mask
// (posted: QS_POSTMESSAGE/QS_ALLPOSTMESSAGE; sent: QS_SENDMESSAGE) - present
// messages count, not only new ones. Sent messages are handled by the
// PeekMessage or GetMessage that follows.
ZOR_PLATFORM_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                                 DWORD milliseconds, DWORD wakeMask);
ZOR_PLATFORM_API DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                                   DWORD wakeMask, DWORD flags);

// Process-wide ids from 0xC000, equal for equal names (case ignored); 0 with
// ERROR_INVALID_PARAMETER for an empty name.
ZOR_PLATFORM_API UINT RegisterWindowMessage(const char* name);
}
