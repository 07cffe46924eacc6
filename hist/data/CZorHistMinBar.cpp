/*
 * Binds the shared request, cursor and locking code to minute bars, whose three time getters all
 * derive from the one stored epoch time.
 */
#include "CZorHistMinBar.h"

#include "HistLiveUpdate.h"
#include "HistTime.h"

HRESULT CZorHistMinBar::SendRequest(BSTR symbol, LONG requestId, LONG period, DATE start, DATE stop,
                                    LONG maxRecords, VARIANT_BOOL update) {
  return Send(hkMinute, symbol, requestId, period, start, stop, maxRecords, update);
}

// The period serves as the bar length in seconds: with 300, a tick 299 seconds after the newest
// bar's start updates it and one at 300 starts a new bar.
int32_t CZorHistMinBar::AddTick(const Kq_TICK& tick) { return HistAddTickToMinuteBars(m_records, tick, Period()); }

HRESULT CZorHistMinBar::get_LocalDateTime(DATE* time) {
  return Read(time, [](const Kq_MINBAR& b) { return HistLocalDateFromEpoch(b.time); });
}

HRESULT CZorHistMinBar::get_BidAskTickCount(LONG* ticks) {
  return Read(ticks, [](const Kq_MINBAR& b) { return b.bidAskTicks; });
}

HRESULT CZorHistMinBar::get_UTCDateTime(DATE* time) {
  return Read(time, [](const Kq_MINBAR& b) { return HistUtcDateFromEpoch(b.time); });
}

HRESULT CZorHistMinBar::get_EpochTime(LONG* seconds) {
  return Read(seconds, [](const Kq_MINBAR& b) { return b.time; });
}
