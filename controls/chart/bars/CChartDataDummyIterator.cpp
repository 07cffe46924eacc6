/*
 * Init takes the count and rewinds; until it has run HasNext is false, and each Next gives an
 * empty bar and uses up one placeholder date.
 */
#include "CChartDataDummyIterator.h"

#include "CChartData.h"

void CChartDataDummyIterator::Init() {
  m_nCount = m_pData->GetCount();
  m_nNext = 0;
}

void CChartDataDummyIterator::Next(double* open, double* high, double* close, double* low, LONG* volume,
                                   CChartJulianDate* date) {
  *open = *high = *close = *low = kEmptyValue;
  *volume = static_cast<LONG>(kEmptyValue);
  COleDateTime when;  // the zero date once the dates run out
  m_pData->GetDate(m_nNext++, &when);
  *date = CChartData::ToJulianDate(when);
}
