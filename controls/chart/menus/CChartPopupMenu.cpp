/*
 * Wraps one Win32 popup menu and adds radio groups, a remembered item and shared ownership of
 * submenus. CreatePopupMenu has to succeed first; until then the other calls alter no menu.
 * CheckMenuItem looks the id up in the groups filled by AddToButtonGroup and records it in
 * m_nLastMenuItemID, which CheckLastMenuItem uses later.
 */
#include "CChartPopupMenu.h"

#include "CChartPopupMenus.h"

CChartPopupMenu::CChartPopupMenu(int id, const char* name)
    : m_strName(name ? name : ""), m_nID(id), m_pChildren(std::make_unique<CChartPopupMenus>()) {}

CChartPopupMenu::~CChartPopupMenu() {
  // The submenus are menus of their own, cached apart: hand them back
  // before this menu goes, so they outlive it.
  if (HMENU menu = GetHMenu())
    for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i)
      if (::GetSubMenu(menu, i)) ::RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
}

BOOL CChartPopupMenu::CreatePopupMenu() {
  if (m_pMenu) return TRUE;
  auto menu = std::make_unique<CMenu>();
  if (!menu->CreatePopupMenu()) return FALSE;
  // Stored only after success, so a non-null m_pMenu means that a real popup exists and a failed
  // call can be repeated.
  m_pMenu = std::move(menu);
  return TRUE;
}

BOOL CChartPopupMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  return m_pMenu ? m_pMenu->AppendMenu(flags, id, text) : FALSE;
}

BOOL CChartPopupMenu::AppendMenuPopup(CMatPtr<CChartPopupMenu> child) {
  if (!m_pMenu || !child.GetPtr() || !child->GetHMenu()) return FALSE;
  if (!m_pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(child->GetHMenu()), child->GetName().c_str()))
    return FALSE;
  // Holding the child keeps its HMENU alive for as long as this menu shows it.
  m_pChildren->Add(child);
  return TRUE;
}

void CChartPopupMenu::AddToButtonGroup(int groupId, int cmdId) { m_buttonGroups[groupId].push_back(cmdId); }

// Returns a pointer into m_buttonGroups, or null for an id outside every group.
const CChartPopupMenu::CButtonGroup* CChartPopupMenu::GroupOf(int id) const {
  for (const auto& [groupId, group] : m_buttonGroups)
    for (int member : group)
      if (member == id) return &group;
  return nullptr;
}

BOOL CChartPopupMenu::CheckMenuItem(UINT id, BOOL check) {
  if (!m_pMenu) return FALSE;
  // Read before any change, since the answer is the earlier state.
  const BOOL was = IsChecked(id);
  if (check) {
    // The radio call clears the whole id range from front to back, so a group's lowest id must be
    // added first and its highest last.
    if (const CButtonGroup* group = GroupOf(static_cast<int>(id)))
      m_pMenu->CheckMenuRadioItem(group->front(), group->back(), id, MF_BYCOMMAND);
    else
      m_pMenu->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    m_nLastMenuItemID = static_cast<int>(id);
  } else if (was) {
    m_pMenu->CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    m_nLastMenuItemID = -1;
  }
  return was;
}

void CChartPopupMenu::CheckMenuRadioItem(UINT id) {
  if (!m_pMenu) return;
  if (const CButtonGroup* group = GroupOf(static_cast<int>(id)))
    m_pMenu->CheckMenuRadioItem(group->front(), group->back(), id, MF_BYCOMMAND);
}

// Does nothing when remembering is switched off, even though CheckMenuItem still records the id.
void CChartPopupMenu::CheckLastMenuItem(BOOL check) {
  if (!m_bRememberLastClick || m_nLastMenuItemID == -1) return;
  CheckMenuItem(static_cast<UINT>(m_nLastMenuItemID), check);
}

UINT CChartPopupMenu::ToggleMenuItem(UINT id) {
  const BOOL checked = IsChecked(id);
  CheckMenuItem(id, !checked);
  return checked ? 0 : MF_CHECKED;
}

UINT CChartPopupMenu::GetMenuState(UINT id, UINT flags) const {
  return m_pMenu ? m_pMenu->GetMenuState(id, flags) : static_cast<UINT>(-1);
}

BOOL CChartPopupMenu::IsChecked(UINT id) const {
  const UINT state = GetMenuState(id, MF_BYCOMMAND);
  // The -1 of an absent item has every bit set, MF_CHECKED included, so it must be ruled out
  // before the bit is tested.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

BOOL CChartPopupMenu::IsMenuItemIDPresent(int id) const {
  return GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

void CChartPopupMenu::EnableMenuItem(int id, BOOL enable) {
  if (m_pMenu)
    m_pMenu->EnableMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void CChartPopupMenu::EnableAll(BOOL enable) {
  m_nLastMenuItemID = -1;
  if (!m_pMenu) return;
  for (int i = 0; i < m_pMenu->GetMenuItemCount(); ++i) {
    // The entry that opens a submenu keeps its state, so the submenu can still be opened; the
    // items inside are handled by the recursion below.
    if (m_pMenu->GetSubMenu(i)) continue;
    m_pMenu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  }
  for (int id : m_pChildren->GetIDs()) {
    CMatPtr<CChartPopupMenu> child(nullptr);
    if (m_pChildren->Get(id, &child)) child->EnableAll(enable);
  }
}

// Covers this menu's own items only, without descending into submenus.
void CChartPopupMenu::UncheckAllItems() {
  m_nLastMenuItemID = -1;
  if (!m_pMenu) return;
  for (int i = 0; i < m_pMenu->GetMenuItemCount(); ++i)
    m_pMenu->CheckMenuItem(static_cast<UINT>(i), MF_BYPOSITION | MF_UNCHECKED);
}

void CChartPopupMenu::ModifyMenuItem(int id, const char* text) {
  if (!m_pMenu || !IsMenuItemIDPresent(id)) return;
  // By command: the item keeps its place, flags and marks; only its text changes.
  const UINT state = GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND);
  int position = -1;
  for (int i = 0; i < m_pMenu->GetMenuItemCount(); ++i)
    if (m_pMenu->GetMenuItemID(i) == static_cast<UINT>(id)) position = i;
  if (position < 0) return;
  // Deleting moves the following items up, so inserting at the same position restores the order.
  // The state was read earlier because it goes with the item.
  m_pMenu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
  m_pMenu->InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK)),
                      static_cast<UINT_PTR>(id), text);
}

BOOL CChartPopupMenu::GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out) const { return m_pChildren->Get(id, out); }
