// CChartDataDay: a chunk of day bars (IZorHistDayBar), each dated midnight
// of its day; the base of week and month data. Contract as CChartData's.
#pragma once
#include "CChartData.h"
#include "CChartDataBarIterators.h"

class CChartDataDay : public CChartData {
 public:
  CChartDataDay(const char* symbol, int requestId, IZorHistDayBar* hist, IZorHistMgr* histMgr);
  ~CChartDataDay() override;

  // Both forms with live updates.
  void RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count, CChartDataUser* user) override;
  void RequestData(ULONG count, CChartDataUser* user) override;

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  LONG GetVolume() override;
  COleDateTime GetOleDateTime() override;
  double GetOpen() override;
  double GetClose() override;
  double GetHigh() override;
  double GetLow() override;
  CChartDataIterator* GetIterator() override;
  COleDateTime& GetRecOleDateTime() override;
  void GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                     COleDateTime* date) const override;
  void GetDataUpdate(double* open, double* high, double* low, double* close, LONG* volume,
                     CChartJulianDate* date) const override;

 protected:
  void ProcessOnDataEventInitial() override;
  void ProcessOnDataEventNew() override;
  void ProcessOnDataEventUpdate() override;
  IZorHistBase* GetHistBase() const override { return m_spHist; }

  CComPtr<IZorHistDayBar> m_spHist;
  CChartDataDayIterator2 m_iterator;
};
