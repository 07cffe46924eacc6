// The board view's rules without its window: the grid the tiles are placed
// in, which tile an arrow key moves to, where a dragged tile would land, the
// drop marker's height, and the board menus' command ids. Pure functions on
// the document's tiles (document coordinates); user-interface thread.
#pragma once
#include <string>

#include "CFXDocument.h"

// Places the tiles row by row from the top-left, as many columns as whole
// tiles fit the client's width (at least one). Answers the board's size.
CSize FXPlaceTiles(CFXDocument& doc, CSize tile, LONG clientWidth);
int FXColumns(LONG tileWidth, LONG clientWidth);

// What an arrow key does from the selected tile.
struct FXKeyMove {
  CFXItem* to = nullptr;  // the tile to select; null: none
  bool newSymbol = false;  // Right past the last tile: start a new symbol at the end
};
FXKeyMove FXArrowTarget(const CFXDocument& doc, const CFXItem& from, UINT key);

// Where a tile dragged to `point` would land: after `after`, or at the head.
struct FXDropPlace {
  bool move = false;
  CFXItem* after = nullptr;  // null with move: the head of the board
};
FXDropPlace FXDropTarget(const CFXDocument& doc, const CFXItem& dragged, POINT point);
// The drop marker: the tile's height less its margins, at least one pixel.
int FXDropMarkerHeight(LONG tileHeight);

// The board menus: an entry per stored board, each popup's ids in a range
// of its own; names past a range's end get no command (id 0), so no entry
// of one popup takes an id of the other.
constexpr UINT ID_FXBOARD_OPEN_FIRST = 34000, ID_FXBOARD_OPEN_LAST = 34010;
constexpr UINT ID_FXBOARD_REMOVE_FIRST = 34200, ID_FXBOARD_REMOVE_LAST = 34210;
UINT FXBoardMenuId(UINT first, UINT last, size_t index);
// The board index of a command of that range, -1 outside it or past the names.
int FXBoardMenuIndex(UINT id, UINT first, UINT last, size_t names);

// The board view's face without a window: the background over `clip`, the
// tiles that meet it, or the hint to add pairs on an empty board.
void FXDrawBoard(CDC* dc, CFXDocument& doc, CFXPrefs& look, const CRect& clip, LONG clientWidth);
