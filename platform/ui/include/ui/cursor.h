// The mouse cursor in the Win32 shape: LoadCursor hands out the system's
// cursors and a module's own cursor resources by id, SetCursor makes one the
// cursor of the calling thread's windows until another is set. A cursor
// handle is its id (system cursors above 32000), never freed. Headless the
// cursor is only recorded (GetCursor, ZorCursorId say which is set); the X
// screen keeps its own pointer shape. Any thread; the current cursor is the
// process's.
#pragma once
#include "win/resource.h"
#include "win/window.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_NO MAKEINTRESOURCE(32648)

extern "C" {
// A system cursor or a module's cursor resource by its id; the instance is
// not looked at, as the two kinds of ids do not overlap.
ZOR_PLATFORM_API HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Answers the cursor set before.
ZOR_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
ZOR_PLATFORM_API HCURSOR GetCursor();
}
// The id a cursor handle stands for (0 for none).
ZOR_PLATFORM_API int ZorCursorId(HCURSOR cursor);
