// CZorHistMinBar (coclass ZorHistMinBar): the minute bars (or bars of the
// requested length) of one symbol from the history server, and then, when
// asked, the newest bar kept up to date from live time and sales, a new bar
// started when a tick falls past it. Any thread; the object lock guards the
// bars.
#pragma once
#include "CZorHistBarObject.h"

class CZorHistMinBar
    : public CZorHistBarObject<CZorHistMinBar, IZorHistMinBar, Kq_MINBAR, &CLSID_ZorHistMinBar> {
 public:
  // In the type library only: made by the manager, no registry entries.
  DECLARE_NO_REGISTRY()

  // IZorHistMinBar
  HRESULT SendRequest(BSTR symbol, LONG requestId, LONG period, DATE start, DATE stop, LONG maxRecords,
                      VARIANT_BOOL update) override;
  HRESULT get_LocalDateTime(DATE* time) override;
  HRESULT get_BidAskTickCount(LONG* ticks) override;
  HRESULT get_UTCDateTime(DATE* time) override;
  HRESULT get_EpochTime(LONG* seconds) override;

 protected:
  int32_t AddTick(const Kq_TICK& tick) override;
};
