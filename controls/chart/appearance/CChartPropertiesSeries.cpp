/*
 * Gives series and drawn-line entries their name and default look on construction, with a null
 * name stored as an empty one.
 */
#include "CChartPropertiesSeries.h"

CChartPropertiesSeries::CChartPropertiesSeries(CChartAppearanceDocument* document, const char* name)
    : m_pDocument(document), m_strName(name ? name : "") {
  (void)m_pDocument;
  // Called from the constructor, so this class's version runs even when a derived class overrides
  // it.
  InitDefault();
}

void CChartPropertiesSeries::InitDefault() {
  // COLORREF keeps red in the lowest byte, so this is blue, and the down colour 0x0000FF is red.
  m_lineColor.Init(0xFF0000);
  m_upColor.Init(0x008000);
  m_downColor.Init(0x0000FF);
  m_weight.Init(1);
}

CChartPropertiesLine::CChartPropertiesLine(const char* name) : m_strName(name ? name : "") { Init(); }

void CChartPropertiesLine::Init() { m_lineColor.Init(0xFF0000); }
