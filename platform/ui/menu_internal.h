// Internal to zorui: the menu objects that menu.cpp keeps and the tracking
// reads. One recursive lock guards every menu.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "ui/menu.h"

namespace zorui::menus {

struct Item {
  std::string text;
  UINT id = 0;
  UINT flags = 0;        // MF_* without MF_POPUP and MF_BYPOSITION
  HMENU sub = nullptr;  // a sub-menu, owned by this menu
};

struct Menu {
  bool bar = false;
  std::vector<Item> items;
};

std::recursive_mutex& Lock();
// Lock held: the live menu of a handle, or null.
Menu* Get(HMENU handle);
// A copy of the items (empty for no menu).
std::vector<Item> Items(HMENU handle);
CMenu* Wrapper(HMENU handle);

}  // namespace zorui::menus
