// CChartDataDummyIterator: the placeholder's records, as many as its count:
// empty bars (open, high, close, low and volume the charting control's
// empty-value marker -987654321) dated by the placeholder dates in turn, the
// zero date once they run out. Embedded in its placeholder. UI thread only.
#pragma once
#include "CChartDataIterator.h"

class CChartData;

class CChartDataDummyIterator : public CChartDataIterator {
 public:
  static constexpr double kEmptyValue = -987654321.0;

  explicit CChartDataDummyIterator(CChartData* data) : m_pData(data) {}

  BOOL HasNext() override { return m_nNext < m_nCount; }
  void Next(double* open, double* high, double* close, double* low, LONG* volume, CChartJulianDate* date) override;
  void Init() override;

 private:
  CChartData* m_pData;
  int m_nCount = 0;
  int m_nNext = 0;
};
