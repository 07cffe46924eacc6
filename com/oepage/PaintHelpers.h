// Two small helpers of the order-entry page's painters. Any thread (the
// key state is the calling thread's).
#pragma once
#include "ui/dc.h"

// True while the key is down.
bool IsKeyPressed(int virtualKey);
// The Windows DrawState call, its ten arguments passed on.
BOOL DrawState(CDC* dc, void* brush, void* proc, LPARAM data, WPARAM length, int x, int y, int cx, int cy, UINT flags);
