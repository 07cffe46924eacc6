// CZorHistTick (coclass ZorHistTick): the ticks of one symbol from the
// history server, and then, when asked, every live time-and-sales tick
// appended as it comes. Any thread; the object lock guards the ticks.
#pragma once
#include "CZorHistObject.h"

class CZorHistTick : public CZorHistObject<CZorHistTick, IZorHistTick, Kq_TICK, &CLSID_ZorHistTick> {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  // IZorHistTick
  HRESULT SendRequest(BSTR symbol, LONG requestId, LONG tickFilter, DATE start, DATE stop, LONG maxRecords,
                      VARIANT_BOOL update) override;
  HRESULT get_LocalDateTime(DATE* time) override;
  HRESULT get_Exchange(BSTR* exchange) override;
  // 0 trade, 1 bid, 2 ask.
  HRESULT get_TickType(LONG* type) override;
  HRESULT get_TickStatus(LONG* status) override;
  // A quote tick's condition counts from 100.
  HRESULT get_TickCondition(LONG* condition) override;
  HRESULT get_Price(double* price) override;
  HRESULT get_Volume(LONG* volume) override;
  HRESULT get_UTCDateTime(DATE* time) override;
  HRESULT get_EpochTime(LONG* seconds) override;

 protected:
  int32_t AddTick(const Kq_TICK& tick) override;
};
