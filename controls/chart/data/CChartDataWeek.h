// CChartDataWeek: day bars built into bars of weeks that start on Sunday;
// live records are merged by weeks as the iterator counts them. Contract
// as CChartData's.
#pragma once
#include "CChartDataDay.h"

class CChartDataWeek : public CChartDataDay {
 public:
  CChartDataWeek(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr);

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  CChartDataIterator* GetIterator() override;

 private:
  CChartDataWeekIterator m_weekIterator;
};
