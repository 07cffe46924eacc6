// A chart document as the chart's data layer sees it, for the layer's
// tests: registered with the registry of live charts for its lifetime, it
// records each delivery with what the data object and the registry showed
// at that moment, and can run a test's step inside one. On the test's
// thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "CChartData.h"
#include "CChartDataMinute.h"
#include "CChartDataTick.h"
#include "CChartDataDocument.h"
#include "CChartMgr.h"

namespace zortest {

struct ChartDelivery {
  std::string what;  // the operation's name: "SetDataInitial", "ProcessErrorHist", ...
  const CChartData* data = nullptr;
  // As they were when the delivery came.
  COleDateTime start, end;
  BOOL waiting = FALSE;  // the registry's waiting flag of this document
  enumHistErrorType error = errNoError;
  int lastErrorCode = 0;
  int current = -1;
  std::string text;
};

class ChartDocumentRecorder : public CChartDataDocument {
 public:
  ChartDocumentRecorder() { CChartMgr::Register(this); }
  ~ChartDocumentRecorder() { CChartMgr::Unregister(this); }
  ChartDocumentRecorder(const ChartDocumentRecorder&) = delete;
  ChartDocumentRecorder& operator=(const ChartDocumentRecorder&) = delete;

  void SetDataInitial(const CChartData* data) override { Add("SetDataInitial", data); }
  void SetDataPrevious(const CChartData* data) override { Add("SetDataPrevious", data); }
  void SetDataTickNew(const CChartDataTick* data) override { Add("SetDataTickNew", static_cast<const CChartData*>(data)); }
  void SetDataMinuteNew(const CChartDataMinute* data) override {
    Add("SetDataMinuteNew", static_cast<const CChartData*>(data));
  }
  void ProcessErrorHist(CChartData* data, enumHistErrorType error, int lastErrorCode, int current) override {
    ChartDelivery d = Made("ProcessErrorHist", data);
    d.error = error;
    d.lastErrorCode = lastErrorCode;
    d.current = current;
    Keep(d);
  }
  void SetDataMinuteUpdate(const CChartDataMinute* data) override {
    Add("SetDataMinuteUpdate", static_cast<const CChartData*>(data));
  }
  void SetDataUpdate(const CChartData* data) override { Add("SetDataUpdate", data); }
  void SetDataNew(const CChartData* data) override { Add("SetDataNew", data); }
  void ProcessErrorRequestData(const char* text) override {
    ChartDelivery d = Made("ProcessErrorRequestData", nullptr);
    d.text = text;
    Keep(d);
  }
  void ProcessDataWithError(CChartData* data) override { Add("ProcessDataWithError", data); }

  // The names of the deliveries so far, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ChartDelivery& d : deliveries) names.push_back(d.what);
    return names;
  }

  std::vector<ChartDelivery> deliveries;
  std::function<void(const ChartDelivery&)> onDelivery;  // runs inside each delivery

 private:
  ChartDelivery Made(const char* what, const CChartData* data) {
    ChartDelivery d;
    d.what = what;
    d.data = data;
    if (data) {
      d.start = data->GetDateStart();
      d.end = data->GetDateEnd();
    }
    d.waiting = CChartMgr::IsAnyPendingRequest(this);
    return d;
  }
  void Add(const char* what, const CChartData* data) { Keep(Made(what, data)); }
  void Keep(const ChartDelivery& d) {
    deliveries.push_back(d);
    if (onDelivery) onDelivery(d);
  }
};

}  // namespace zortest
