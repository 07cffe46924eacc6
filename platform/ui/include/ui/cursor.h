// The mouse cursor in the Win32 shape: LoadCursor hands out the system's
// cursors and a module's own cursor resources by id, SetCursor makes one the
// cursor of the program's windows until another is set. A cursor handle is
// its id (system cursors above 32000), never freed. GetCursor and
// ZorCursorId say which is set. On an X screen the set cursor is shown on
// the X window under the pointer: a system cursor as the X cursor of its
// shape, a module's cursor as its monochrome image with its hot spot (a
// resource of type RT_CURSOR: the hot spot as two 16-bit words, x then y,
// then the AND and the XOR mask of a square image, rows top down, the
// leftmost pixel in a byte's high bit). The default window procedure sets a
// window class's cursor on WM_SETCURSOR. Any thread; the current cursor is
// the process's.
#pragma once
#include "win/resource.h"
#include "win/window.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

extern "C" {
// A system cursor or a module's cursor resource by its id (null instance:
// the program's own resources). Ids of the two kinds do not overlap; a
// module's id is answered even before its image is registered, and its
// image is looked up in that module when it is shown.
ZOR_PLATFORM_API HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Answers the cursor set before. Null hides the pointer on a screen.
ZOR_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
ZOR_PLATFORM_API HCURSOR GetCursor();
}
// The id a cursor handle stands for (0 for none).
ZOR_PLATFORM_API int ZorCursorId(HCURSOR cursor);
