// CZorHistDayBar (coclass ZorHistDayBar): the day bars of one symbol from the
// history server, and then, when asked, the newest day kept up to date from
// live time and sales (live ticks never start a day). Any thread; the
// object lock guards the bars.
#pragma once
#include "CZorHistBarObject.h"

class CZorHistDayBar
    : public CZorHistBarObject<CZorHistDayBar, IZorHistDayBar, Kq_DAYBAR, &CLSID_ZorHistDayBar> {
 public:
  // In the type library only: made by the manager, no registry entries.
  DECLARE_NO_REGISTRY()

  // IZorHistDayBar
  HRESULT SendRequest(BSTR symbol, LONG requestId, LONG period, DATE start, DATE stop, LONG maxRecords,
                      VARIANT_BOOL update) override;
  // Midnight of the bar's day.
  HRESULT get_CloseDate(DATE* date) override;
  HRESULT get_OpenInterest(LONG* interest) override;

 protected:
  int32_t AddTick(const Kq_TICK& tick) override;
};
