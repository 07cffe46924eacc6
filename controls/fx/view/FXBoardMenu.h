// The board view's context menu (menu 152): its template, and its first
// popup filled for the board now shown: the stored boards in the Open and
// Remove popups (only the first of each range's size with commands), a
// board any board control shows greyed in Open, Remove of the selected
// symbol, Select Account only with two accounts or more. Any thread; the
// menu belongs to the caller.
#pragma once
#include <string>
#include <vector>

#include "FXBoardLayout.h"
#include "ui/menu.h"

constexpr int IDR_FXBOARD_MENU = 152;
constexpr UINT ID_NEW_FXSYMBOL = 226, ID_INSERT_FXSYMBOL = 265, ID_DEL_FXSYMBOL = 264;
constexpr UINT ID_FX_SELECT_ACCOUNT = 32842, ID_NEW_FXBOARD = 32771, ID_RENAME_FXBOARD = 32807;
constexpr UINT ID_FX_PREFERENCES = 32770;

const ZorMenuTemplate& FXBoardMenu();

struct FXMenuState {
  std::vector<std::string> boards;     // the stored boards, in their order
  std::vector<bool> boardOpen;         // per board: a board control shows it
  std::string selected;                // the selected tile's symbol, "" for none
  int accounts = 0;                    // the user's accounts
  bool editor = false;                 // the symbol editor is there (Add and Insert work)
  bool rename = false;                 // a rename dialog is there
};
// Fills the menu's first popup as the state says; answers that popup.
HMENU FXFillBoardMenu(HMENU menu, const FXMenuState& state);
