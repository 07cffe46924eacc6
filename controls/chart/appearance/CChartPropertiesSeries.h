// CChartPropertiesSeries: the look of one series or indicator of a chart,
// keyed by its series name; CChartPropertiesLine: the colour of one drawn
// line, keyed by its object name. Shared through CMatPtr by the templates
// that hold them (a clone shares its source's series entries). UI thread.
#pragma once
#include <string>

#include "CChartChangeIndicator.h"

class CChartAppearanceDocument;

class CChartPropertiesSeries {
 public:
  CChartPropertiesSeries(CChartAppearanceDocument* document, const char* name);
  virtual ~CChartPropertiesSeries() = default;
  // Line 0xFF0000, up 0x008000, down 0x0000FF, weight 1.
  virtual void InitDefault();

  std::string GetName() const { return m_strName; }

  CChartColourValue m_lineColor;
  CChartColourValue m_upColor;
  CChartColourValue m_downColor;
  CChartNumberValue m_weight;

 private:
  CChartAppearanceDocument* m_pDocument;
  std::string m_strName;
};

class CChartPropertiesLine {
 public:
  explicit CChartPropertiesLine(const char* name);
  virtual ~CChartPropertiesLine() = default;
  // Line 0xFF0000.
  virtual void Init();

  std::string GetName() const { return m_strName; }

  CChartColourValue m_lineColor;

 private:
  std::string m_strName;
};
