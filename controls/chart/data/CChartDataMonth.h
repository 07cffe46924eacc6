// CChartDataMonth: day bars built into bars of calendar months; live
// records are merged by months as the iterator counts them. Contract as
// CChartData's.
#pragma once
#include "CChartDataDay.h"

class CChartDataMonth : public CChartDataDay {
 public:
  CChartDataMonth(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr);

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  CChartDataIterator* GetIterator() override;

 private:
  CChartDataMonthIterator m_monthIterator;
};
