/*
 * Sends requests for day bars and reads the answer through the history object's cursor.
 * RequestData registers the request and then sends it; the completed chunk goes to
 * ProcessInitialChunk and later live records to ProcessLiveBar. The value getters read whichever
 * record is currently selected, so SetRecIndex or the iterator has to place the cursor first.
 */
#include "CChartDataDay.h"

#include "CChartDataUpdator.h"
#include "ChartBarStart.h"
#include "com/com_error.h"

CChartDataDay::CChartDataDay(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr)
    : CChartData(symbol, requestId, histMgr), m_spHist(hist), m_iterator(this) {
  // A derived kind such as CChartDataMonth assigns its own updator afterwards, which destroys this
  // one.
  m_pUpdator = std::make_unique<CChartDataUpdatorDay>(this);
}

CChartDataDay::~CChartDataDay() = default;

void CChartDataDay::RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count,
                                CChartDataUser* user) {
  BeginRequest(count, user);
  // Sent after BeginRequest, so the count and user are stored before an answer can arrive.
  // CheckError throws on a failed send, with the request already registered.
  _com_util::CheckError(
      m_spHist->SendRequest(CComBSTR(m_strSymbol.c_str()), m_nRequestID, 0, start, end, MaxRecords(count), VARIANT_TRUE));
}

void CChartDataDay::RequestData(ULONG count, CChartDataUser* user) {
  BeginRequest(count, user);
  // Zero dates mean no range, so the count alone limits the answer.
  _com_util::CheckError(
      m_spHist->SendRequest(CComBSTR(m_strSymbol.c_str()), m_nRequestID, 0, 0.0, 0.0, MaxRecords(count), VARIANT_TRUE));
}

COleDateTime CChartDataDay::ConvertToEvenPeriod(COleDateTime t) const {
  return ChartDayBarStart(t, m_dataSpan.GetIntervalPeriod());
}

COleDateTime CChartDataDay::GetOleDateTime() { return COleDateTime(ReadValue(m_spHist.p, &IZorHistDayBar::get_CloseDate)); }
LONG CChartDataDay::GetVolume() { return ReadValue(m_spHist.p, &IZorHistDayBar::get_TotalVolume); }
double CChartDataDay::GetOpen() { return ReadValue(m_spHist.p, &IZorHistDayBar::get_Open); }
double CChartDataDay::GetHigh() { return ReadValue(m_spHist.p, &IZorHistDayBar::get_High); }
double CChartDataDay::GetLow() { return ReadValue(m_spHist.p, &IZorHistDayBar::get_Low); }
double CChartDataDay::GetClose() { return ReadValue(m_spHist.p, &IZorHistDayBar::get_Close); }

CChartDataIterator* CChartDataDay::GetIterator() {
  // There is one embedded iterator, so a second call sets up again the same object an earlier
  // caller may still hold.
  m_iterator.Init();
  return &m_iterator;
}

COleDateTime& CChartDataDay::GetRecOleDateTime() {
  m_dtRecord = GetOleDateTime();
  return m_dtRecord;
}

void CChartDataDay::GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                                  COleDateTime* date) const {
  // Selects the newest record despite being const, so don't count on the cursor staying where it
  // was.
  ReadNewest(open, high, low, close, volume, date);
}

void CChartDataDay::GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                                  CChartJulianDate* date) const {
  COleDateTime when;
  ReadNewest(open, high, low, close, volume, &when);
  *date = ToJulianDate(when);
}

// Day records are read by date, without epochs; the second flag marks the chunk as in, which
// ProcessLiveBar waits for.
void CChartDataDay::ProcessOnDataEventInitial() { ProcessInitialChunk(false, true); }
void CChartDataDay::ProcessOnDataEventNew() { ProcessLiveBar(true); }
void CChartDataDay::ProcessOnDataEventUpdate() { ProcessLiveBar(false); }
