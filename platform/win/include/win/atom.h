// Global atoms: names kept in a table and passed as 16-bit numbers (a
// container hands a control a symbol this way). Counted: each add of a name
// takes a reference, each delete gives one back. The table is the process's
// (the system's spans the desktop; nothing outside the process reads ours).
// Any thread.
#pragma once
#include "win/wintypes.h"

extern "C" {
// The atom of the name (0xC000 and up; 0 for an empty name or a full table).
ZOR_PLATFORM_API ATOM GlobalAddAtom(const char* name);
ZOR_PLATFORM_API ATOM GlobalFindAtom(const char* name);
// Copies the name, cut to size - 1 characters and terminated; answers the
// characters copied (0 for an unknown atom or no room).
ZOR_PLATFORM_API UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);
// One reference less; answers 0 when done (the atom goes with its last).
ZOR_PLATFORM_API ATOM GlobalDeleteAtom(ATOM atom);
}
