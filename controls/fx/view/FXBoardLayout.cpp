/*
 * Computes the board's grid, its arrow and drop targets and its menu ids, and paints the tiles.
 * FXPlaceTiles writes each tile's rectangle into the document, and the arrow, drop and paint
 * functions read those rectangles back, so tiles must be placed before the others are called.
 * Neighbours are found by probing points just outside a tile's edges, not by index arithmetic.
 */
#include "FXBoardLayout.h"

#include <algorithm>

// Never below 1, even for a zero tile width, as FXPlaceTiles divides by the result.
int FXColumns(LONG tileWidth, LONG clientWidth) {
  return tileWidth > 0 && clientWidth > tileWidth ? static_cast<int>(clientWidth / tileWidth) : 1;
}

CSize FXPlaceTiles(CFXDocument& doc, CSize tile, LONG clientWidth) {
  const int columns = FXColumns(tile.cx, clientWidth);
  for (int i = 0; i < doc.GetCount(); ++i) {
    const LONG x = (i % columns) * tile.cx, y = (i / columns) * tile.cy;
    doc.GetItemAt(i)->m_rect = CRect(x, y, x + tile.cx, y + tile.cy);
  }
  // Rounds up: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows; an empty board gives 0.
  const int rows = (doc.GetCount() + columns - 1) / columns;
  return CSize(clientWidth, rows * tile.cy);
}

FXKeyMove FXArrowTarget(const CFXDocument& doc, const CFXItem& from, UINT key) {
  const CRect& r = from.m_rect;
  FXKeyMove move;
  switch (key) {
    case VK_LEFT:
      move.to = doc.ItemFromPoint(CPoint(r.left - 4, r.top + 2));
      // In the first column the probe falls left of the board, so a point in the row above is
      // tried.
      if (!move.to) move.to = doc.LastItem(CPoint(r.left - 4, r.top - 2));
      break;
    case VK_UP:
      move.to = doc.ItemFromPoint(CPoint(r.left + 4, r.top - 4));
      break;
    case VK_RIGHT:
      move.to = doc.ItemFromPoint(CPoint(r.right + 2, r.bottom - 4));
      // A rectangle's bottom is exclusive, so r.bottom is already the next row's first line.
      if (!move.to) move.to = doc.ItemFromPoint(CPoint(4, r.bottom));
      move.newSymbol = move.to == nullptr;
      break;
    case VK_DOWN:
      move.to = doc.ItemFromPoint(CPoint(r.right - 4, r.bottom + 4));
      break;
    default:
      break;
  }
  return move;
}

FXDropPlace FXDropTarget(const CFXDocument& doc, const CFXItem& dragged, POINT point) {
  FXDropPlace place;
  CFXItem* target = doc.ItemFromPoint(point);
  if (!target) return place;
  place.move = true;
  place.after = target;
  // Left of the middle means before the target, told as after its predecessor, or null for the
  // first tile.
  if (point.x < (target->m_rect.left + target->m_rect.right) / 2) {
    const int index = doc.GetItemIndex(target);
    place.after = index > 0 ? doc.GetItemAt(index - 1) : nullptr;
  }
  // Onto itself or just after the tile before it: the same place.
  const int at = doc.GetItemIndex(&dragged);
  const CFXItem* before = at > 0 ? doc.GetItemAt(at - 1) : nullptr;
  // The head tile has no predecessor, so dropping it at the head needs the third test.
  if (place.after == &dragged || (place.after && place.after == before) || (!place.after && at == 0))
    place = FXDropPlace{};
  return place;
}

int FXDropMarkerHeight(LONG tileHeight) { return std::max<LONG>(tileHeight - 24, 1); }

UINT FXBoardMenuId(UINT first, UINT last, size_t index) {
  return index <= last - first ? first + static_cast<UINT>(index) : 0;
}

int FXBoardMenuIndex(UINT id, UINT first, UINT last, size_t names) {
  // The range is checked first because the unsigned subtraction below would wrap for a smaller id.
  if (id < first || id > last) return -1;
  const size_t index = id - first;
  return index < names ? static_cast<int>(index) : -1;
}

void FXDrawBoard(CDC* dc, CFXDocument& doc, CFXPrefs& look, const CRect& clip, LONG clientWidth) {
  dc->FillSolidRect(clip, look.m_colorBackground);
  if (doc.GetCount() == 0) {
    dc->SelectObject(&look.m_fontBidAsk);
    dc->SetTextColor(look.m_colorSymbol);
    dc->SetBkMode(TRANSPARENT);
    CRect top(0, 0, clientWidth, clip.bottom);
    dc->DrawText("(Click to add pair symbols)", &top, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  for (int i = 0; i < doc.GetCount(); ++i) {
    CFXItem* item = doc.GetItemAt(i);
    const CRect& r = item->m_rect;
    if (r.left < clip.right && clip.left < r.right && r.top < clip.bottom && clip.top < r.bottom)
      item->DrawItem(dc, look, FALSE);
  }
}
