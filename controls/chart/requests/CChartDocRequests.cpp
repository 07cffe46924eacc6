// The document's requests for history: the first request of a chart shown
// afresh, earlier records when the user reaches the left edge, the tick
// refetch that keeps the chart's look, and what a failed request leads to:
// a silent retry on the view's 30-second timer after a connect failure or
// time-out, empty bars to the left when no earlier data exists.
#include <cmath>
#include <string>

#include "CChartData.h"
#include "CChartDataColls.h"
#include "CChartDataMgr.h"
#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartMgr.h"
#include "CChartView.h"
#include "ChartDocGuarded.h"
#include "ChartErrorText.h"
#include "ChartIntervalTypes.h"
#include "ChartMessages.h"

void CChartDoc::CancelPendingRequest() {
  if (CChartMgr::IsAnyPendingRequest(this)) CChartMgr::NotifyCancelCurRequest(this);
}

void CChartDoc::InsertInitialData(int intervalType) {
  m_pDataMgr->Clear();
  m_pPanelsMgr->Clear();
  m_uiMgr.Reset();
  if (intervalType == kChartIntervalTick && m_bRefetchInProgress) {
    // The look the chart had before the refetch.
    if (CComPtr<_DStockChartX> chart = GetChart()) {
      try {
        chart->PutSymbol(GetSymbol());
        chart->PutPropertiesXML(m_strRefetchProperties);
      } catch (const _com_error& e) {
        ProcessError2(ChartErrorText(e).c_str(), chart_doc::kSource, __LINE__);
      }
      m_pPanelsMgr->InitSeriesObjectsFromChart();
    }
  }
  RequestInitialData(intervalType);
}

void CChartDoc::InsertInitialDataMinute() { InsertInitialData(kChartIntervalMinute); }
void CChartDoc::InsertInitialDataHour() { InsertInitialData(kChartIntervalHour); }
void CChartDoc::InsertInitialDataDay() { InsertInitialData(kChartIntervalDay); }
void CChartDoc::InsertInitialDataWeek() { InsertInitialData(kChartIntervalWeek); }
void CChartDoc::InsertInitialDataMonth() { InsertInitialData(kChartIntervalMonth); }
void CChartDoc::InsertInitialDataTick() { InsertInitialData(kChartIntervalTick); }

void CChartDoc::RequestInitialData(int intervalType) {
  if (GetSymbol().empty()) return;
  CancelPendingRequest();
  FireEventWaitingForData();
  CMatPtr<CChartData> data(nullptr);
  if (!m_pDataMgr->AddData(GetSymbol().c_str(), intervalType, &data) || !data.GetPtr()) return;
  const CChartDataSpan span = m_pDataMgr->GetCurSpan();
  if (intervalType != kChartIntervalTick) data->SetDataSpan(span);
  const COleDateTimeSpan length = span.CreateOleDateTimeSpanForServerRequest();
  switch (intervalType) {
    case kChartIntervalMinute:
    case kChartIntervalHour:
      data->RequestData(static_cast<ULONG>(length.GetTotalMinutes()), this);
      break;
    case kChartIntervalTick: {
      const ULONG count = CChartDataMgr::GetInitialRecCountToFetch(kChartIntervalTick);
      if (IsForexSymbol())
        data->RequestData(count, trfBidTicks, this);
      else
        data->RequestData(count, this);
      break;
    }
    default:
      data->RequestData(static_cast<ULONG>(length.GetTotalDays()), this);
      break;
  }
  m_pDataMgr->SetCurSymbol(GetSymbol().c_str());
}

void CChartDoc::RequestInitialDataMinute() { RequestInitialData(kChartIntervalMinute); }
void CChartDoc::RequestInitialDataHour() { RequestInitialData(kChartIntervalHour); }
void CChartDoc::RequestInitialDataDay() { RequestInitialData(kChartIntervalDay); }
void CChartDoc::RequestInitialDataWeek() { RequestInitialData(kChartIntervalWeek); }
void CChartDoc::RequestInitialDataMonth() { RequestInitialData(kChartIntervalMonth); }
void CChartDoc::RequestInitialDataTick() { RequestInitialData(kChartIntervalTick); }

void CChartDoc::GetMorePreviousData() {
  FireEventIntervalChanged();
  const int type = m_pDataMgr->GetCurSpan().GetIntervalType();
  switch (type) {
    case kChartIntervalMinute:
    case kChartIntervalHour:
    case kChartIntervalDay:
    case kChartIntervalWeek:
    case kChartIntervalMonth:
    case kChartIntervalTick:
      RequestPreviousData(type, GetSelectedSpan());
      break;
    default:
      CChartErrorMgr::ProcessError("RequestPreviousData not implemented", GetView());
      break;
  }
}

void CChartDoc::RequestPreviousData(int type, CChartDataSpan span) {
  if (GetSymbol().empty()) return;
  CancelPendingRequest();
  if (m_pDataMgr->GetCurSpan().GetIntervalType() != type) return;
  CMatPtr<CChartDataCollsInterval> colls(nullptr);
  CMatPtr<CChartDataColl> chunks(nullptr);
  CMatPtr<CChartData> oldest(nullptr);
  if (!m_pDataMgr->GetColl(GetSymbol().c_str(), &colls) || !colls.GetPtr() || !colls->Get(type, &chunks) ||
      !chunks.GetPtr() || !chunks->GetLast(&oldest) || !oldest.GetPtr())
    return;
  const BOOL byEpoch = type == kChartIntervalMinute || type == kChartIntervalHour || type == kChartIntervalTick;
  const LONG epochStart = oldest->GetEpochStart();
  const COleDateTime dateStart = oldest->GetDateStart();
  m_pDataMgr->Clear();
  m_pDataMgr->SetCurSpan(span);
  CMatPtr<CChartData> data(nullptr);
  if (!m_pDataMgr->AddData(GetSymbol().c_str(), type, &data) || !data.GetPtr()) return;
  data->SetPrevious();
  data->SetDataSpan(m_pDataMgr->GetCurSpan());
  const ULONG count = CChartDataMgr::GetInitialRecCountToFetch(type);
  COleDateTime start, end;
  if (byEpoch) {
    CChartData::EpochToUTCTime(epochStart, &end);
    if (type != kChartIntervalTick) end = end - COleDateTimeSpan(0, 0, 1, 0);
    start = COleDateTime();
  } else {
    end = dateStart - COleDateTimeSpan(1, 0, 0, 0);
    start = end - span.CreateOleDateTimeSpanForServerRequest();
  }
  data->SetRequestDateEnd(end);
  if (type == kChartIntervalTick)
    data->RequestData(start, end, count, IsForexSymbol() ? trfBidTicks : trfAllTicks, this);
  else
    data->RequestData(start, end, count, this);
}

void CChartDoc::ProcessDataWithError(CChartData* data) {
  // The id goes with the message, never the object: the cache may let the
  // object go before the view hands the id back.
  if (data) PostToView(chart_messages::HistError(), 0, static_cast<LPARAM>(data->GetRequestID()));
}

void CChartDoc::ProcessDataWithErrorDelayed(int requestId) {
  CMatPtr<CChartData> held(nullptr);
  if (!m_pDataMgr->FindData(requestId, &held) || !held.GetPtr()) return;
  CChartData* data = held.GetPtr();
  const BOOL connectOrTimeout = data->IsErrorConnectOrTimeout();
  const BOOL noData = data->IsErrorNoData();
  const BOOL previous = data->IsPrevious();
  COleDateTime requestEnd = data->GetRequestDateEnd();
  const int kind = data->GetDataSpan()->GetIntervalType();
  if (kind == kChartIntervalMinute || kind == kChartIntervalHour || kind == kChartIntervalTick) {
    // The server is asked in UTC, the chart's bars are dated in local time:
    // the empty bars go next to the oldest bar, in its time.
    const double seconds = (static_cast<DATE>(requestEnd) - 25569.0) * 86400.0;
    CChartData::EpochToLocalTime(static_cast<LONG>(std::llround(seconds)), &requestEnd);
  }
  COleDateTime end = data->ConvertToEvenPeriod(requestEnd);
  const COleDateTimeSpan bar = data->GetDataSpan()->CreateOleDateTimeSpanForIntervalPeriod();
  CChartDataColl* parent = data->GetParentColl();
  if (connectOrTimeout) {
    if (parent) {
      parent->SetError(TRUE);
      parent->RemoveError();
    }
    if (m_autoRetry.IsRetryTimerOn()) m_autoRetry.KillRetryTimer();
    m_autoRetry.StartRetryTimer();
    return;
  }
  if (!(previous && noData)) return;
  const BOOL zoom = m_uiMgr.IsStateZoom();
  int n = (zoom ? m_uiMgr.GetCountVisibleRecordsZoomed() : m_uiMgr.GetCountVisibleRecords()) - 3;
  if (n < 3) n = 3;
  const int type = data->GetDataSpan()->GetIntervalType();
  std::vector<COleDateTime> dates;
  if (type == kChartIntervalMonth) {
    end = data->ConvertToEvenPeriod(end);
    for (int i = 0; i < n; ++i) {
      end = end - COleDateTimeSpan(1, 12, 0, 0);
      end = data->ConvertToEvenPeriod(end);
      dates.push_back(end);
    }
  } else {
    const BOOL noon = type == kChartIntervalDay || type == kChartIntervalWeek;
    for (int i = 0; i < n; ++i) {
      dates.push_back(noon ? end + COleDateTimeSpan(0, 12, 0, 0) : end);
      end = end - bar;
    }
  }
  CMatPtr<CChartData> dummy = m_pDataMgr->GetDummyData();
  if (!dummy.GetPtr()) return;
  dummy->ClearDates();
  for (auto it = dates.rbegin(); it != dates.rend(); ++it) dummy->AddDate(*it);
  if (parent) {
    parent->SetError(TRUE);
    parent->RemoveError();
  }
  dummy->SetDateStart(end);
  dummy->SetDateSpan(bar);
  dummy->SetCount(n);
  m_pDataMgr->SetDummyDataInUse(TRUE);
  SetDataPreviousUsingInsert(dummy.GetPtr());
}

void CChartDoc::RefetchTickData() {
  if (m_bRefetchInProgress) return;
  m_bRefetchInProgress = TRUE;
  PostToView(chart_messages::RefetchTickData(), 0, 0);
}

void CChartDoc::RefetchTickDataDelayed() {
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    try {
      chart->PutUserData(XMLFromUserData());
      chart->PutSaveData(VARIANT_TRUE);
      m_strRefetchProperties = chart->GetPropertiesXML();
    } catch (const _com_error& e) {
      ProcessError2(ChartErrorText(e).c_str(), chart_doc::kSource, __LINE__);
    }
  }
  ExecuteInsertDataTick(CChartCommandParams());
  m_bRefetchInProgress = FALSE;
}

int CChartDoc::SpanToCmdID(const CChartDataSpan& span) {
  const int period = span.GetIntervalPeriod();
  struct Row {
    int type, period, id;
  };
  static constexpr Row kRows[] = {
      {kChartIntervalMinute, 1, 17450}, {kChartIntervalMinute, 5, 17451},  {kChartIntervalMinute, 10, 17452},
      {kChartIntervalMinute, 15, 17453}, {kChartIntervalMinute, 30, 17454}, {kChartIntervalMinute, 60, 17455},
      {kChartIntervalHour, 1, 17477},    {kChartIntervalHour, 4, 17478},    {kChartIntervalDay, 1, 17500},
      {kChartIntervalDay, 2, 17501},     {kChartIntervalDay, 4, 17502},     {kChartIntervalDay, 7, 17503},
      {kChartIntervalDay, 15, 17504},    {kChartIntervalDay, 30, 17505},    {kChartIntervalWeek, 1, 17527},
      {kChartIntervalMonth, 1, 17549},   {kChartIntervalMonth, 2, 17550},   {kChartIntervalMonth, 4, 17551},
      {kChartIntervalMonth, 6, 17552},   {kChartIntervalMonth, 12, 17553},  {kChartIntervalMonth, 24, 17554},
  };
  if (span.GetIntervalType() == kChartIntervalTick) return kChartIntervalTick;
  for (const Row& row : kRows)
    if (row.type == span.GetIntervalType() && row.period == period) return row.id;
  return -1;
}

// The document's view as it is now: a view that went is never used.
CWnd* CChartDoc::CAutoRetryDataRequest::GetViewHost() { return m_pOwner->GetView(); }

void CChartDoc::CAutoRetryDataRequest::StartRetryTimer() {
  m_pHost = GetViewHost();
  if (IsRetryTimerOn()) KillRetryTimer();
  // Without a view window there is nothing to carry the timer: no retry.
  if (!m_pHost || !m_pHost->GetSafeHwnd()) return;
  const UINT_PTR id = m_pHost->SetTimer(CChartMgr::GetTimerIDAutoRetry(), m_nRetryInterval, nullptr);
  m_nTimerID = id ? static_cast<UINT>(id) : kNoTimer;
}

void CChartDoc::CAutoRetryDataRequest::KillRetryTimer() {
  m_pHost = GetViewHost();
  if (m_pHost && m_pHost->GetSafeHwnd() && m_nTimerID != kNoTimer) m_pHost->KillTimer(m_nTimerID);
  m_nTimerID = kNoTimer;
}
