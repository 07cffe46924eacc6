// The small number helpers of the forex board: lots, rounding, and cutting a
// formatted price into its handle and pips. Pure functions; any thread.
#pragma once
#include <cstddef>

#include "win/wintypes.h"

// The quantity in lots of the common library's forex lot size; a lot size
// of 0 (none set yet) leaves the quantity in units rather than dividing by 0.
double ForexTrueQtyToLots(LONG quantity);
// floor(value x 10^places + 0.5) / 10^places.
double fround(double value, int places);

// Each cut part holds two characters and their terminator.
constexpr size_t kFXPipsSize = 4;
// Cuts the formatted price `text` (a terminated text in a buffer of
// `size` characters) at its pips: the two big pips before the pip position
// and the two fractional pips after it go to `big` and `fraction`, and the
// text is ended before the big pips (never right after the separator).
// Characters outside the text read as '0'; with no pip places (not known
// yet) the whole price stays the handle and both pips are empty. Nothing
// is read or written outside the buffers.
void GetPips(char* text, size_t size, int pipPlaces, char big[kFXPipsSize], char fraction[kFXPipsSize]);
// The decimal separator GetPips cuts at: the locale's, read at first use.
char FXDecimalSeparator();
