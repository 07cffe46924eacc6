/*
 * Requests ticks and hands them out singly, without building bars. All four RequestData forms end
 * in Send. After the initial chunk, a new-tick event merely notifies the user, and GetNewTickData
 * then reads the waiting ticks by position, oldest first.
 */
#include "CChartDataTick.h"

#include "CChartDataUser.h"
#include "CChartMgr.h"

// No updator is made, since live ticks are not merged into bars.
CChartDataTick::CChartDataTick(const char* symbol, int requestId, IZorHistTick* hist, IZorHistMgr* histMgr)
    : CChartData(symbol, requestId, histMgr), m_spHist(hist), m_iterator(this) {}

CChartDataTick::~CChartDataTick() = default;

void CChartDataTick::Send(const COleDateTime& start, const COleDateTime& end, ULONG count,
                          enumTickRequestFilter filter, CChartDataUser* user) {
  BeginRequest(count, user);
  const HRESULT hr =
      m_spHist->SendRequest(CComBSTR(m_strSymbol.c_str()), m_nRequestID, filter, start, end, MaxRecords(count), VARIANT_TRUE);
  // Unlike the bar kinds, a failed send does not throw: the user is notified and the call returns
  // normally.
  if (FAILED(hr)) CChartMgr::NotifyRequestDataError(user, "Error in SendRequest for tick data ");
}

void CChartDataTick::RequestData(ULONG count, enumTickRequestFilter filter, CChartDataUser* user) {
  Send(0.0, 0.0, count, filter, user);
}
void CChartDataTick::RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count,
                                 enumTickRequestFilter filter, CChartDataUser* user) {
  Send(start, end, count, filter, user);
}
void CChartDataTick::RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count,
                                 CChartDataUser* user) {
  Send(start, end, count, trfAllTicks, user);
}
void CChartDataTick::RequestData(ULONG count, CChartDataUser* user) { Send(0.0, 0.0, count, trfAllTicks, user); }

// A tick has no bar period, so the argument is ignored and a default date returned.
COleDateTime CChartDataTick::ConvertToEvenPeriod(COleDateTime) const { return COleDateTime(); }

LONG CChartDataTick::GetVolume() { return ReadValue(m_spHist.p, &IZorHistTick::get_Volume); }
// A tick's close is its price; open, high and low are not overridden and stay 0 as in the base.
double CChartDataTick::GetClose() { return GetPrice(); }
double CChartDataTick::GetPrice() { return ReadValue(m_spHist.p, &IZorHistTick::get_Price); }
BOOL CChartDataTick::GetRecEpoch(LONG* seconds) { return SUCCEEDED(m_spHist->get_EpochTime(seconds)); }

COleDateTime CChartDataTick::GetOleDateTime() {
  COleDateTime date;
  EpochToLocalTime(ReadValue(m_spHist.p, &IZorHistTick::get_EpochTime), &date);
  return date;
}

CChartDataIterator* CChartDataTick::GetIterator() {
  m_iterator.Init();
  return &m_iterator;
}

COleDateTime& CChartDataTick::GetRecOleDateTime() { return m_dtRecord; }

BOOL CChartDataTick::GetNewTickData(double* price, LONG* volume, CChartJulianDate* date) const {
  auto* self = const_cast<CChartDataTick*>(this);  // reading moves only the cursor
  const LONG count = self->GetCount();
  // Below 1 means the iterator has not been initialised; above count means every tick has been
  // handed out.
  if (m_nNextTick < 1 || m_nNextTick > count) return FALSE;
  // Turns an oldest-first number into a newest-first index: with 10 records and next number 8,
  // index 2 is read, then 1, then 0, and number 11 ends the run.
  if (!self->SetRecIndex(count - m_nNextTick)) return FALSE;
  *price = self->GetPrice();
  *volume = self->GetVolume();
  *date = self->GetJulianDate();
  // Advanced only after a successful selection, so a tick that could not be selected is tried
  // again on the next call.
  ++m_nNextTick;
  return TRUE;
}

// Does not mark the chunk as in for live bars; new ticks go straight to the user below.
void CChartDataTick::ProcessOnDataEventInitial() { ProcessInitialChunk(true, false); }

void CChartDataTick::ProcessOnDataEventNew() {
  if (m_pUser && IsDataUserAlive()) m_pUser->SetDataTickNew(this);
}

void CChartDataTick::ProcessOnDataEventUpdate() {}
