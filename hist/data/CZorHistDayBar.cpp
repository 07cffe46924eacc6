/*
 * Binds the shared request, cursor and locking code to day bars; each getter picks one field of
 * the bar under the cursor, and Read takes the object lock for it.
 */
#include "CZorHistDayBar.h"

#include "HistLiveUpdate.h"
#include "HistTime.h"

HRESULT CZorHistDayBar::SendRequest(BSTR symbol, LONG requestId, LONG period, DATE start, DATE stop,
                                    LONG maxRecords, VARIANT_BOOL update) {
  return Send(hkDay, symbol, requestId, period, start, stop, maxRecords, update);
}

int32_t CZorHistDayBar::AddTick(const Kq_TICK& tick) { return HistAddTickToDayBars(m_records, tick); }

HRESULT CZorHistDayBar::get_CloseDate(DATE* date) {
  return Read(date, [](const Kq_DAYBAR& b) { return HistDateFromDay(b.year, b.month, b.day); });
}

// Live ticks leave this value as it was, since UpdateBar does not write it.
HRESULT CZorHistDayBar::get_OpenInterest(LONG* interest) {
  return Read(interest, [](const Kq_DAYBAR& b) { return b.openInterest; });
}
