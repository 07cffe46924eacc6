// TranslateColor: an OLE colour as the colour reference a device context
// draws with. The high byte says what the colour is: 0x00 an RGB value,
// 0x80 a system colour (the low byte its index), 0x01 an entry of a
// palette, 0x02 an RGB value matched in a palette. With no palette (the
// only kind here) a palette entry or match stands as its RGB part. Any
// thread.
#pragma once
#include "ui/geometry.h"

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// An unknown high byte or system colour index gives black.
// colour: an OLE_COLOR.
ZOR_PLATFORM_API COLORREF TranslateColor(DWORD colour, HPALETTE palette = nullptr);
