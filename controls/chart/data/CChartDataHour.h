// CChartDataHour: one-minute bars built into bars of whole hours, with an
// hour iterator and an hour updator in place of the minute ones. Contract
// as CChartData's.
#pragma once
#include "CChartDataMinute.h"

class CChartDataHour : public CChartDataMinute {
 public:
  CChartDataHour(const char* symbol, int requestId, IZorHistMinBar* hist, IZorHistMgr* histMgr);

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  CChartDataIterator* GetIterator() override;

 private:
  CChartDataHourIterator2 m_hourIterator;
};
