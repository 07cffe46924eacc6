// A symbol dragged between the suite's windows: DoDragDrop runs a drag (the
// in-process drag session of ui/oledata.h) whose data carries the symbol in
// the suite's own format "ZorDragSymbol" and as plain text; GetDragDropSymbol
// reads the symbol of a dragged or dropped data object into a caller's
// buffer. Owner thread of the dragging window.
#pragma once
#include "ui/oledata.h"

// What GetDragDropSymbol takes as a symbol (bits of its flags).
constexpr UINT ZOR_DRAG_SYMBOL_FORMAT = 0x000F;  // the suite's symbol format
constexpr UINT ZOR_DRAG_TEXT_FORMAT = 0x0010;    // plain text that reads as a symbol
constexpr UINT ZOR_DRAG_ANY_FORMAT = 4127;       // both, as the suite's windows ask

struct IUnknown;

// The drag of a symbol; answers the effect the drop took (none when nothing
// took it, or for an empty symbol). An account is not carried.
ZOR_PLATFORM_API DROPEFFECT DoDragDrop(const char* symbol, IUnknown* account);

// Nonzero when the data carries a symbol in a format the flags take: it is
// copied with its terminator into the buffer. A symbol that does not fit
// (bufferSize - 1 characters), an empty one, or text with characters no
// symbol has (blanks, controls, quotes, separators) is none: nothing is
// written beyond the buffer, and without a symbol the buffer is left as it
// is.
ZOR_PLATFORM_API BOOL GetDragDropSymbol(COleDataObject* data, UINT flags, char* buffer, int bufferSize);
