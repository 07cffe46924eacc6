// BarsPrinter: zorhost's --bars requests, each one chart's data: once the
// host is logged in it asks the chart's data layer for the symbol's bars of
// the interval and period, as a chart first asks (the request length of the
// interval's initial span, live updates on), and prints on the host thread
// one line per bar, oldest first, "bar symbol=S time=YYYYMMDD-HH:MM:SS
// open=O high=H low=L close=C volume=V" (the bar's start in local time, as
// the chart dates it), then "bar live=new ..." or "bar live=update ..." for
// each live change of the newest bar, and BarsError for a request that
// failed. Registered as a live chart for its lifetime; the owner creates
// and destroys it on the host thread.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CChartDataDocument.h"
#include "CChartDataMgr.h"
#include "HostOptions.h"
#include "idl/zorhist.h"

class BarsPrinter : public CChartDataDocument {
 public:
  BarsPrinter(IZorHistMgr* histMgr, BarsRequest request);
  ~BarsPrinter();
  BarsPrinter(const BarsPrinter&) = delete;
  BarsPrinter& operator=(const BarsPrinter&) = delete;

  // Sends the request; prints why it cannot go.
  void Request();

  void SetDataInitial(const CChartData* data) override;
  void SetDataPrevious(const CChartData*) override {}
  void SetDataTickNew(const CChartDataTick* data) override;
  void SetDataMinuteNew(const CChartDataMinute* data) override;
  void ProcessErrorHist(CChartData* data, enumHistErrorType error, int lastErrorCode, int isCurrentRequest) override;
  void SetDataMinuteUpdate(const CChartDataMinute* data) override;
  void SetDataUpdate(const CChartData* data) override;
  void SetDataNew(const CChartData* data) override;
  void ProcessErrorRequestData(const char* text) override;
  void ProcessDataWithError(CChartData*) override {}

 private:
  void PrintLive(const char* kind, const CChartData* data, bool dayBased);
  void PrintBar(const char* live, double julian, double open, double high, double low, double close, LONG volume);

  const BarsRequest m_request;
  CChartDataMgr m_dataMgr;
  CMatPtr<CChartData> m_data{nullptr};
};

// Prints the bars of each request, one chart each.
class BarsPrinters {
 public:
  BarsPrinters(IZorHistMgr* histMgr, const std::vector<BarsRequest>& requests);

 private:
  std::vector<std::unique_ptr<BarsPrinter>> m_printers;
};
