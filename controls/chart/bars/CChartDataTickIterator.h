// CChartDataTickIterator: one bar per tick, from the oldest; Next fills only
// the close (the tick's price), the volume and the date. Init also makes the
// data object hand out live ticks from the first one after the chunk.
// Embedded in its tick data object. UI thread only.
#pragma once
#include "CChartDataIterator.h"

class CChartDataTick;

class CChartDataTickIterator : public CChartDataIterator {
 public:
  explicit CChartDataTickIterator(CChartDataTick* data) : m_pData(data) {}

  BOOL HasNext() override { return m_nIndex >= 1; }
  void Next(double* open, double* high, double* close, double* low, LONG* volume, CChartJulianDate* date) override;
  void Init() override;

 private:
  CChartDataTick* m_pData;
  int m_nIndex = 0;
};
