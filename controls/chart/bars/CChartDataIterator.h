// CChartDataIterator: walks a data object's records from the oldest to the
// newest as bars of the chart's interval. Embedded in its data object,
// which rewinds it (Init) each time it hands it out; the document walks it
// with HasNext and Next on the chart's UI thread.
#pragma once
#include "CChartJulianDate.h"
#include "mfc/afxdisp.h"
#include "win/wintypes.h"

class CChartDataIterator {
 public:
  virtual ~CChartDataIterator() = default;
  virtual BOOL HasNext() = 0;
  // The next bar. Mind the order: the third pointer receives the close and
  // the fourth the low.
  virtual void Next(double* open, double* high, double* close, double* low, LONG* volume, CChartJulianDate* date) = 0;
  // Back to the oldest record.
  virtual void Init() = 0;

 protected:
  COleDateTime m_dtCurrent;
};
