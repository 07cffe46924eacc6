// CChartDataSpan: what a chart shows and how much history it asks for: the
// bar interval (type and period) and the span of history (an amount in
// units of its own type), or, when the minimum chart record count is above
// 0, that many bars. A plain value passed between the document, the data
// objects, the data manager and the templates.
#pragma once
#include <cstdint>

#include "mfc/afxdisp.h"
#include "win/wintypes.h"

class CChartDataSpan {
 public:
  // Span 0 of no type, period 1 of no type, no minimum.
  CChartDataSpan() = default;
  CChartDataSpan(LONG span, int spanType, int intervalPeriod, int intervalType)
      : m_span(span), m_spanType(spanType), m_intervalPeriod(intervalPeriod), m_intervalType(intervalType) {}

  // All five fields, the minimum chart record count included.
  BOOL operator==(const CChartDataSpan& other) const;

  LONG GetSpan() const { return m_span; }
  void SetSpan(LONG span) { m_span = span; }
  int GetSpanType() const { return m_spanType; }
  void SetSpanType(int type) { m_spanType = type; }
  int GetIntervalPeriod() const { return m_intervalPeriod; }
  void SetIntervalPeriod(int period) { m_intervalPeriod = period; }
  int GetIntervalType() const { return m_intervalType; }
  void SetIntervalType(int type) { m_intervalType = type; }
  void SetMinimumChartRecCount(int count) { m_minChartRecCount = count; }
  int GetMinimumChartRecCount() const { return m_minChartRecCount; }

  BOOL IsIntervalTypeMin() const;
  BOOL IsIntervalTypeHour() const;
  BOOL IsIntervalTypeDay() const;
  BOOL IsIntervalTypeWeek() const;
  BOOL IsIntervalTypeMonth() const;
  BOOL IsIntervalTypeTick() const;
  BOOL IsSpanTypeMin() const;
  BOOL IsSpanTypeHour() const;
  BOOL IsSpanTypeDay() const;
  BOOL IsSpanTypeWeek() const;
  BOOL IsSpanTypeMonth() const;
  BOOL IsSpanTypeTick() const;

  // Minutes of one unit of an interval type (a tick counts one), 0 for no type.
  static int MinutesPerUnit(int type);
  // Period x minutes per unit of the interval type; span x those of the
  // span type. Held to the range of an int.
  int GetIntervalPeriodInMinutes() const;
  int GetIntervalSpanInMinutes() const;

  // The length of history to ask for: the span, or the minimum count of bars.
  COleDateTimeSpan CreateOleDateTimeSpanForServerRequest() const;
  // The length of one bar (a week is 7 days and a month 31 whatever the
  // period; ticks and no type have none).
  COleDateTimeSpan CreateOleDateTimeSpanForIntervalPeriod() const;

 private:
  LONG m_span = 0;
  int m_spanType = -1;
  int m_intervalPeriod = 1;
  int m_intervalType = -1;
  int m_minChartRecCount = 0;
};
