// CChartPopupMenu: one menu of a chart window (context, styles, indicators,
// intervals, periods, templates), its radio groups, the submenus it shows and
// the item it checked last. Owned through CMatPtr by the document's menus
// manager and by the menus that show it as a submenu; UI thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CMatPtr.h"
#include "ui/menu.h"
#include "mfc/afxobj.h"

class CChartPopupMenus;

class CChartPopupMenu : public CObject {
 public:
  // The ids of one radio set, in the order they were added: the first and
  // the last bound the radio range in the menu.
  using CButtonGroup = std::vector<int>;
  using CButtonGroups = std::map<int, CButtonGroup>;

  CChartPopupMenu(int id, const char* name);
  ~CChartPopupMenu() override;
  CChartPopupMenu(const CChartPopupMenu&) = delete;
  CChartPopupMenu& operator=(const CChartPopupMenu&) = delete;

  const std::string& GetName() const { return m_strName; }
  int GetID() const { return m_nID; }
  HMENU GetHMenu() const { return m_pMenu ? m_pMenu->GetSafeHmenu() : nullptr; }
  BOOL CreatePopupMenu();

  BOOL AppendMenu(UINT flags, UINT id, const char* text);
  // The child's menu as a submenu captioned with its name; the child is
  // kept with this menu when that worked.
  BOOL AppendMenuPopup(CMatPtr<CChartPopupMenu> child);
  void AddToButtonGroup(int groupId, int cmdId);

  // check: radio-checks within the item's group (plain check outside any),
  // remembers the item and answers whether it was checked before.
  // Uncheck: only a checked item, and forgets the remembered one.
  BOOL CheckMenuItem(UINT id, BOOL check);
  // Radio-checks the id within its group; nothing when no group holds it.
  void CheckMenuRadioItem(UINT id);
  virtual void CheckLastMenuItem(BOOL check);
  UINT ToggleMenuItem(UINT id);
  BOOL IsChecked(UINT id) const;
  UINT GetMenuState(UINT id, UINT flags) const;
  BOOL IsMenuItemIDPresent(int id) const;
  void EnableMenuItem(int id, BOOL enable);
  void EnableAll(BOOL enable);
  void UncheckAllItems();
  void ModifyMenuItem(int id, const char* text);
  void SetLastMenuItemID(int id) { m_nLastMenuItemID = id; }
  int GetLastMenuItemID() const { return m_nLastMenuItemID; }
  void SetRememberLastClick(BOOL remember) { m_bRememberLastClick = remember; }
  BOOL GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out) const;

 private:
  const CButtonGroup* GroupOf(int id) const;

  std::unique_ptr<CMenu> m_pMenu;
  std::string m_strName;
  int m_nID;
  int m_nLastMenuItemID = -1;
  BOOL m_bRememberLastClick = TRUE;
  std::unique_ptr<CChartPopupMenus> m_pChildren;
  CButtonGroups m_buttonGroups;
};
