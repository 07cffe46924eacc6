// CChartDataDocument: the chart document as the data layer sees it: the
// user of its data objects, and the two failures that reach it through the
// registry of live charts and through its data manager rather than from a
// data object. The chart document implements it; it registers itself with
// CChartMgr for its lifetime. UI thread only.
#pragma once
#include "CChartDataUser.h"

class CChartDataDocument : public CChartDataUser {
 public:
  // A request could not be sent: the text says so.
  virtual void ProcessErrorRequestData(const char* text) = 0;
  // A request of this document failed (after ProcessErrorHist); retry or
  // placeholder bars are the document's decision.
  virtual void ProcessDataWithError(CChartData* data) = 0;

 protected:
  ~CChartDataDocument() = default;
};
