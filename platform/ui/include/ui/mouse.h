// The mouse in the Win32 shape: where the cursor is (GetCursorPos, screen
// coordinates), which buttons are down (GetAsyncKeyState: the physical
// buttons, so with swapped buttons (SwapMouseButton, win/screen.h) the
// logical left one is VK_RBUTTON), and a window's request to hear when the
// cursor leaves it (_TrackMouseEvent with TME_LEAVE: one WM_MOUSELEAVE,
// posted, then the request is spent). The screen's input and the driver's
// mouse actions move the cursor and the buttons. Cursor and buttons are the
// process's (any thread); a leave request belongs to the calling thread,
// the window's owner.
#pragma once
#include "ui/geometry.h"
#include "win/window.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;

constexpr DWORD TME_LEAVE = 0x00000002u;
constexpr DWORD TME_CANCEL = 0x80000000u;

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};

extern "C" {
ZOR_PLATFORM_API BOOL GetCursorPos(POINT* point);
// The high bit (0x8000) while the key or mouse button is down; keys other
// than the buttons answer as GetKeyState does.
ZOR_PLATFORM_API SHORT GetAsyncKeyState(int virtualKey);
// TME_LEAVE asks for the leave message of hwndTrack (TME_CANCEL with it
// withdraws the request); FALSE for a bad record or window. When the cursor
// is outside the window already, the message is posted at once.
ZOR_PLATFORM_API BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track);
ZOR_PLATFORM_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
}
