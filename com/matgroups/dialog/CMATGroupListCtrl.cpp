/*
 * Keeps group names in a one-column list, sorts them by rebuilding the list, and drags a row's
 * name out as clipboard data.
 */
#include "CMATGroupListCtrl.h"

#include <cstring>
#include <set>

CMATGroupListCtrl::CMATGroupListCtrl()
    : m_clipFormat(static_cast<CLIPFORMAT>(RegisterClipboardFormat("MATClipboardFormat"))) {}

void CMATGroupListCtrl::AddGroupName(const std::string& name) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = 0;
  std::string text = name;
  item.pszText = text.data();
  InsertItem(&item);
}

void CMATGroupListCtrl::GetGroupName(int index, std::string& name) const {
  char buffer[255] = {};
  GetItemText(index, 0, buffer, sizeof buffer);
  name = buffer;
}

void CMATGroupListCtrl::UnSelectAllItems() {
  for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, 0, LVIS_SELECTED);
}

// The set both orders the names and drops repeats, and the rising index keeps that order on
// insertion. Emptying the list loses the selection, so a caller that needs one must select again.
void CMATGroupListCtrl::SortItemsAscending() {
  // Copies of the texts (as a 254-byte buffer holds them), ordered by bytes.
  std::set<std::string> names;
  for (int i = 0; i < GetItemCount(); ++i) {
    char buffer[254] = {};
    GetItemText(i, 0, buffer, sizeof buffer);
    names.insert(buffer);
  }
  DeleteAllItems();
  int index = 0;
  for (const std::string& name : names) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index++;
    std::string text = name;
    item.pszText = text.data();
    InsertItem(&item);
  }
}

LRESULT CMATGroupListCtrl::OnBeginDrag(const NMLISTVIEW* drag) {
  if (!drag) return 0;
  std::string name;
  GetGroupName(drag->iItem, name);
  // One byte more than the name, for the closing zero that memcpy copies with it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, name.size() + 1);
  if (!block) return 0;
  std::memcpy(GlobalLock(block), name.c_str(), name.size() + 1);
  GlobalUnlock(block);
  COleDataSource source;
  // The data source owns the block from here on, so this method does not free it.
  source.CacheGlobalData(m_clipFormat, block);
  source.DoDragDrop(DROPEFFECT_COPY);
  return 0;
}
