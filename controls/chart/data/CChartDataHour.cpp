/*
 * Takes requests, record reading and live handling from the minute class and replaces the bar
 * start, iterator and updator.
 */
#include "CChartDataHour.h"

#include "CChartDataUpdator.h"
#include "ChartBarStart.h"

CChartDataHour::CChartDataHour(const char* symbol, int requestId, IZorHistMinBar* hist, IZorHistMgr* histMgr)
    : CChartDataMinute(symbol, requestId, hist, histMgr), m_hourIterator(this) {
  // Destroys the minute updator that the base constructor has just made.
  m_pUpdator = std::make_unique<CChartDataUpdatorHour>(this);
}

COleDateTime CChartDataHour::ConvertToEvenPeriod(COleDateTime t) const {
  return ChartHourBarStart(t, m_dataSpan.GetIntervalPeriod());
}

CChartDataIterator* CChartDataHour::GetIterator() {
  m_hourIterator.Init();
  return &m_hourIterator;
}
