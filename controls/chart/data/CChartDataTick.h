// CChartDataTick: a chunk of ticks (IZorHistTick), one bar each, dated in
// the process's local time; live ticks are appended by the history object
// and handed out one by one with GetNewTickData. Contract as CChartData's.
#pragma once
#include "CChartData.h"
#include "CChartDataTickIterator.h"

class CChartDataTick : public CChartData {
 public:
  CChartDataTick(const char* symbol, int requestId, IZorHistTick* hist, IZorHistMgr* histMgr);
  ~CChartDataTick() override;

  // Every form; without a filter all ticks. A failure to send is reported
  // through the registry as "Error in SendRequest for tick data ".
  void RequestData(ULONG count, enumTickRequestFilter filter, CChartDataUser* user) override;
  void RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count, enumTickRequestFilter filter,
                   CChartDataUser* user) override;
  void RequestData(const COleDateTime& start, const COleDateTime& end, ULONG count, CChartDataUser* user) override;
  void RequestData(ULONG count, CChartDataUser* user) override;

  COleDateTime ConvertToEvenPeriod(COleDateTime t) const override;
  LONG GetVolume() override;
  COleDateTime GetOleDateTime() override;
  double GetClose() override;
  double GetPrice() override;
  CChartDataIterator* GetIterator() override;
  COleDateTime& GetRecOleDateTime() override;

  // The next live tick after those the iterator walked (oldest first); TRUE
  // when one was handed out.
  BOOL GetNewTickData(double* price, LONG* volume, CChartJulianDate* date) const;
  // The 1-based number, oldest first, of the next tick to hand out.
  void SetNextTickIndex(int number) { m_nNextTick = number; }
  int GetNextTickIndex() const { return m_nNextTick; }

 protected:
  void ProcessOnDataEventInitial() override;
  void ProcessOnDataEventNew() override;
  void ProcessOnDataEventUpdate() override;
  IZorHistBase* GetHistBase() const override { return m_spHist; }
  BOOL GetRecEpoch(LONG* seconds) override;

 private:
  void Send(const COleDateTime& start, const COleDateTime& end, ULONG count, enumTickRequestFilter filter,
            CChartDataUser* user);

  CComPtr<IZorHistTick> m_spHist;
  // 0 until the iterator's Init: nothing to hand out before.
  mutable int m_nNextTick = 0;
  CChartDataTickIterator m_iterator;
};
