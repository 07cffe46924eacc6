/*
 * Day-bar parsing that reads no payload and returns errClientSideParsing.
 */
#include "CZorHistDayBar.h"

LONG CZorHistDayBar::ParseBuffer(KqREMOTE*, const uint8_t*, size_t, bool) { return errClientSideParsing; }
