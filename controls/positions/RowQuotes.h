// The quote server that the position rows of the calling thread subscribe
// with: the one of the thread's shared session objects. Null while none.
#pragma once
#include "idl/zorquotes.h"

IZorQuotes* GetRowQuotes();
// Sets the calling thread's quote server (not owned; its owner clears it
// before releasing it).
void SetRowQuotes(IZorQuotes* quotes);
