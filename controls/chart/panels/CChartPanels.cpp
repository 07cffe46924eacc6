/*
 * Keeps the same panels in two structures: m_panels owns them by name, and m_order points to them
 * from top to bottom. The pointers hold because std::map does not move its elements when others
 * are added or erased. AddPanel and RemovePanel change both structures and then call ResetIndexes,
 * so that a panel's index matches its position.
 */
#include "CChartPanels.h"

#include <algorithm>

#include "ChartPanelTypes.h"

using namespace chart_panels;

void CChartPanels::AddPanel(LONG index, const char* name, CChartPanel** out) {
  const std::string key = name ? name : "";
  if (m_panels.count(key)) return;
  // Asked before the emplace, or a first volume panel would find itself and go above the bottom
  // panel. With the main panel at 0 and "MSFT.volume" at 1, a new panel takes 1 and the volume
  // panel moves to 2.
  const bool belowVolume = IsVolumePanelPresent() && !m_order.empty();
  CChartPanel* panel = &m_panels.emplace(key, CChartPanel(index, key.c_str())).first->second;
  if (belowVolume)
    m_order.insert(m_order.end() - 1, panel);
  else
    m_order.push_back(panel);
  ResetIndexes();
  if (out) *out = panel;
}

BOOL CChartPanels::GetPanel(const char* name, CChartPanel** out) {
  const auto found = m_panels.find(name ? name : "");
  if (found == m_panels.end()) return FALSE;
  if (out) *out = &found->second;
  return TRUE;
}

BOOL CChartPanels::GetPanel(LONG index, CChartPanel** out) {
  if (index < 0 || static_cast<size_t>(index) >= m_order.size()) return FALSE;
  for (auto& entry : m_panels)
    if (entry.second.GetIndex() == index) {
      if (out) *out = &entry.second;
      return TRUE;
    }
  return FALSE;
}

BOOL CChartPanels::GetPanelByObjectName(const char* name, CChartPanel** out) {
  for (auto& entry : m_panels)
    if (entry.second.GetObject(name, nullptr)) {
      if (out) *out = &entry.second;
      return TRUE;
    }
  return FALSE;
}

BOOL CChartPanels::IsMainPanelPresent() const { return m_panels.count(NAME_MAIN) != 0; }

BOOL CChartPanels::IsVolumePanelPresent() const {
  return std::any_of(m_panels.begin(), m_panels.end(), [](const auto& entry) {
    return entry.first.find('.') != std::string::npos && SuffixOf(entry.first) == NAME_VOL;
  });
}

void CChartPanels::RemovePanel(const char* name) {
  const auto found = m_panels.find(name ? name : "");
  if (found == m_panels.end()) return;
  // The pointer must leave m_order before the map erases the panel, or ResetIndexes would write
  // through a dangling pointer.
  const auto first = std::find(m_order.begin(), m_order.end(), &found->second);
  if (first != m_order.end()) m_order.erase(first);
  m_panels.erase(found);
  ResetIndexes();
}

void CChartPanels::ResetIndexes() {
  for (size_t i = 0; i < m_order.size(); ++i) m_order[i]->SetIndex(static_cast<LONG>(i));
}

void CChartPanels::Clear() {
  m_order.clear();
  m_panels.clear();
}
