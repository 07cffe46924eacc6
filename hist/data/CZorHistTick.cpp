/*
 * Requests ticks, appends live ones and turns the record under the cursor into the client's
 * numbers. Type, status, condition and exchange are stored as flags or codes, so their getters
 * decode; the others copy a field or convert the epoch time. All getters go through Read, so each
 * decoding runs under the object lock.
 */
#include "CZorHistTick.h"

#include "HistExchanges.h"
#include "HistLiveUpdate.h"
#include "HistTime.h"

HRESULT CZorHistTick::SendRequest(BSTR symbol, LONG requestId, LONG tickFilter, DATE start, DATE stop,
                                  LONG maxRecords, VARIANT_BOOL update) {
  // The filter travels in Send's period argument, as ticks have no bar length.
  return Send(hkTick, symbol, requestId, tickFilter, start, stop, maxRecords, update);
}

int32_t CZorHistTick::AddTick(const Kq_TICK& tick) { return HistAddTick(m_records, tick); }

HRESULT CZorHistTick::get_LocalDateTime(DATE* time) {
  return Read(time, [](const Kq_TICK& t) { return HistLocalDateFromEpoch(t.time); });
}

HRESULT CZorHistTick::get_Exchange(BSTR* exchange) {
  // The text is made on each call, and by the COM rule for out parameters the caller frees it.
  return Read(exchange, [](const Kq_TICK& t) { return ZorBstrFromUtf8(HistExchangeShortName(t.exchange)); });
}

HRESULT CZorHistTick::get_TickType(LONG* type) {
  return Read(type, [](const Kq_TICK& t) { return (t.flags & kTickBid) ? 1 : (t.flags & kTickAsk) ? 2 : 0; });
}

HRESULT CZorHistTick::get_TickStatus(LONG* status) {
  return Read(status, [](const Kq_TICK& t) {
    const uint8_t s = t.flags & kTickStatusMask;
    // The order matters: a tick with both status bits 1 and 2 reads 2, and 3 is what a nonzero
    // status with neither reads.
    return s == 0 ? 0 : (s & kTickStatus2) ? 2 : (s & kTickStatus1) ? 1 : 3;
  });
}

HRESULT CZorHistTick::get_TickCondition(LONG* condition) {
  return Read(condition, [](const Kq_TICK& t) {
    // A stored condition of 200 or more reads 0. Below that a trade's 5 stays 5 and a quote's 5
    // reads 105.
    if (t.condition >= 200) return 0;
    return (t.flags & kTickQuote) ? t.condition + 100 : int{t.condition};
  });
}

HRESULT CZorHistTick::get_Price(double* price) {
  return Read(price, [](const Kq_TICK& t) { return t.price; });
}

HRESULT CZorHistTick::get_Volume(LONG* volume) {
  return Read(volume, [](const Kq_TICK& t) { return t.volume; });
}

HRESULT CZorHistTick::get_UTCDateTime(DATE* time) {
  return Read(time, [](const Kq_TICK& t) { return HistUtcDateFromEpoch(t.time); });
}

HRESULT CZorHistTick::get_EpochTime(LONG* seconds) {
  return Read(seconds, [](const Kq_TICK& t) { return t.time; });
}
