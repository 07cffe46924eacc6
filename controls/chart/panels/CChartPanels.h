// CChartPanels: the mirror's panels by name and in display order (index 0
// at the top). A new panel goes above a bottom volume panel, else to the
// bottom, and every panel's index is its position. Owns its panels (their
// addresses stay while they are there); owned by CChartPanelsMgr; UI thread.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CChartPanel.h"
#include "ChartPanelTypes.h"

class CChartPanels {
 public:
  using Order = std::vector<CChartPanel*>;
  // The main panel's name and the series names' suffixes.
  static constexpr const char* NAME_MAIN = chart_panels::NAME_MAIN;
  static constexpr const char* NAME_OPEN = chart_panels::NAME_OPEN;
  static constexpr const char* NAME_HIGH = chart_panels::NAME_HIGH;
  static constexpr const char* NAME_LOW = chart_panels::NAME_LOW;
  static constexpr const char* NAME_CLOSE = chart_panels::NAME_CLOSE;
  static constexpr const char* NAME_VOL = chart_panels::NAME_VOL;

  // Nothing, out untouched, when a panel of that name is there; the index
  // given is replaced by the panel's position.
  void AddPanel(LONG index, const char* name, CChartPanel** out);
  BOOL GetPanel(const char* name, CChartPanel** out);
  // The first panel in name order of that index.
  BOOL GetPanel(LONG index, CChartPanel** out);
  // The first panel in name order that holds an object of that name.
  BOOL GetPanelByObjectName(const char* name, CChartPanel** out);
  BOOL IsMainPanelPresent() const;
  // A panel named after a volume series ("MSFT.volume", "BRK.B.volume").
  BOOL IsVolumePanelPresent() const;
  void RemovePanel(const char* name);
  void ResetIndexes();
  void Clear();
  size_t Size() const { return m_order.size(); }
  CZorIterator<Order> GetIterator() { return CZorIterator<Order>(&m_order); }

 private:
  std::map<std::string, CChartPanel> m_panels;
  Order m_order;
};
