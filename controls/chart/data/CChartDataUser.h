// CChartDataUser: how a data object hands its results to its user, the
// chart document. Called on the chart's UI thread, from the history
// events; the data object holds its user without owning it and asks the
// registry of live charts before each call whether it still exists.
#pragma once
#include "idl/zorhist.h"

class CChartData;
class CChartDataTick;
class CChartDataMinute;

class CChartDataUser {
 public:
  // The first chunk of a chart has arrived.
  virtual void SetDataInitial(const CChartData* data) = 0;
  // A chunk of older data has arrived.
  virtual void SetDataPrevious(const CChartData* data) = 0;
  // Live ticks have arrived (GetNewTickData hands them out).
  virtual void SetDataTickNew(const CChartDataTick* data) = 0;
  // A live record opens a new minute or hour bar.
  virtual void SetDataMinuteNew(const CChartDataMinute* data) = 0;
  // A request failed; isCurrentRequest says whether it was the chart's current one.
  virtual void ProcessErrorHist(CChartData* data, enumHistErrorType error, int lastErrorCode,
                                int isCurrentRequest) = 0;
  // A live record changes the last minute or hour bar.
  virtual void SetDataMinuteUpdate(const CChartDataMinute* data) = 0;
  // A live record changes the last day, week or month bar.
  virtual void SetDataUpdate(const CChartData* data) = 0;
  // A live record opens a new day, week or month bar.
  virtual void SetDataNew(const CChartData* data) = 0;

 protected:
  ~CChartDataUser() = default;
};
