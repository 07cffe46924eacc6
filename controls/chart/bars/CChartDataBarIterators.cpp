/*
 * Merges a data object's records, the newest at index 0, into bars from the oldest to the newest.
 * Init must come first: it sets the index one past the oldest record and reads the interval
 * period. Each Next opens a bar with one record and merges those after it until their summed
 * distance reaches the period. The walk moves the data object's selected record, which other users
 * of that object share.
 */
#include "CChartDataBarIterators.h"

#include "CChartData.h"
#include "SaturatingSum.h"

void CChartDataBarIterator::Init() {
  m_nIndex = m_pData->GetCount();
  m_nPeriod = m_pData->GetDataSpan()->GetIntervalPeriod();
  m_dOpen = m_dHigh = m_dClose = m_dLow = 0.0;
  m_lVolume = 0;
  m_bNewBar = TRUE;
}

int CChartDataBarIterator::Distance(const COleDateTime& a, const COleDateTime& b) const {
  switch (m_kind) {
    case Kind::kMinute: return CChartData::GetMinDiff(a, b);
    case Kind::kHour: return CChartData::GetHoursDiff(a, b);
    case Kind::kDay: return CChartData::GetDaysDiff(a, b);
    case Kind::kWeek: return CChartData::GetWeeksDiff(a, b);
    case Kind::kMonth: return CChartData::GetMonthsDiff(a, b);
  }
  return 0;
}

void CChartDataBarIterator::OpenBar() {
  // The hour iterator measures from the first record's own time.
  if (m_kind == Kind::kHour) m_dtPrevious = m_dtCurrent;
  // The next pass copies this aligned time to m_dtPrevious, so except for hours the first distance
  // counts from the bar start.
  m_dtCurrent = m_pData->ConvertToEvenPeriod(m_dtCurrent);
  m_barDate = CChartData::ToJulianDate(m_dtCurrent);
  m_dtBarStart = m_dtCurrent;
  m_bNewBar = FALSE;
  m_dOpen = m_pData->GetOpen();
  m_dHigh = m_pData->GetHigh();
  m_dLow = m_pData->GetLow();
  m_dClose = m_pData->GetClose();
  m_lVolume = m_pData->GetVolume();
}

void CChartDataBarIterator::AddToBar() {
  const double high = m_pData->GetHigh(), low = m_pData->GetLow();
  if (high > m_dHigh) m_dHigh = high;
  if (low < m_dLow) m_dLow = low;
  m_dClose = m_pData->GetClose();
  AddSaturating(m_lVolume, m_pData->GetVolume());
}

void CChartDataBarIterator::Next(double* open, double* high, double* close, double* low, LONG* volume,
                                 CChartJulianDate* date) {
  --m_nIndex;
  int distance = 0;
  while (m_nIndex >= 0) {
    if (m_kind != Kind::kHour) m_dtPrevious = m_dtCurrent;
    m_pData->SetRecIndex(m_nIndex);
    m_dtCurrent = m_pData->GetRecOleDateTime();
    if (m_bNewBar) {
      OpenBar();
      --m_nIndex;
      continue;
    }
    if (m_kind == Kind::kWeek || m_kind == Kind::kMonth) m_dtCurrent = m_pData->ConvertToEvenPeriod(m_dtCurrent);
    const int d = Distance(m_dtPrevious, m_dtCurrent);
    // With a period of 5 minutes, records at 9:00, 9:02, 9:04 and 9:05 add up 2, 4 and 5: the
    // first three form a bar and 9:05 ends it.
    distance += d;
    if (distance >= m_nPeriod) {
      // This record opens the next bar: it is read again then.
      ++m_nIndex;
      break;
    }
    AddToBar();
    if (m_kind == Kind::kHour && d != 0) m_dtPrevious = m_dtCurrent;
    --m_nIndex;
  }
  *open = m_dOpen;
  *high = m_dHigh;
  *close = m_dClose;
  *low = m_dLow;
  *volume = m_lVolume;
  if (m_kind == Kind::kMinute || m_kind == Kind::kHour) {
    *date = m_barDate;
  } else {
    *date = CChartJulianDate(CChartData::ToJulianDate(m_dtBarStart.GetYear(), m_dtBarStart.GetMonth(),
                                                      m_dtBarStart.GetDay(), 12, 0, 0));
  }
  m_bNewBar = TRUE;
}
