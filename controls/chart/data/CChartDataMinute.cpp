/*
 * Requests one-minute bars and serves their values from the record the cursor is on, turning epoch
 * seconds into local dates on the way. A request is registered before it is sent, its completed
 * chunk passes through ProcessInitialChunk, and live records then pass through ProcessLiveBar. The
 * iterator and updator combine these records into bars of the span's length.
 */
#include "CChartDataMinute.h"

#include "CChartDataUpdator.h"
#include "CChartDataUser.h"
#include "ChartBarStart.h"
#include "com/com_error.h"

CChartDataMinute::CChartDataMinute(const char* symbol, int requestId, IZorHistMinBar* hist, IZorHistMgr* histMgr)
    : CChartData(symbol, requestId, histMgr), m_spHist(hist), m_iterator(this) {
  m_pUpdator = std::make_unique<CChartDataUpdatorMinute>(this);
}

CChartDataMinute::~CChartDataMinute() = default;

void CChartDataMinute::RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count,
                                   CChartDataUser* user) {
  BeginRequest(count, user);
  // The last argument turns live updates off: a range is fetched once, and the count form below is
  // the one that asks for them. A failed send throws.
  _com_util::CheckError(
      m_spHist->SendRequest(CComBSTR(m_strSymbol.c_str()), m_nRequestID, 0, start, end, MaxRecords(count), VARIANT_FALSE));
}

void CChartDataMinute::RequestData(ULONG count, CChartDataUser* user) {
  BeginRequest(count, user);
  _com_util::CheckError(
      m_spHist->SendRequest(CComBSTR(m_strSymbol.c_str()), m_nRequestID, 0, 0.0, 0.0, MaxRecords(count), VARIANT_TRUE));
}

COleDateTime CChartDataMinute::ConvertToEvenPeriod(COleDateTime t) const {
  // The bar length comes from m_dataSpan, so the result depends on the span having been set before
  // the call.
  return ChartMinuteBarStart(t, m_dataSpan.GetIntervalPeriod());
}


BOOL CChartDataMinute::GetRecEpoch(LONG* seconds) { return SUCCEEDED(m_spHist->get_EpochTime(seconds)); }

COleDateTime CChartDataMinute::GetOleDateTime() {
  COleDateTime date;
  // The date depends on the process's time zone: at UTC+1, 86400 seconds gives 01:00 on 2 January
  // 1970. Without a history object the value is 0, which converts to the 1970 epoch and not to the
  // zero date.
  EpochToLocalTime(ReadValue(m_spHist.p, &IZorHistMinBar::get_EpochTime), &date);
  return date;
}

LONG CChartDataMinute::GetVolume() { return ReadValue(m_spHist.p, &IZorHistMinBar::get_TotalVolume); }

double CChartDataMinute::GetOpen() { return ReadValue(m_spHist.p, &IZorHistMinBar::get_Open); }
double CChartDataMinute::GetHigh() { return ReadValue(m_spHist.p, &IZorHistMinBar::get_High); }
double CChartDataMinute::GetLow() { return ReadValue(m_spHist.p, &IZorHistMinBar::get_Low); }
double CChartDataMinute::GetClose() { return ReadValue(m_spHist.p, &IZorHistMinBar::get_Close); }

CChartDataIterator* CChartDataMinute::GetIterator() {
  m_iterator.Init();
  return &m_iterator;
}

COleDateTime& CChartDataMinute::GetRecOleDateTime() {
  // The reference is to a shared field that the next call overwrites; copy the date to keep it.
  m_dtRecord = GetOleDateTime();
  return m_dtRecord;
}

void CChartDataMinute::GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                                     COleDateTime* date) const {
  ReadNewest(open, high, low, close, volume, date);
}

void CChartDataMinute::GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                                     CChartJulianDate* date) const {
  COleDateTime when;
  ReadNewest(open, high, low, close, volume, &when);
  *date = ToJulianDate(when);
}

// Needs m_pUser, which BeginRequest stores.
void CChartDataMinute::SetDataUpdate() { m_pUser->SetDataMinuteUpdate(this); }
void CChartDataMinute::SetDataNew() { m_pUser->SetDataMinuteNew(this); }

// The first flag has the start and end epochs read as well, through GetRecEpoch.
void CChartDataMinute::ProcessOnDataEventInitial() { ProcessInitialChunk(true, true); }
void CChartDataMinute::ProcessOnDataEventNew() { ProcessLiveBar(true); }
void CChartDataMinute::ProcessOnDataEventUpdate() { ProcessLiveBar(false); }
