// CChartPanelObject: one object of the charting control as the mirror
// records it: its type, the control's indicator code of an indicator, its
// name, the panel it is on, and the price it carries when its name ends in
// ".open", ".high", ".low" or ".close". Shared through CMatPtr by its panel
// and the mirror's iteration buffers; copyable. UI thread.
#pragma once
#include <string>

#include "win/wintypes.h"

class CChartPanelObject {
 public:
  static constexpr int kNone = -1, kOpen = 1, kHigh = 2, kLow = 3, kClose = 4;

  CChartPanelObject() = default;
  CChartPanelObject(LONG type, const char* name, LONG panelIndex, LONG indicator);

  std::string GetName() const { return m_strName; }
  LONG GetType() const { return m_nType; }
  LONG GetIndicator() const { return m_nIndicator; }
  LONG GetPanelIndex() const { return m_nPanelIndex; }
  void SetPanelIndex(LONG index) { m_nPanelIndex = index; }
  BOOL IsOHLCTypeOpen() const { return m_nPriceComponent == kOpen; }
  BOOL IsOHLCTypeHigh() const { return m_nPriceComponent == kHigh; }
  BOOL IsOHLCTypeLow() const { return m_nPriceComponent == kLow; }
  BOOL IsOHLCTypeClose() const { return m_nPriceComponent == kClose; }

 private:
  LONG m_nType = -1;
  LONG m_nIndicator = -1;
  std::string m_strName;
  LONG m_nPanelIndex = -1;
  LONG m_nPriceComponent = kNone;
};
