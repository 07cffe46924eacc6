// CChartJulianDate: a record's date as the charting control takes it, the
// Julian day number with the time of day as its fraction (0.0 by default).
// A plain value.
#pragma once

class CChartJulianDate {
 public:
  CChartJulianDate() = default;
  explicit CChartJulianDate(double value) : m_value(value) {}
  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  bool operator==(const CChartJulianDate& other) const { return m_value == other.m_value; }

 private:
  double m_value = 0.0;
};
