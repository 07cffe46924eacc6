#include "CChartPanelObject.h"

#include "ChartPanelTypes.h"

using namespace chart_panels;

CChartPanelObject::CChartPanelObject(LONG type, const char* name, LONG panelIndex, LONG indicator)
    : m_nType(type), m_nIndicator(indicator), m_strName(name ? name : ""), m_nPanelIndex(panelIndex) {
  // By the suffix after the last ".", so that a dotted symbol's
  // "BRK.B.close" is a close series as "MSFT.close" is.
  if (m_strName.find('.') == std::string::npos) return;
  const std::string suffix = SuffixOf(m_strName);
  if (suffix == NAME_OPEN) m_nPriceComponent = kOpen;
  else if (suffix == NAME_HIGH) m_nPriceComponent = kHigh;
  else if (suffix == NAME_LOW) m_nPriceComponent = kLow;
  else if (suffix == NAME_CLOSE) m_nPriceComponent = kClose;
}
