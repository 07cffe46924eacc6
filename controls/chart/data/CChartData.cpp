/*
 * Takes the history manager's events for one request and passes them on to the chart that asked.
 * BeginRequest records that user and announces the request; ProcessInitialChunk hands over the
 * first or previous data and notes its date range; ProcessLiveBar lets later bars through to the
 * updator once the initial data is marked as received. The record accessors and RequestData
 * overloads here are neutral, returning zeros or doing nothing. Records are read through a cursor
 * on the history object, so the index must be set before a value is read.
 */
#include "CChartData.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "CChartDataUpdator.h"
#include "CChartMgr.h"
#include "zorcommon/CHookedMsgBox.h"

// An object made this way has no event sink, which is why the destructor tests for one.
CChartData::CChartData() = default;

CChartData::CChartData(const char* symbol, int requestId, IZorHistMgr* histMgr)
    : m_strSymbol(symbol ? symbol : ""), m_nRequestID(requestId), m_spHistMgr(histMgr),
      m_pSink(std::make_unique<CHistSink<CChartData>>(this, FALSE)) {
  // The manager's events reach every data object; the request id sorts them.
  if (m_spHistMgr) m_pSink->DispEventAdvise(m_spHistMgr);
}

CChartData::~CChartData() {
  // The sink points back to this object, so the manager must stop calling it before the object is
  // gone.
  if (m_pSink && m_spHistMgr) m_pSink->DispEventUnadvise(m_spHistMgr);
}

void CChartData::RequestData(ULONG, enumTickRequestFilter, CChartDataUser*) {}
void CChartData::RequestData(const COleDateTime&, const COleDateTime&, ULONG, enumTickRequestFilter,
                             CChartDataUser*) {}
void CChartData::RequestData(const COleDateTime&, const COleDateTime&, ULONG, CChartDataUser*) {}
void CChartData::RequestData(ULONG, CChartDataUser*) {}
void CChartData::SetCount(int) {}
LONG CChartData::GetVolume() { return 0; }
CChartJulianDate CChartData::GetJulianDate() { return ToJulianDate(GetOleDateTime()); }
COleDateTime CChartData::GetOleDateTime() { return COleDateTime(); }
double CChartData::GetOpen() { return 0.0; }
double CChartData::GetClose() { return 0.0; }
double CChartData::GetHigh() { return 0.0; }
double CChartData::GetLow() { return 0.0; }
double CChartData::GetPrice() { return 0.0; }
void CChartData::GetDataUpdate(double*, double*, double*, double*, LONG*, COleDateTime*) const {}
void CChartData::GetDataUpdate(double*, double*, double*, double*, LONG*, CChartJulianDate*) const {}

void CChartData::SetDataUpdate() { m_pUser->SetDataUpdate(this); }
void CChartData::SetDataNew() { m_pUser->SetDataNew(this); }

void CChartData::Hist_OnDataEvent(LONG requestId, IDispatch*, LONG type) {
  if (requestId != m_nRequestID) return;
  switch (type) {
    case hetInitial: ProcessOnDataEventInitial(); break;
    case hetNew: ProcessOnDataEventNew(); break;
    case hetUpdate: ProcessOnDataEventUpdate(); break;
    default: break;
  }
}

void CChartData::Hist_OnError(LONG requestId, IDispatch*, LONG error) {
  if (requestId != m_nRequestID) return;
  SetError(static_cast<enumHistErrorType>(error));
  ProcessError(static_cast<enumHistErrorType>(error));
}

void CChartData::ProcessError(enumHistErrorType error) {
  // With a history object the error goes to the chart user along with the last error code. Without
  // one, a message box reports it.
  if (GetHistBase()) {
    ProcessHistoryError(error);
    return;
  }
  CHookedMsgBox::DoMessageBox("ZOR Chart", "Error on history data request", MB_OK, 0, 0, nullptr);
}

BOOL CChartData::GetDate(int i, COleDateTime* out) const {
  // The size is cast to int so that the comparison stays signed. Outside the range, `out` is left
  // untouched.
  if (i < 0 || i >= static_cast<int>(m_dates.size())) return FALSE;
  *out = m_dates[static_cast<size_t>(i)];
  return TRUE;
}

// The pointer alone cannot tell whether the user still exists, so the manager is asked.
BOOL CChartData::IsDataUserAlive() const { return CChartMgr::IsAlive(m_pUser); }

void CChartData::BeginRequest(ULONG count, CChartDataUser* user) {
  // Count and user are stored before the notification, so code that it reaches already finds them
  // set.
  m_ulRequestedCount = count;
  m_pUser = user;
  CChartMgr::NotifyRequestInitialData(user, this);
}

LONG CChartData::MaxRecords(ULONG count) {
  // A plain cast could turn a large count negative: with a 32-bit LONG, 3000000000 becomes
  // 2147483647 here.
  return count > static_cast<ULONG>(std::numeric_limits<LONG>::max()) ? std::numeric_limits<LONG>::max()
                                                                       : static_cast<LONG>(count);
}

BOOL CChartData::SetRecIndex(int index) {
  IZorHistBase* hist = GetHistBase();
  return hist && SUCCEEDED(hist->put_Index(index));
}
int CChartData::GetRecIndex() { return ReadValue(GetHistBase(), &IZorHistBase::get_Index); }
LONG CChartData::GetCount() { return ReadValue(GetHistBase(), &IZorHistBase::get_Count); }

void CChartData::ProcessInitialChunk(bool withEpochs, bool marksGotInitial) {
  if (!m_pUser || !IsDataUserAlive()) return;
  // The local copy sends the data and the later notice to the same user, even if m_pUser changes
  // in between.
  CChartDataUser* user = m_pUser;
  if (IsPrevious())
    user->SetDataPrevious(this);
  else
    user->SetDataInitial(this);
  // Record 0 is the newest, so it gives the end of the range and record n - 1 the start; with
  // three records these are 0 and 2. The range is read after the hand-over above, so the user
  // cannot rely on it inside SetDataInitial or SetDataPrevious.
  const LONG n = GetCount();
  if (n > 0 && SetRecIndex(0)) {
    m_dtEnd = GetOleDateTime();
    if (withEpochs) GetRecEpoch(&m_lEpochEnd);
    if (SetRecIndex(n - 1)) {
      m_dtStart = GetOleDateTime();
      if (withEpochs) GetRecEpoch(&m_lEpochStart);
      m_dateSpan = m_dtEnd - m_dtStart;
    }
  }
  // The notice goes out for an empty chunk too; the dates then keep their former values. The mark
  // is set only afterwards, so live bars that arrive during the first notice are still dropped.
  CChartMgr::NotifyGotInitialData(user);
  if (marksGotInitial) m_bGotInitial = 1;
}

void CChartData::ReadNewest(double* open, double* high, double* low, double* close, LONG* volume,
                            COleDateTime* date) const {
  // Reading moves only the history object's cursor.
  auto* self = const_cast<CChartData*>(this);
  // The cursor stays on record 0 afterwards, so a caller walking through the records has to set
  // its index again.
  self->SetRecIndex(0);
  *open = self->GetOpen();
  *high = self->GetHigh();
  *low = self->GetLow();
  *close = self->GetClose();
  *volume = self->GetVolume();
  *date = self->GetOleDateTime();
}

void CChartData::ProcessLiveBar(bool isNew) {
  // Bars that come before the initial data are dropped, not queued.
  if (!m_bGotInitial || !m_pUser || !IsDataUserAlive() || !m_pUpdator) return;
  if (isNew)
    m_pUpdator->NotifyDataNew();
  else
    m_pUpdator->NotifyDataUpdate();
}

void CChartData::ProcessHistoryError(enumHistErrorType error) {
  if (!m_pUser) return;
  // Stays 0 when there is no history object to ask.
  LONG lastErrorCode = 0;
  if (IZorHistBase* hist = GetHistBase()) hist->get_LastErrorCode(&lastErrorCode);
  CChartMgr::NotifyHistError(m_pUser, this, error, lastErrorCode);
}

double CChartData::ToJulianDate(int year, int month, int day, int hour, int minute, int second) {
  const int y = year, m = month;
  // The sign is negative up to February 1900 (190002 is below 190002.5) and then adds one day,
  // because the year term counts every fourth year as a leap year and 1900 was none. The integer
  // divisions below must stay integer. For noon on 1 January 2000 the terms are 734000 - 3500 + 30
  // + 1 + 1721013.5 + 0.5, which is 2451545.
  const double sign = 100.0 * y + m - 190002.5 < 0 ? -1.0 : 1.0;
  return 367.0 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9 + day + 1721013.5 +
         (hour + (minute + second / 60.0) / 60.0) / 24.0 - 0.5 * sign + 0.5;
}

CChartJulianDate CChartData::ToJulianDate(const COleDateTime& date) {
  SYSTEMTIME st{};
  // A date that cannot be converted gives Julian date 0, not an error.
  if (!date.GetAsSystemTime(st)) return CChartJulianDate(0.0);
  return CChartJulianDate(ToJulianDate(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond));
}

namespace {

void FromTm(bool ok, const std::tm& tm, COleDateTime* out) {
  *out = ok ? COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59))
            : COleDateTime();
}

}  // namespace

// 86400 seconds give 2 January 1970, 00:00.
void CChartData::EpochToUTCTime(LONG seconds, COleDateTime* out) {
  const std::time_t t = seconds;
  std::tm tm{};
  FromTm(gmtime_r(&t, &tm) != nullptr, tm, out);
}

void CChartData::EpochToLocalTime(LONG seconds, COleDateTime* out) {
  const std::time_t t = seconds;
  std::tm tm{};
  // Uses the time zone of the process, so one epoch value can give different clock times on
  // different machines.
  FromTm(localtime_r(&t, &tm) != nullptr, tm, out);
}

int CChartData::GetDaysDiff(const COleDateTime& a, const COleDateTime& b) {
  // Counts full days of 24 hours, not changes of date, and cuts towards zero: 1.9 days give 1 and
  // -1.9 give -1. The result is negative when b is before a.
  return static_cast<int>(std::trunc((b - a).m_span));
}

int CChartData::GetHoursDiff(const COleDateTime& a, const COleDateTime& b) {
  // This is the whole span in hours, not the hour part of it: a day and two hours give 26.
  return static_cast<int>((b - a).GetTotalHours());
}

int CChartData::GetMinDiff(const COleDateTime& a, const COleDateTime& b) {
  return static_cast<int>((b - a).GetTotalMinutes());
}

// Only full weeks count: 13 days give 1.
int CChartData::GetWeeksDiff(const COleDateTime& a, const COleDateTime& b) { return GetDaysDiff(a, b) / 7; }

int CChartData::GetMonthsDiff(const COleDateTime& a, const COleDateTime& b) {
  // Compares calendar months and ignores the day: 31 January to 1 February is 1, while 1 to 31
  // January is 0. November 2023 to February 2024 is 24290 - 24287 = 3. Unlike the other
  // differences, this one never goes below 0.
  const int months = (b.GetYear() * 12 + b.GetMonth()) - (a.GetYear() * 12 + a.GetMonth());
  return months > 0 ? months : 0;
}
