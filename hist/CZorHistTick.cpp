/*
 * Tick parsing that reads no payload and returns errClientSideParsing.
 */
#include "CZorHistTick.h"

LONG CZorHistTick::ParseBuffer(KqREMOTE*, const uint8_t*, size_t, bool) { return errClientSideParsing; }
