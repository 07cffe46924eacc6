/*
 * Stores the objects of one panel in a map by name and answers queries by walking that map, which
 * gives name order. Iterators read a snapshot buffer that both GetIteratorObjects overloads share,
 * so a new call refills what an earlier iterator was reading. A null name counts as the empty
 * name.
 */
#include "CChartPanel.h"

#include "ChartPanelTypes.h"

namespace {
LONG Asked(LONG type) { return type == SCX_OBJECT_LINES ? SCX_OBJECT_TREND_LINE : type; }
}  // namespace

void CChartPanel::AddObject(const char* name, LONG type, LONG indicator) {
  const std::string key = name ? name : "";
  // The object takes the panel's index of this moment; SetIndex keeps it in step when the panel
  // later changes position.
  m_objects.insert_or_assign(key, CMatPtr<CChartPanelObject>(new CChartPanelObject(type, key.c_str(), m_nIndex,
                                                                                   indicator)));
}

BOOL CChartPanel::GetObject(const char* name, CMatPtr<CChartPanelObject>* out) const {
  const auto found = m_objects.find(name ? name : "");
  if (found == m_objects.end()) return FALSE;
  if (out) *out = found->second;
  return TRUE;
}

void CChartPanel::RemoveObject(const char* name) { m_objects.erase(name ? name : ""); }

void CChartPanel::RemoveAllObjects(LONG type) {
  std::erase_if(m_objects, [&](const auto& entry) { return entry.second->GetType() == type; });
}

void CChartPanel::RemoveLineObjects() {
  for (LONG type : {SCX_OBJECT_TREND_LINE, SCX_OBJECT_SPEED_LINE, SCX_OBJECT_GANN_LINE}) RemoveAllObjects(type);
}

void CChartPanel::SetIndex(LONG index) {
  m_nIndex = index;
  for (auto& entry : m_objects) entry.second->SetPanelIndex(index);
}

CZorIterator<CChartPanel::Objects> CChartPanel::GetIteratorObjects() {
  // The buffer holds its own references, so erasing from m_objects during an iteration neither
  // disturbs the iterator nor frees the object it stands on.
  m_iteration.clear();
  for (const auto& entry : m_objects) m_iteration.push_back(entry.second);
  return CZorIterator<Objects>(&m_iteration);
}

CZorIterator<CChartPanel::Objects> CChartPanel::GetIteratorObjects(LONG type) {
  m_iteration.clear();
  for (const auto& entry : m_objects)
    if (entry.second->GetType() == Asked(type)) m_iteration.push_back(entry.second);
  return CZorIterator<Objects>(&m_iteration);
}

int CChartPanel::GetCountObjectType(LONG type) const {
  int count = 0;
  for (const auto& entry : m_objects)
    if (entry.second->GetType() == Asked(type)) ++count;
  return count;
}

BOOL CChartPanel::HasIndicators() const { return GetCountObjectType(SCX_SERIES_INDICATOR) > 0; }
