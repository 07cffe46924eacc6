/*
 * Marks itself as a dummy and refuses every record selection, leaving the bars to its embedded
 * iterator.
 */
#include "CChartDataDummy.h"

CChartDataDummy::CChartDataDummy() : m_iterator(this) { SetDummy(); }

COleDateTime CChartDataDummy::ConvertToEvenPeriod(COleDateTime) const { return COleDateTime(); }

BOOL CChartDataDummy::SetRecIndex(int) { return FALSE; }

CChartDataIterator* CChartDataDummy::GetIterator() {
  m_iterator.Init();
  return &m_iterator;
}
