// Thread hooks on the user's input, in the Win32 shape of WH_KEYBOARD and
// WH_MOUSE hooks of one thread: before a key or mouse message of the screen
// or the window driver reaches its window, the hooks of the window's thread
// are called with it (the newest hook first). A hook cannot swallow the
// input: the message is delivered whatever it answers. Owner thread only: a
// hook is set for, called on and removed from the calling thread.
#pragma once
#include "win/window.h"

constexpr int WH_KEYBOARD = 2;
constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;

// WH_MOUSE: wParam is the mouse message, lParam this record.
struct MOUSEHOOKSTRUCT {
  POINT pt;  // screen coordinates
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};

// WH_KEYBOARD: wParam is the virtual key; lParam the key's data: the scan
// code in bits 16-23, bit 24 set for an extended key (arrows, Home, Insert,
// Delete, Page Up ...), bit 31 when the key goes up.
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

extern "C" {
// threadId must be the calling thread's (0 counts as it); null otherwise,
// and for a kind other than WH_KEYBOARD and WH_MOUSE.
ZOR_PLATFORM_API HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
ZOR_PLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
// Here the layer itself calls every hook in turn, so this answers 0.
ZOR_PLATFORM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
}
