// The bar iterators of the minute, hour, day, week and month data. One walk
// merges records into a bar while their distance from the bar's first
// record stays below the interval period; the five differ only in the
// distance unit, where it is measured from and the date the bar is given:
//   minute: minutes from the aligned start, then record to record; the bar start
//   hour:   hours from the first record's own time, the mark moved by the
//           records that step into another hour; the bar start (whole hour)
//   day:    days from the aligned start, then record to record; 12:00 of the bar start
//   week:   weeks between the Sundays of successive records; 12:00 of the bar's Sunday
//   month:  months between successive records; 12:00 of the first of the month
// Each is embedded in its data object, which outlives it. UI thread only.
#pragma once
#include "CChartDataIterator.h"

class CChartData;

class CChartDataBarIterator : public CChartDataIterator {
 public:
  enum class Kind { kMinute, kHour, kDay, kWeek, kMonth };

  CChartDataBarIterator(CChartData* data, Kind kind) : m_pData(data), m_kind(kind) {}

  BOOL HasNext() override { return m_nIndex >= 1; }
  void Next(double* open, double* high, double* close, double* low, LONG* volume, CChartJulianDate* date) override;
  void Init() override;

 private:
  // The distance of b from a in the kind's unit.
  int Distance(const COleDateTime& a, const COleDateTime& b) const;
  // Takes the selected record as the bar's first.
  void OpenBar();
  // Merges the selected record into the bar.
  void AddToBar();

  CChartData* m_pData;
  const Kind m_kind;
  int m_nIndex = 0;
  int m_nPeriod = 1;
  double m_dOpen = 0, m_dHigh = 0, m_dClose = 0, m_dLow = 0;
  LONG m_lVolume = 0;
  int m_bNewBar = TRUE;
  CChartJulianDate m_barDate;
  COleDateTime m_dtBarStart;
  COleDateTime m_dtPrevious;
};

class CChartDataMinIterator2 : public CChartDataBarIterator {
 public:
  explicit CChartDataMinIterator2(CChartData* data) : CChartDataBarIterator(data, Kind::kMinute) {}
};
class CChartDataHourIterator2 : public CChartDataBarIterator {
 public:
  explicit CChartDataHourIterator2(CChartData* data) : CChartDataBarIterator(data, Kind::kHour) {}
};
class CChartDataDayIterator2 : public CChartDataBarIterator {
 public:
  explicit CChartDataDayIterator2(CChartData* data) : CChartDataBarIterator(data, Kind::kDay) {}
};
class CChartDataWeekIterator : public CChartDataBarIterator {
 public:
  explicit CChartDataWeekIterator(CChartData* data) : CChartDataBarIterator(data, Kind::kWeek) {}
};
class CChartDataMonthIterator : public CChartDataBarIterator {
 public:
  explicit CChartDataMonthIterator(CChartData* data) : CChartDataBarIterator(data, Kind::kMonth) {}
};
