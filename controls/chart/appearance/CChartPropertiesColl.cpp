/*
 * Keeps templates in an id map, a name map and an order list, which Add, Remove and Clear change
 * together. The id decides whether a template is admitted; lookups use the maps and iteration uses
 * the list.
 */
#include "CChartPropertiesColl.h"

#include <algorithm>

void CChartPropertiesColl::Add(CMatPtr<CChartProperties> properties) {
  const int id = properties->GetID();
  if (m_byID.count(id)) return;
  m_byID.emplace(id, properties);
  // With ids 1 and 2 both named "A", both stay in the id map and the list, but looking up "A"
  // gives id 2.
  m_byName.insert_or_assign(properties->GetName(), properties);
  m_order.push_back(properties);
}

BOOL CChartPropertiesColl::Get(int id, CMatPtr<CChartProperties>* out) const {
  const auto found = m_byID.find(id);
  if (found == m_byID.end()) return FALSE;
  if (out) *out = found->second;
  return TRUE;
}

BOOL CChartPropertiesColl::Get(const char* name, CMatPtr<CChartProperties>* out) const {
  const auto found = m_byName.find(name ? name : "");
  if (found == m_byName.end()) return FALSE;
  if (out) *out = found->second;
  return TRUE;
}

void CChartPropertiesColl::Remove(int id) {
  const auto found = m_byID.find(id);
  if (found == m_byID.end()) return;
  const auto first = std::find_if(m_order.begin(), m_order.end(),
                                  [&](const CMatPtr<CChartProperties>& p) { return p->GetID() == id; });
  if (first != m_order.end()) m_order.erase(first);
  // Copied out first, because erasing the id entry makes found invalid.
  const std::string name = found->second->GetName();
  m_byID.erase(found);
  m_byName.erase(name);
}

void CChartPropertiesColl::Clear() {
  m_byID.clear();
  m_byName.clear();
  m_order.clear();
}
