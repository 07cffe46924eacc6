// Menu objects: the table of live menus, their items, and the MFC wrapper.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "menu_internal.h"
#include "ui/afxwin.h"

namespace zorui::menus {
namespace {

// Keeps the live menus in one process-wide table keyed by handle, and builds the menu functions
// and CMenu on top of it. A call takes the shared recursive lock, turns the handle into a Menu
// through Get or Locate, and edits or reads that menu's item vector. Sub-menus are ordinary table
// entries that a parent's item names by handle, so destroying the parent destroys them too. The
// CMenu methods mostly forward their handle to the global functions; m_owns decides whether the
// destructor destroys the menu.
struct Table {
  std::recursive_mutex lock;
  std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
  std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;  // FromHandle's, owning nothing
};

// Built on first use and not deleted, so a menu call from a static destructor at exit still finds
// the table and its lock.
Table& T() {
  static auto* table = new Table;  // for the life of the process
  return *table;
}

// The handle is the address of the Menu object itself. The unique_ptr keeps that address fixed
// when the map rehashes, and it is read before the pointer is moved into the table.
HMENU Make(bool bar) {
  auto menu = std::make_unique<Menu>();
  menu->bar = bar;
  const HMENU handle = reinterpret_cast<HMENU>(menu.get());
  std::lock_guard<std::recursive_mutex> guard(T().lock);
  T().menus.emplace(handle, std::move(menu));
  return handle;
}

// Lock held. Destroys the menu and the sub-menus it owns.
void Destroy(HMENU handle) {
  auto it = T().menus.find(handle);
  if (it == T().menus.end()) return;
  // The entry leaves the table before the sub-menus are visited, so a menu reached again through
  // its own items is not found and the recursion ends. The local pointer keeps the item list alive
  // for the loop below.
  std::unique_ptr<Menu> gone = std::move(it->second);
  T().menus.erase(it);
  // A pointer obtained from FromHandle ends here, together with its menu.
  T().wrappers.erase(handle);
  for (const Item& item : gone->items)
    if (item.sub) Destroy(item.sub);
}

// Lock held: the item named by `position` and `flags`, and the menu holding it.
struct Found {
  Menu* menu = nullptr;
  size_t index = 0;
};
// By position only this menu is looked at. By command, its own items are tried first and then the
// sub-menus depth first, so a command here wins over the same id deeper down. Separators and
// sub-menu items do not match by command. The result points into the item vector, so it holds only
// under the lock and until that vector changes.
Found Locate(HMENU handle, UINT position, UINT flags) {
  Menu* menu = Get(handle);
  if (!menu) return {};
  if (flags & MF_BYPOSITION) {
    if (position >= menu->items.size()) return {};
    return {menu, position};
  }
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const Item& item = menu->items[i];
    if (!item.sub && !(item.flags & MF_SEPARATOR) && item.id == position) return {menu, i};
  }
  for (size_t i = 0; i < menu->items.size(); ++i)
    if (menu->items[i].sub)
      if (Found f = Locate(menu->items[i].sub, position, flags); f.menu) return f;
  return {};
}

// The item argument is a sub-menu handle with MF_POPUP and a command id otherwise; a separator
// ignores it and keeps id 0. MF_POPUP is not stored, because a non-null sub already says it.
Item MakeItem(UINT flags, UINT_PTR item, const char* text) {
  Item it;
  it.flags = flags & ~(MF_BYPOSITION | MF_POPUP);
  if (flags & MF_POPUP)
    it.sub = reinterpret_cast<HMENU>(item);
  else if (!(flags & MF_SEPARATOR))
    it.id = static_cast<UINT>(item);
  if (text && !(flags & MF_SEPARATOR)) it.text = text;
  return it;
}

// The sub-menu handle is read before the erase, which destroys the item holding it. Without
// destroy the sub-menu stays in the table, and whoever removed the item must destroy it or insert
// it again.
BOOL Take(HMENU menu, UINT position, UINT flags, bool destroy) {
  std::lock_guard<std::recursive_mutex> guard(T().lock);
  Found f = Locate(menu, position, flags);
  if (!f.menu) return FALSE;
  const HMENU sub = f.menu->items[f.index].sub;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (destroy && sub) Destroy(sub);
  return TRUE;
}

void Load(HMENU menu, const std::vector<ZorMenuItemTemplate>& items) {
  for (const ZorMenuItemTemplate& t : items) {
    // A template entry with children becomes a sub-menu even when MF_POPUP is not set, and its own
    // id is dropped.
    if (!t.items.empty() || (t.flags & MF_POPUP)) {
      const HMENU sub = CreatePopupMenu();
      Load(sub, t.items);
      // MF_SEPARATOR is masked out because MakeItem would otherwise drop the text of the sub-menu.
      AppendMenu(menu, (t.flags | MF_POPUP) & ~MF_SEPARATOR, reinterpret_cast<UINT_PTR>(sub), t.text.c_str());
    } else {
      AppendMenu(menu, t.flags, t.id, t.text.c_str());
    }
  }
}

}  // namespace

std::recursive_mutex& Lock() { return T().lock; }

// Takes no lock itself. The pointer may be used only while the caller holds the lock, since
// another thread could destroy the menu afterwards.
Menu* Get(HMENU handle) {
  auto it = T().menus.find(handle);
  return it == T().menus.end() ? nullptr : it->second.get();
}

// The copy lets painting and tracking work through the items without holding the lock.
std::vector<Item> Items(HMENU handle) {
  std::lock_guard<std::recursive_mutex> guard(T().lock);
  Menu* menu = Get(handle);
  return menu ? menu->items : std::vector<Item>{};
}

// Made on first request and then reused, so repeated calls for a live menu give the same pointer.
// The table owns it; callers must not delete it.
CMenu* Wrapper(HMENU handle) {
  std::lock_guard<std::recursive_mutex> guard(T().lock);
  if (!Get(handle)) return nullptr;
  auto& slot = T().wrappers[handle];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = handle;
  }
  return slot.get();
}

}  // namespace zorui::menus

using namespace zorui::menus;

HMENU CreatePopupMenu() { return Make(false); }
HMENU CreateMenu() { return Make(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  if (!Get(menu)) return FALSE;
  Destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return Get(menu) ? TRUE : FALSE;
}

// The largest UINT as a position is clamped by InsertMenu to the item count, which puts the item
// at the end.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, const char* text) {
  return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, item, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char* text) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  // A sub-menu must be live before a parent can name it; otherwise nothing is inserted.
  if ((flags & MF_POPUP) && !Get(reinterpret_cast<HMENU>(item))) return FALSE;
  Item made = MakeItem(flags, item, text);
  if (flags & MF_BYPOSITION) {
    Menu* m = Get(menu);
    if (!m) return FALSE;
    const size_t at = std::min<size_t>(position, m->items.size());
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
    return TRUE;
  }
  // By command the new item goes in front of the one found, which may sit in a sub-menu rather
  // than in the menu passed in.
  Found f = Locate(menu, position, flags);
  if (!f.menu) return FALSE;
  f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index), std::move(made));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, false); }

// Both state bits are replaced by those in flags, so passing neither enables the item. The return
// value is the old pair of bits, or all ones when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Found f = Locate(menu, item, flags);
  if (!f.menu) return static_cast<UINT>(-1);
  Item& it = f.menu->items[f.index];
  const UINT before = it.flags & (MF_GRAYED | MF_DISABLED);
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return before;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Found f = Locate(menu, item, flags);
  if (!f.menu) return static_cast<DWORD>(-1);
  Item& it = f.menu->items[f.index];
  const DWORD before = it.flags & MF_CHECKED;
  it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

// Clears the check and bullet from the whole group, then sets both on the chosen item. If that
// item is not in the group, the group ends up with no mark and the result is FALSE.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Menu* m = Get(menu);
  if (!m) return FALSE;
  bool found = false;
  auto mark = [&](Item& it, bool on) {
    it.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    if (on) it.flags |= MF_CHECKED | MFT_RADIOCHECK, found = true;
  };
  if (flags & MF_BYPOSITION) {
    // A last position beyond the end is cut off by the item count.
    for (UINT i = first; i <= last && i < m->items.size(); ++i) mark(m->items[i], i == check);
  } else {
    // By command the group is the run of items from the first's place to
    // the last's, whatever their ids are in between.
    size_t from = m->items.size(), to = m->items.size();
    for (size_t i = 0; i < m->items.size(); ++i) {
      const Item& it = m->items[i];
      if (it.sub || (it.flags & MF_SEPARATOR)) continue;
      // With repeated ids the group starts at the first match of one end and stops at the last
      // match of the other.
      if (it.id == first && from == m->items.size()) from = i;
      if (it.id == last) to = i;
    }
    if (from == m->items.size() || to == m->items.size()) return FALSE;
    // The two ids may stand in the menu in either order. With items 12, 11, 10 and a group of 10
    // to 12, from is 2 and to is 0 until they are swapped.
    if (from > to) std::swap(from, to);
    for (size_t i = from; i <= to; ++i)
      if (!m->items[i].sub && !(m->items[i].flags & MF_SEPARATOR)) mark(m->items[i], m->items[i].id == check);
  }
  return found ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Menu* m = Get(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// A sub-menu item has no command and gives all ones, the same as a bad position; a separator gives
// 0.
UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Menu* m = Get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const Item& it = m->items[static_cast<size_t>(position)];
  return it.sub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Menu* m = Get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(position)].sub;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Found f = Locate(menu, item, flags);
  if (!f.menu) return static_cast<UINT>(-1);
  const Item& it = f.menu->items[f.index];
  return it.flags | (it.sub ? MF_POPUP : 0);
}

std::string ZorGetMenuString(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Found f = Locate(menu, item, flags);
  return f.menu ? f.menu->items[f.index].text : std::string();
}

// With no buffer or no room, returns the full length without the terminator. Otherwise the text is
// cut to fit: "Copy" into a size of 3 copies "Co", adds the terminator and returns 2.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  const std::string text = ZorGetMenuString(menu, item, flags);
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HMENU ZorLoadMenu(const ZorMenuTemplate& resource) {
  const HMENU bar = CreateMenu();
  Load(bar, resource.items);
  return bar;
}

// Drops leading, trailing and doubled separators, here and in the sub-menus. Separator, A,
// separator, separator, B, separator becomes A, separator, B.
void RemoveFunkyMenuSeparators(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Menu* m = Get(menu);
  if (!m) return;
  auto isSeparator = [](const Item& it) { return (it.flags & MF_SEPARATOR) != 0 && !it.sub; };
  std::vector<Item> kept;
  for (Item& it : m->items) {
    if (isSeparator(it) && (kept.empty() || isSeparator(kept.back()))) continue;
    kept.push_back(std::move(it));
  }
  while (!kept.empty() && isSeparator(kept.back())) kept.pop_back();
  m->items = std::move(kept);
  // The nested call takes the lock again on the same thread, which works because it is recursive.
  for (const Item& it : m->items)
    if (it.sub) RemoveFunkyMenuSeparators(it.sub);
}

namespace zorui {

std::vector<ZorMenuItemState> MenuItems(HMENU menu) {
  std::vector<ZorMenuItemState> out;
  for (const Item& it : menus::Items(menu)) {
    ZorMenuItemState s;
    s.text = it.text;
    s.id = it.id;
    s.separator = (it.flags & MF_SEPARATOR) && !it.sub;
    s.popup = it.sub != nullptr;
    s.grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    s.checked = (it.flags & MF_CHECKED) != 0;
    s.radio = (it.flags & MFT_RADIOCHECK) != 0;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace zorui

// CMenu

CMenu::~CMenu() {
  // Wrappers made for FromHandle do not own their menu, so erasing one inside Destroy does not
  // start a second destruction.
  if (m_owns && m_hMenu) ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) { return Wrapper(menu); }

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreatePopupMenu();
  m_owns = true;
  return TRUE;
}

BOOL CMenu::LoadMenu(const ZorMenuTemplate& resource) {
  if (m_hMenu) return FALSE;
  m_hMenu = ZorLoadMenu(resource);
  m_owns = true;
  return TRUE;
}

// Takes ownership, so the menu is destroyed with this object unless it is detached first.
BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !::IsMenu(menu)) return FALSE;
  m_hMenu = menu;
  m_owns = true;
  return TRUE;
}

// Hands the menu to the caller. A popup appended to another menu should be detached, or this
// object's destructor destroys it while the parent's item still names it.
HMENU CMenu::Detach() {
  m_owns = false;
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

// The handle is kept in a local because destroying the menu also deletes its FromHandle wrapper,
// which may be this very object.
BOOL CMenu::DestroyMenu() {
  const HMENU menu = Detach();
  return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, const char* text) { return ::AppendMenu(m_hMenu, flags, item, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, const char* text) {
  return ::InsertMenu(m_hMenu, position, flags, item, text);
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) {
  return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags);
}
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const {
  text = ZorGetMenuString(m_hMenu, item, flags);
  return static_cast<int>(text.size());
}
// An item without a sub-menu gives a null handle, for which FromHandle returns null.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, ignored);
}
