#include "CChartDataSpan.h"

#include "ChartIntervalTypes.h"
#include "SaturatingSum.h"

namespace {

bool IsTick(int type) { return type >= kChartIntervalTick && type <= kChartIntervalTickLast; }

// count units of the type in minutes, held to an int's range.
int Minutes(int count, int type) { return Saturated<int>(int64_t{count} * CChartDataSpan::MinutesPerUnit(type)); }

}  // namespace

BOOL CChartDataSpan::operator==(const CChartDataSpan& other) const {
  return m_span == other.m_span && m_spanType == other.m_spanType && m_intervalPeriod == other.m_intervalPeriod &&
         m_intervalType == other.m_intervalType && m_minChartRecCount == other.m_minChartRecCount;
}

BOOL CChartDataSpan::IsIntervalTypeMin() const { return m_intervalType == kChartIntervalMinute; }
BOOL CChartDataSpan::IsIntervalTypeHour() const { return m_intervalType == kChartIntervalHour; }
BOOL CChartDataSpan::IsIntervalTypeDay() const { return m_intervalType == kChartIntervalDay; }
BOOL CChartDataSpan::IsIntervalTypeWeek() const { return m_intervalType == kChartIntervalWeek; }
BOOL CChartDataSpan::IsIntervalTypeMonth() const { return m_intervalType == kChartIntervalMonth; }
BOOL CChartDataSpan::IsIntervalTypeTick() const { return IsTick(m_intervalType); }
BOOL CChartDataSpan::IsSpanTypeMin() const { return m_spanType == kChartIntervalMinute; }
BOOL CChartDataSpan::IsSpanTypeHour() const { return m_spanType == kChartIntervalHour; }
BOOL CChartDataSpan::IsSpanTypeDay() const { return m_spanType == kChartIntervalDay; }
BOOL CChartDataSpan::IsSpanTypeWeek() const { return m_spanType == kChartIntervalWeek; }
BOOL CChartDataSpan::IsSpanTypeMonth() const { return m_spanType == kChartIntervalMonth; }
BOOL CChartDataSpan::IsSpanTypeTick() const { return IsTick(m_spanType); }

int CChartDataSpan::MinutesPerUnit(int type) {
  switch (type) {
    case kChartIntervalMinute: return 1;
    case kChartIntervalHour: return 60;
    case kChartIntervalDay: return 1440;
    case kChartIntervalWeek: return 10080;
    case kChartIntervalMonth: return 43200;
    case kChartIntervalTick: return 1;
    default: return 0;
  }
}

int CChartDataSpan::GetIntervalPeriodInMinutes() const { return Minutes(m_intervalPeriod, m_intervalType); }
int CChartDataSpan::GetIntervalSpanInMinutes() const { return Minutes(m_span, m_spanType); }

COleDateTimeSpan CChartDataSpan::CreateOleDateTimeSpanForServerRequest() const {
  int minutes = GetIntervalSpanInMinutes();
  if (m_minChartRecCount > 0) minutes = Minutes(Saturated<int>(int64_t{m_minChartRecCount} * m_intervalPeriod), m_intervalType);
  return COleDateTimeSpan(0, 0, minutes, 0);
}

COleDateTimeSpan CChartDataSpan::CreateOleDateTimeSpanForIntervalPeriod() const {
  switch (m_intervalType) {
    case kChartIntervalMinute: return COleDateTimeSpan(0, 0, m_intervalPeriod, 0);
    case kChartIntervalHour: return COleDateTimeSpan(0, m_intervalPeriod, 0, 0);
    case kChartIntervalDay: return COleDateTimeSpan(m_intervalPeriod, 0, 0, 0);
    case kChartIntervalWeek: return COleDateTimeSpan(7, 0, 0, 0);
    case kChartIntervalMonth: return COleDateTimeSpan(31, 0, 0, 0);
    default: return COleDateTimeSpan();
  }
}
