// Pop-up menus in the Win32 shape: a menu is a list of items (commands,
// separators, sub-menus) with check, radio and greyed marks, made in code or
// from a template. TrackPopupMenu shows it as a top-level window of class
// "#32768" (its text "Menu") at a screen point and waits, on the calling thread, until an item
// is picked or the menu is cancelled: the window driver (ui/driver.h) sees the
// menu first and may pick (zorui::PickMenuItem) or cancel it; then, on a
// screen, a person picks with the mouse or the keys (arrows, Enter, Escape,
// the underlined letter); headless, a menu nobody answered is cancelled.
// Menus themselves may be made and changed on any thread (one lock guards
// them); a menu window lives on the thread that tracks it.
#pragma once
#include <string>
#include <vector>

#include "ui/wnd.h"

class CWnd;

// Item flags (AppendMenu, InsertMenu, the state answers).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MFT_RADIOCHECK = 0x0200;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;

// The class of a tracked menu's window.
#define ZOR_MENU_CLASS "#32768"

// A menu resource: items in order; an item with `items` is a sub-menu, an
// item with MF_SEPARATOR a separator.
struct ZorMenuItemTemplate {
  std::string text;
  UINT id = 0;
  UINT flags = MF_STRING;
  std::vector<ZorMenuItemTemplate> items = {};
};
struct ZorMenuTemplate {
  int resourceId = 0;
  std::vector<ZorMenuItemTemplate> items;
};
inline ZorMenuItemTemplate ZorMenuSeparator() { return ZorMenuItemTemplate{"", 0, MF_SEPARATOR}; }

extern "C" {
ZOR_PLATFORM_API HMENU CreatePopupMenu();
ZOR_PLATFORM_API HMENU CreateMenu();
// Destroys the menu and its sub-menus.
ZOR_PLATFORM_API BOOL DestroyMenu(HMENU menu);
ZOR_PLATFORM_API BOOL IsMenu(HMENU menu);
// `item`: the new item's command id, or with MF_POPUP the sub-menu (which
// the menu then owns).
ZOR_PLATFORM_API BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, const char* text);
// Before the item named by `position` (by command or by position as the
// flags say; -1 or past the end by position: at the end).
ZOR_PLATFORM_API BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char* text);
// Takes an item out; DeleteMenu destroys a sub-menu it held, RemoveMenu
// hands it back to the caller. By command the whole tree is searched.
ZOR_PLATFORM_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
ZOR_PLATFORM_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// MF_GRAYED / MF_DISABLED / MF_ENABLED; answers the item's previous state or -1.
ZOR_PLATFORM_API UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// MF_CHECKED / MF_UNCHECKED; answers the previous check (MF_CHECKED or 0) or -1.
ZOR_PLATFORM_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks `check` with a radio mark and clears the other items first..last.
ZOR_PLATFORM_API BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
ZOR_PLATFORM_API int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 for a sub-menu or no item (0 for a separator).
ZOR_PLATFORM_API UINT GetMenuItemID(HMENU menu, int position);
ZOR_PLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
// The item's flags (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR,
// MFT_RADIOCHECK ...) or -1 when there is no such item.
ZOR_PLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
ZOR_PLATFORM_API int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
// Shows the menu at a screen point (x, y its top-left corner, kept on the
// screen) owned by `owner`, and waits as the header says. With
// TPM_RETURNCMD it answers the picked command (0 when cancelled); else it
// posts WM_COMMAND with the command to the owner and answers TRUE when an
// item was picked.
ZOR_PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                     const RECT* ignored);
}

// A menu from a template, as a menu resource loads: a menu bar whose
// items (usually one sub-menu) are the template's.
ZOR_PLATFORM_API HMENU ZorLoadMenu(const ZorMenuTemplate& resource);
ZOR_PLATFORM_API std::string ZorGetMenuString(HMENU menu, UINT item, UINT flags);

// MFC's menu object. An object made by CreatePopupMenu or LoadMenu owns its
// menu (destroyed with it); GetSubMenu and FromHandle give wrappers that own
// nothing and live as long as the menu.
class ZOR_PLATFORM_API CMenu {
 public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU menu);

  BOOL CreatePopupMenu();
  BOOL LoadMenu(const ZorMenuTemplate& resource);
  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR item = 0, const char* text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, const char* text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags);
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, std::string& text, UINT flags) const;
  CMenu* GetSubMenu(int position) const;
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored = nullptr);

 private:
  bool m_owns = false;
};

// Clean-up of a menu built from parts: doubled separators, and separators
// at the start or the end of the menu or of a sub-menu, are deleted.
ZOR_PLATFORM_API void RemoveFunkyMenuSeparators(HMENU menu);

namespace zorui {

// The menu a tracked menu window shows (null for other windows).
ZOR_PLATFORM_API HMENU MenuOfWindow(HWND menuWindow);
// One item of a menu as a person sees it.
struct ZorMenuItemState {
  std::string text;  // "&" marks kept, the accelerator after "\t"
  UINT id = 0;
  bool separator = false, popup = false, grayed = false, checked = false, radio = false;
};
ZOR_PLATFORM_API std::vector<ZorMenuItemState> MenuItems(HMENU menu);
// While a menu is tracked (from the driver's TrackMenu, on its thread):
// picks the command `id` anywhere in the menu's tree as a person would;
// false when there is no such command or it is greyed (the menu stays).
ZOR_PLATFORM_API bool PickMenuItem(HWND menuWindow, UINT id);
// Opens the sub-menu at `position` of a tracked menu window (as a person
// pointing at it): answers the sub-menu's window, null when that item has
// no sub-menu or is greyed.
ZOR_PLATFORM_API HWND OpenSubMenu(HWND menuWindow, int position);
// Cancels the tracked menu (as Escape, or a click elsewhere).
ZOR_PLATFORM_API bool CancelMenu(HWND menuWindow);

}  // namespace zorui
