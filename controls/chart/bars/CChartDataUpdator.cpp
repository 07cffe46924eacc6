/*
 * Sorts live records into those that change the last bar and those that open another. Both
 * notifications first select record 0, the newest, and SaveDateStart relies on that selection. The
 * first notification sets the bar start itself; later ones hand their distance from it to Decide,
 * which moves it only when a bar opens.
 */
#include "CChartDataUpdator.h"

#include "CChartData.h"

COleDateTime CChartDataUpdator::NewestDate() {
  m_pData->SetRecIndex(0);
  return m_pData->GetRecOleDateTime();
}

void CChartDataUpdator::SaveDateStart() { m_dtBarStart = m_pData->ConvertToEvenPeriod(m_pData->GetRecOleDateTime()); }

void CChartDataUpdator::Decide(int distance) {
  // With a period of 5 minutes and a bar start of 9:00, 9:04 updates the bar, while 9:05 opens
  // one.
  if (distance < m_pData->GetDataSpan()->GetIntervalPeriod()) {
    m_pData->SetDataUpdate();
    return;
  }
  SaveDateStart();
  m_pData->SetDataNew();
}

void CChartDataUpdator::NotifyDataNew() {
  const COleDateTime t = NewestDate();
  if (!m_bStarted) {
    m_bStarted = TRUE;
    m_dtBarStart = m_pData->ConvertToEvenPeriod(t);
    if (t == m_dtBarStart)
      m_pData->SetDataNew();
    else
      m_pData->SetDataUpdate();
    return;
  }
  Decide(DistanceNew(t));
}

void CChartDataUpdator::NotifyDataUpdate() {
  const COleDateTime t = NewestDate();
  if (!m_bStarted) {
    m_bStarted = TRUE;
    m_dtBarStart = m_pData->ConvertToEvenPeriod(t);
    m_pData->SetDataUpdate();
    return;
  }
  Decide(DistanceUpdate(t));
}

int CChartDataUpdatorMinute::DistanceNew(const COleDateTime& t) const {
  return CChartData::GetMinDiff(m_dtBarStart, t);
}

int CChartDataUpdatorHour::DistanceNew(const COleDateTime& t) const {
  return CChartData::GetHoursDiff(m_dtBarStart, t);
}

int CChartDataUpdatorDay::DistanceNew(const COleDateTime& t) const { return static_cast<int>((t - m_dtBarStart).GetTotalDays()); }
int CChartDataUpdatorDay::DistanceUpdate(const COleDateTime& t) const {
  return CChartData::GetDaysDiff(m_dtBarStart, t);
}

int CChartDataUpdatorWeek::DistanceNew(const COleDateTime& t) const {
  // The bar start is already aligned, so the record is aligned too before weeks are counted.
  return CChartData::GetWeeksDiff(m_dtBarStart, m_pData->ConvertToEvenPeriod(t));
}

int CChartDataUpdatorMonth::DistanceNew(const COleDateTime& t) const {
  return CChartData::GetMonthsDiff(m_dtBarStart, t);
}
