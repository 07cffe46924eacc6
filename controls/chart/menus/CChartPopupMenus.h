// CChartPopupMenus: menus by popup id, and groups of menus whose items form
// one radio set together (the period menus). Owned by the menus manager or
// by a menu for its submenus; UI thread only.
#pragma once
#include <map>
#include <vector>

#include "CChartPopupMenu.h"

class CChartDoc;

class CChartPopupMenus {
 public:
  using CPopupGroup = std::vector<int>;
  using CPopupGroups = std::map<int, CPopupGroup>;

  // Makes the menu with its Win32 popup and keeps it under the id.
  void Add(int id, const char* name, CMatPtr<CChartPopupMenu>* out);
  void Add(CMatPtr<CChartPopupMenu> menu);
  BOOL Get(int id, CMatPtr<CChartPopupMenu>* out) const;
  BOOL Remove(int id);
  void AddPopupMenuToPopupGroup(int groupId, int popupId);
  // Clears every menu of every popup group, then radio-checks the command
  // in the popup (built by the document when needed); FALSE without it.
  BOOL CheckMenuRadioItem(int cmdId, int popupId, CChartDoc* doc);
  // The popup ids kept, in id order.
  std::vector<int> GetIDs() const;

 private:
  std::map<int, CMatPtr<CChartPopupMenu>> m_menus;
  CPopupGroups m_popupGroups;
};
