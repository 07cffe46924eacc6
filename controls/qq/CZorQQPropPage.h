// CZorQQPropPage: the quick-quote control's property page, as registered
// ("Ravelin.ZorQQPropPage.1", "ZorQQ Property Page"). The platform's
// property frames have no stand-in here, so the page is named by the
// control (GetPages) and registered, but not served.
#pragma once
#include "win/wintypes.h"

struct CZorQQPropPage {
  static HRESULT UpdateRegistry(BOOL bRegister);
};
