// The quick-quote control's registered window message, made when the module loads.
#pragma once
#include "win/wintypes.h"

// A container feeds the view a symbol (wParam, lParam; answers 1):
// wParam != 0 a typed character; wParam 0 with lParam's high word != 0 a
// NUL-terminated symbol text; else lParam a global atom naming the symbol.
extern const UINT RWM_ZOR_QQEXTERNALSYMBOL;
