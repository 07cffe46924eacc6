// The cairo context behind a device context, for a platform component that
// draws shapes the GDI-shaped calls lack (the charting control). The
// context is the device context's: the caller saves and restores what it
// changes, and draws text through the device context (which keeps the
// process's text lock). The device context's thread only.
#pragma once
#include "ui/dc.h"

typedef struct _cairo cairo_t;

ZOR_PLATFORM_API cairo_t* ZorDcCairo(CDC* dc);
