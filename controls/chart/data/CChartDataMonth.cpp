/*
 * Builds on the day class's records and requests, replacing the bar start, iterator and updator
 * with monthly ones.
 */
#include "CChartDataMonth.h"

#include "CChartDataUpdator.h"
#include "ChartBarStart.h"

CChartDataMonth::CChartDataMonth(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr)
    : CChartDataDay(symbol, requestId, hist, histMgr), m_monthIterator(this) {
  m_pUpdator = std::make_unique<CChartDataUpdatorMonth>(this);
}

// The span's period plays no part here; the result depends on t alone.
COleDateTime CChartDataMonth::ConvertToEvenPeriod(COleDateTime t) const { return ChartMonthBarStart(t); }

CChartDataIterator* CChartDataMonth::GetIterator() {
  m_monthIterator.Init();
  return &m_monthIterator;
}
