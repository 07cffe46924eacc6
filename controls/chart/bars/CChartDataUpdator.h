// The live updators: for each live record (the data object's newest) one
// decides whether it changes the chart's last bar (SetDataUpdate) or opens
// a new one (SetDataNew), by its distance from the bar start it keeps. Owned
// by its data object and called by it for hetNew and hetUpdate, on the
// chart's UI thread.
//   minute: minutes from the bar start; hour: whole hours; day: days;
//   week: weeks between Sundays; month: month starts passed.
#pragma once
#include "mfc/afxdisp.h"
#include "win/wintypes.h"

class CChartData;

class CChartDataUpdator {
 public:
  explicit CChartDataUpdator(CChartData* data) : m_pData(data) {}
  virtual ~CChartDataUpdator() = default;
  CChartDataUpdator(const CChartDataUpdator&) = delete;
  CChartDataUpdator& operator=(const CChartDataUpdator&) = delete;

  // hetNew: the first live record opens a bar when it lies on a bar start.
  virtual void NotifyDataNew();
  // hetUpdate: the first live record updates the last bar.
  virtual void NotifyDataUpdate();

  COleDateTime GetBarStart() const { return m_dtBarStart; }
  BOOL IsStarted() const { return m_bStarted; }

 protected:
  // The distance of t from the bar start in whole units, as a hetNew
  // measures it (half a second added against rounding) and as a hetUpdate
  // does (the same, but for days: the fraction dropped).
  virtual int DistanceNew(const COleDateTime& t) const = 0;
  virtual int DistanceUpdate(const COleDateTime& t) const { return DistanceNew(t); }
  // Bar start = the bar start of the current record's date.
  void SaveDateStart();

  CChartData* m_pData;
  COleDateTime m_dtBarStart;
  int m_bStarted = FALSE;

 private:
  // The newest record's date, selected as the current record.
  COleDateTime NewestDate();
  void Decide(int distance);
};

class CChartDataUpdatorMinute : public CChartDataUpdator {
 public:
  using CChartDataUpdator::CChartDataUpdator;

 protected:
  int DistanceNew(const COleDateTime& t) const override;
};

class CChartDataUpdatorHour : public CChartDataUpdator {
 public:
  using CChartDataUpdator::CChartDataUpdator;

 protected:
  int DistanceNew(const COleDateTime& t) const override;
};

class CChartDataUpdatorDay : public CChartDataUpdator {
 public:
  using CChartDataUpdator::CChartDataUpdator;

 protected:
  int DistanceNew(const COleDateTime& t) const override;
  int DistanceUpdate(const COleDateTime& t) const override;
};

// Week and month data count their live records in weeks and months, as
// their iterators do, so that a record inside the current week or month
// updates its bar.
class CChartDataUpdatorWeek : public CChartDataUpdatorDay {
 public:
  using CChartDataUpdatorDay::CChartDataUpdatorDay;

 protected:
  int DistanceNew(const COleDateTime& t) const override;
  int DistanceUpdate(const COleDateTime& t) const override { return DistanceNew(t); }
};

class CChartDataUpdatorMonth : public CChartDataUpdatorDay {
 public:
  using CChartDataUpdatorDay::CChartDataUpdatorDay;

 protected:
  int DistanceNew(const COleDateTime& t) const override;
  int DistanceUpdate(const COleDateTime& t) const override { return DistanceNew(t); }
};
