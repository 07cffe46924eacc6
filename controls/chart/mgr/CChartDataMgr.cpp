/*
 * Makes the data objects of one chart and files them in its cache. AddData finds or makes the
 * symbol's entry and the list of the interval type, has Create pair a new history object with the
 * matching data class, and appends the result. The request id counter is shared by all managers,
 * so two charts do not draw the same id. Clear drops the cache and the placeholder together and
 * leaves the spans and the current symbol alone.
 */
#include "CChartDataMgr.h"

#include "CChartDataDay.h"
#include "CChartDataDummy.h"
#include "CChartDataHour.h"
#include "CChartDataMinute.h"
#include "CChartDataMonth.h"
#include "CChartDataTick.h"
#include "CChartDataWeek.h"
#include "ChartIntervalTypes.h"

namespace {
int s_lastRequestId = 0;
}  // namespace

CChartDataMgr::CChartDataMgr(CChartDataDocument* document, IZorHistMgr* histMgr)
    : m_spHistMgr(histMgr), m_pDocument(document) {
  InitSpans();
}

CChartDataMgr::~CChartDataMgr() {
  // The data objects were made with the history manager, so the cache goes before this reference
  // to it is released.
  Clear();
  m_spHistMgr.Release();
}

void CChartDataMgr::InitSpans() {
  // The two arrays run in parallel: position i in one must belong to position i in the other, and
  // the loop bound must match their length. At i = 5 the tick span gets 300 records and period 1.
  CChartDataSpan* spans[] = {&m_initialMin, &m_initialHour, &m_initialDay, &m_initialWeek, &m_initialMonth, &m_initialTick};
  const int types[] = {kChartIntervalMinute, kChartIntervalHour, kChartIntervalDay, kChartIntervalWeek,
                       kChartIntervalMonth, kChartIntervalTick};
  for (int i = 0; i < 6; ++i) {
    const int count = GetInitialRecCountToFetch(types[i]);
    *spans[i] = CChartDataSpan(count, types[i], 1, types[i]);
    spans[i]->SetMinimumChartRecCount(count);
  }
}

int CChartDataMgr::GetInitialRecCountToFetch(int intervalType) {
  switch (intervalType) {
    case kChartIntervalMinute:
    case kChartIntervalHour:
    case kChartIntervalDay:
    case kChartIntervalWeek:
    case kChartIntervalMonth: return 120;
    case kChartIntervalTick: return 300;
    default: return 0;
  }
}

BOOL CChartDataMgr::IsCurSpanTick() const { return m_curSpan.GetIntervalType() == kChartIntervalTick; }
// The period is tested as well because a five-minute chart has the same interval type.
BOOL CChartDataMgr::IsCurSpan1Minute() const {
  return m_curSpan.GetIntervalType() == kChartIntervalMinute && m_curSpan.GetIntervalPeriod() == 1;
}

int CChartDataMgr::GetNextRequestID() { return ++s_lastRequestId; }

CChartData* CChartDataMgr::Create(const char* symbol, int intervalType) const {
  if (!m_spHistMgr) return nullptr;
  switch (intervalType) {
    case kChartIntervalMinute:
    case kChartIntervalHour: {
      CComPtr<IZorHistMinBar> hist;
      // The id is drawn only once the history object exists, so a failure here uses up no id.
      if (FAILED(m_spHistMgr->CreateHistMinBar(&hist)) || !hist) return nullptr;
      if (intervalType == kChartIntervalHour) return new CChartDataHour(symbol, GetNextRequestID(), hist, m_spHistMgr);
      return new CChartDataMinute(symbol, GetNextRequestID(), hist, m_spHistMgr);
    }
    case kChartIntervalDay:
    case kChartIntervalWeek:
    case kChartIntervalMonth: {
      CComPtr<IZorHistDayBar> hist;
      if (FAILED(m_spHistMgr->CreateHistDayBar(&hist)) || !hist) return nullptr;
      if (intervalType == kChartIntervalWeek) return new CChartDataWeek(symbol, GetNextRequestID(), hist, m_spHistMgr);
      if (intervalType == kChartIntervalMonth) return new CChartDataMonth(symbol, GetNextRequestID(), hist, m_spHistMgr);
      return new CChartDataDay(symbol, GetNextRequestID(), hist, m_spHistMgr);
    }
    case kChartIntervalTick: {
      CComPtr<IZorHistTick> hist;
      if (FAILED(m_spHistMgr->CreateHistTick(&hist)) || !hist) return nullptr;
      return new CChartDataTick(symbol, GetNextRequestID(), hist, m_spHistMgr);
    }
    default: return nullptr;
  }
}

BOOL CChartDataMgr::AddData(const char* symbol, int intervalType, CMatPtr<CChartData>* out) {
  CMatPtr<CChartDataCollsInterval> intervals(nullptr);
  if (!GetColl(symbol, &intervals)) {
    AddColl(symbol, CMatPtr<CChartDataCollsInterval>(new CChartDataCollsInterval(symbol)));
    // Reading the entry back gives the one the cache really holds, since Add keeps an entry that
    // is already there.
    if (!GetColl(symbol, &intervals)) return FALSE;
  }
  CMatPtr<CChartDataColl> chunks(nullptr);
  if (!intervals->Get(intervalType, &chunks)) {
    intervals->Add(intervalType, CMatPtr<CChartDataColl>(new CChartDataColl(symbol)));
    if (!intervals->Get(intervalType, &chunks)) return FALSE;
  }
  // The symbol's entry and the list exist by now and stay when Create fails, so readers of the
  // cache must expect empty lists. On failure out is not written.
  CMatPtr<CChartData> data(Create(symbol, intervalType));
  if (!data.GetPtr()) return FALSE;
  chunks->Add(data);
  if (out) *out = data;
  return TRUE;
}

BOOL CChartDataMgr::GetColl(const char* symbol, CMatPtr<CChartDataCollsInterval>* out) const {
  return m_pColls && m_pColls->Get(symbol, out);
}

void CChartDataMgr::AddColl(const char* symbol, CMatPtr<CChartDataCollsInterval> coll) {
  if (!m_pColls) m_pColls = std::make_unique<CChartDataColls>();
  m_pColls->Add(symbol, coll);
}

void CChartDataMgr::Clear() {
  // A list that nobody else holds is destroyed here, and its destructor resets the parent of its
  // chunks.
  m_pColls.reset();
  m_bDummyInUse = 0;
  m_dummy = CMatPtr<CChartData>(nullptr);
}

CMatPtr<CChartData> CChartDataMgr::GetDummyData() {
  if (!m_dummy.GetPtr()) m_dummy = CMatPtr<CChartData>(new CChartDataDummy);
  return m_dummy;
}

void CChartDataMgr::ProcessDataWithError(CChartData* data) {
  if (m_pDocument) m_pDocument->ProcessDataWithError(data);
}
