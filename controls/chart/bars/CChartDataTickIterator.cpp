/*
 * Walks from the highest index, the oldest tick, down to 0; call Next only after HasNext, or it
 * would select index -1.
 */
#include "CChartDataTickIterator.h"

#include "CChartDataTick.h"

void CChartDataTickIterator::Init() {
  m_nIndex = m_pData->GetCount();
  m_pData->SetNextTickIndex(m_nIndex + 1);
}

void CChartDataTickIterator::Next(double* /*open*/, double* /*high*/, double* close, double* /*low*/, LONG* volume,
                                  CChartJulianDate* date) {
  --m_nIndex;
  m_pData->SetRecIndex(m_nIndex);
  *close = m_pData->GetClose();
  *volume = m_pData->GetVolume();
  *date = m_pData->GetJulianDate();
}
