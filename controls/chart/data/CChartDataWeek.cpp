/*
 * Groups the inherited day bars by the start date ChartWeekBarStart gives and merges live records
 * through a week updator.
 */
#include "CChartDataWeek.h"

#include "CChartDataUpdator.h"
#include "ChartBarStart.h"

CChartDataWeek::CChartDataWeek(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr)
    : CChartDataDay(symbol, requestId, hist, histMgr), m_weekIterator(this) {
  m_pUpdator = std::make_unique<CChartDataUpdatorWeek>(this);
}

COleDateTime CChartDataWeek::ConvertToEvenPeriod(COleDateTime t) const { return ChartWeekBarStart(t); }

CChartDataIterator* CChartDataWeek::GetIterator() {
  // Rewinds the one shared iterator, so a second call restarts a walk under way.
  m_weekIterator.Init();
  return &m_weekIterator;
}
