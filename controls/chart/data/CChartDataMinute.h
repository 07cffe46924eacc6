// CChartDataMinute: a chunk of one-minute bars (IZorHistMinBar) from which
// the bars of any count of minutes are built; the base of hour data. Its
// records are dated in the process's local time. Contract as CChartData's.
#pragma once
#include "CChartData.h"
#include "CChartDataBarIterators.h"

class CChartDataMinute : public CChartData {
 public:
  CChartDataMinute(const char* symbol, int requestId, IZorHistMinBar* hist, IZorHistMgr* histMgr);
  ~CChartDataMinute() override;

  // Count form with live updates; range form without.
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
  // The minute forms of the user's deliveries.
  void SetDataUpdate() override;
  void SetDataNew() override;

 protected:
  void ProcessOnDataEventInitial() override;
  void ProcessOnDataEventNew() override;
  void ProcessOnDataEventUpdate() override;
  IZorHistBase* GetHistBase() const override { return m_spHist; }
  BOOL GetRecEpoch(LONG* seconds) override;

  CComPtr<IZorHistMinBar> m_spHist;
  CChartDataMinIterator2 m_iterator;
};
