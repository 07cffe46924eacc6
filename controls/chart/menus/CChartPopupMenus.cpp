/*
 * Stores menus by id under shared ownership and lets several menus act as one radio set.
 */
#include "CChartPopupMenus.h"

#include "CChartDoc.h"

void CChartPopupMenus::Add(int id, const char* name, CMatPtr<CChartPopupMenu>* out) {
  CMatPtr<CChartPopupMenu> menu(new CChartPopupMenu(id, name));
  menu->CreatePopupMenu();
  // A menu already stored under the id is replaced; other holders keep the old one.
  m_menus.insert_or_assign(id, menu);
  if (out) *out = menu;
}

void CChartPopupMenus::Add(CMatPtr<CChartPopupMenu> menu) {
  if (menu.GetPtr()) m_menus.insert_or_assign(menu->GetID(), menu);
}

BOOL CChartPopupMenus::Get(int id, CMatPtr<CChartPopupMenu>* out) const {
  const auto it = m_menus.find(id);
  if (it == m_menus.end()) return FALSE;
  if (out) *out = it->second;
  return TRUE;
}

BOOL CChartPopupMenus::Remove(int id) { return m_menus.erase(id) ? TRUE : FALSE; }

void CChartPopupMenus::AddPopupMenuToPopupGroup(int groupId, int popupId) { m_popupGroups[groupId].push_back(popupId); }

BOOL CChartPopupMenus::CheckMenuRadioItem(int cmdId, int popupId, CChartDoc* doc) {
  // Clearing comes first and covers only menus already stored here; one not yet built has no
  // marks. It also happens when the popup then proves unavailable, so FALSE can leave the groups
  // without a mark.
  for (const auto& [groupId, group] : m_popupGroups)
    for (int member : group) {
      CMatPtr<CChartPopupMenu> menu(nullptr);
      if (Get(member, &menu)) menu->UncheckAllItems();
    }
  CMatPtr<CChartPopupMenu> popup(nullptr);
  if (!doc || !doc->GetPopupMenu(popupId, &popup)) return FALSE;
  popup->CheckMenuRadioItem(static_cast<UINT>(cmdId));
  return TRUE;
}

std::vector<int> CChartPopupMenus::GetIDs() const {
  std::vector<int> ids;
  for (const auto& entry : m_menus) ids.push_back(entry.first);
  return ids;
}
