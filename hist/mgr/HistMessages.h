// The two registered window messages that bring a history data object's
// results to the window of the thread that asked for them. wParam: the
// event (enumHistEventType) or the error (enumHistErrorType); lParam: the
// data object (CZorHistBase*), with the one reference the message carries.
// Registered by name when the module loads; the same ids in every unit.
#pragma once
#include "win/wintypes.h"

extern const UINT RWM_ZOR_DATAEVENT;
extern const UINT RWM_ZOR_ERROREVENT;
