/*
 * Builds the board's context menu in two steps: a shared template, then a fill that adapts a menu
 * made from it to an FXMenuState. The fill edits the menu in place, dropping, replacing and
 * greying entries and listing the stored boards in two popups. Entries are located by command id,
 * but the two board popups by their text, so the template and the lookup share the same constants.
 */
#include "FXBoardMenu.h"

namespace {
// The board popups are found by their texts, as the names go in after the
// template's single placeholder entry.
constexpr const char* kOpenText = "&Open FX Board";
constexpr const char* kRemoveText = "Remove &FX Board";

// The text must match exactly, ampersand included; null when no popup has it, which FillBoards
// accepts.
HMENU FindPopup(HMENU popup, const char* text) {
  for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
    if (GetSubMenu(popup, i) && ZorGetMenuString(popup, static_cast<UINT>(i), MF_BYPOSITION) == text)
      return GetSubMenu(popup, i);
  return nullptr;
}

void FillBoards(HMENU sub, const FXMenuState& state, UINT first, UINT last, bool greyOpen) {
  // Without stored boards the greyed "(none)" stays; otherwise it is deleted so that the names
  // take its place.
  if (!sub || state.boards.empty()) return;
  DeleteMenu(sub, 0, MF_BYPOSITION);
  for (size_t i = 0; i < state.boards.size(); ++i) {
    const UINT id = FXBoardMenuId(first, last, i);
    // A board with no entry in boardOpen counts as not shown.
    UINT flags = MF_STRING;
    // Past the range's end a name is listed but has no command.
    if (id == 0 || (greyOpen && i < state.boardOpen.size() && state.boardOpen[i])) flags |= MF_GRAYED;
    AppendMenu(sub, flags, id, state.boards[i].c_str());
  }
}
}  // namespace

const ZorMenuTemplate& FXBoardMenu() {
  static const ZorMenuTemplate menu{
      IDR_FXBOARD_MENU,
      {ZorMenuItemTemplate{
          "FX Board",
          0,
          MF_POPUP,
          {ZorMenuItemTemplate{"Select &Account...", ID_FX_SELECT_ACCOUNT}, ZorMenuSeparator(),
           ZorMenuItemTemplate{"&Add Symbol", ID_NEW_FXSYMBOL},
           ZorMenuItemTemplate{"&Insert Symbol\tIns", ID_INSERT_FXSYMBOL},
           ZorMenuItemTemplate{"Remo&ve %s\tCtrl+Del", ID_DEL_FXSYMBOL}, ZorMenuSeparator(),
           ZorMenuItemTemplate{"&New FX Board", ID_NEW_FXBOARD},
           ZorMenuItemTemplate{kOpenText, 0, MF_POPUP, {ZorMenuItemTemplate{"(none)", 0, MF_GRAYED}}},
           ZorMenuItemTemplate{kRemoveText, 0, MF_POPUP, {ZorMenuItemTemplate{"(none)", 0, MF_GRAYED}}},
           ZorMenuItemTemplate{"Rena&me FX Board...", ID_RENAME_FXBOARD}, ZorMenuSeparator(),
           ZorMenuItemTemplate{"P&references...", ID_FX_PREFERENCES}}}}};
  return menu;
}

// Expects a menu fresh from the template: a second fill would delete a board's name as if it were
// the placeholder and append the whole list again.
HMENU FXFillBoardMenu(HMENU menu, const FXMenuState& state) {
  HMENU popup = GetSubMenu(menu, 0);
  if (!popup) return nullptr;
  if (state.accounts < 2) {
    DeleteMenu(popup, ID_FX_SELECT_ACCOUNT, MF_BYCOMMAND);
    // With Select Account gone, its separator would be left heading the popup.
    if (GetMenuState(popup, 0, MF_BYPOSITION) & MF_SEPARATOR) DeleteMenu(popup, 0, MF_BYPOSITION);
  }
  // "Remo&ve %s" with the symbol; "Remove " and greyed without a selection.
  const std::string remove = state.selected.empty() ? "Remove " : "Remo&ve " + state.selected + "\tCtrl+Del";
  const UINT removeFlags = MF_BYCOMMAND | MF_STRING | (state.selected.empty() ? MF_GRAYED : 0);
  // The position is taken before the entry is deleted, so the new one goes back in the same place.
  const int at = [&] {
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
      if (GetMenuItemID(popup, i) == ID_DEL_FXSYMBOL) return i;
    return -1;
  }();
  if (at >= 0) {
    DeleteMenu(popup, static_cast<UINT>(at), MF_BYPOSITION);
    InsertMenu(popup, static_cast<UINT>(at), MF_BYPOSITION | (removeFlags & ~MF_BYCOMMAND), ID_DEL_FXSYMBOL,
               remove.c_str());
  }
  // Typing a symbol needs its editor.
  if (!state.editor) {
    EnableMenuItem(popup, ID_NEW_FXSYMBOL, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(popup, ID_INSERT_FXSYMBOL, MF_BYCOMMAND | MF_GRAYED);
  } else if (state.selected.empty()) {
    // Insert puts the symbol before the selected tile, so without a selection only Add stays
    // enabled.
    EnableMenuItem(popup, ID_INSERT_FXSYMBOL, MF_BYCOMMAND | MF_GRAYED);
  }
  if (!state.rename) EnableMenuItem(popup, ID_RENAME_FXBOARD, MF_BYCOMMAND | MF_GRAYED);
  FillBoards(FindPopup(popup, kOpenText), state, ID_FXBOARD_OPEN_FIRST, ID_FXBOARD_OPEN_LAST, true);
  // Passing false leaves boards that are on show removable.
  FillBoards(FindPopup(popup, kRemoveText), state, ID_FXBOARD_REMOVE_FIRST, ID_FXBOARD_REMOVE_LAST, false);
  return popup;
}
