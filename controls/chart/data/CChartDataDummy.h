// CChartDataDummy: the placeholder data object of a chart: no history, a
// record count (50 until set) and the placeholder dates, from which its
// iterator yields empty bars (the charting control's empty-value marker).
// Contract as CChartData's.
#pragma once
#include "CChartData.h"
#include "CChartDataDummyIterator.h"

class CChartDataDummy : public CChartData {
 public:
  CChartDataDummy();

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  void SetCount(int count) override { m_lCount = count; }
  BOOL SetRecIndex(int index) override;
  int GetRecIndex() override { return 0; }
  LONG GetCount() override { return m_lCount; }
  LONG GetVolume() override { return 0; }
  CChartJulianDate GetJulianDate() override { return CChartJulianDate(0.0); }
  COleDateTime GetOleDateTime() override { return COleDateTime(); }
  CChartDataIterator* GetIterator() override;
  COleDateTime& GetRecOleDateTime() override { return m_dtRecord; }

 protected:
  void ProcessOnDataEventInitial() override {}
  void ProcessOnDataEventNew() override {}
  void ProcessOnDataEventUpdate() override {}

 private:
  LONG m_lCount = 50;
  CChartDataDummyIterator m_iterator;
};
