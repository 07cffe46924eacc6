/*
 * Minute-bar parsing that reads no payload and returns errClientSideParsing.
 */
#include "CZorHistMinBar.h"

LONG CZorHistMinBar::ParseBuffer(KqREMOTE*, const uint8_t*, size_t, bool) { return errClientSideParsing; }
