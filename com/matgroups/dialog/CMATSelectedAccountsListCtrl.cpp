/*
 * Shows a group's accounts as two-column rows and reads, finds, sorts and selects them by row
 * index. The class keeps no copy of its own, so each read gives the cell's current text.
 * InsertColumns must come before AddRow, since a row's account goes into column 1.
 */
#include "CMATSelectedAccountsListCtrl.h"

#include <cstring>

namespace {

// Compares two rows' accounts by the indexes they had when the sort began.
int CompareFunction(LPARAM first, LPARAM second, LPARAM list) {
  const auto* self = reinterpret_cast<const CMATSelectedAccountsListCtrl*>(list);
  return std::strcmp(self->GetAccount(static_cast<int>(first)).c_str(),
                     self->GetAccount(static_cast<int>(second)).c_str());
}

}  // namespace

void CMATSelectedAccountsListCtrl::InsertColumns() {
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  InsertColumn(0, "%Mod", LVCFMT_LEFT, 10);
  InsertColumn(1, "Account", LVCFMT_LEFT, 10);
  SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

void CMATSelectedAccountsListCtrl::AddRow(const std::string& account, const std::string& percent) {
  // Inserting at 0 puts later rows above earlier ones; a negative index means the insert failed
  // and there is no row to fill.
  const int at = InsertItem(0, percent);
  if (at >= 0) SetItemText(at, 1, account);
}

std::string CMATSelectedAccountsListCtrl::GetAccount(int index) const { return GetItemText(index, 1); }

void CMATSelectedAccountsListCtrl::GetAccount(int index, std::string& account) const {
  char buffer[255] = {};
  // The buffer takes at most 254 bytes and a zero byte.
  GetItemText(index, 1, buffer, sizeof buffer);
  account = buffer;
}

std::string CMATSelectedAccountsListCtrl::GetPercent(int index) const { return GetItemText(index, 0); }

void CMATSelectedAccountsListCtrl::SetPercent(int index, const std::string& percent) { SetItemText(index, 0, percent); }

int CMATSelectedAccountsListCtrl::FindStringExact(const std::string& account) const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetAccount(i) == account) return i;
  return -1;
}

void CMATSelectedAccountsListCtrl::Resort() {
  // SortItems hands the callback each row's item data, not its index, so the indexes are stamped
  // in again before the sort.
  for (int i = 0; i < GetItemCount(); ++i) SetItemData(i, static_cast<DWORD_PTR>(i));
  SortItems(CompareFunction, reinterpret_cast<DWORD_PTR>(this));
}

std::vector<int> CMATSelectedAccountsListCtrl::GetSelectedItems(int count) const {
  std::vector<int> items;
  // A count of 0 or less gives an empty list.
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0 && static_cast<int>(items.size()) < count;
       i = GetNextItem(i, LVNI_SELECTED))
    items.push_back(i);
  return items;
}

void CMATSelectedAccountsListCtrl::SelectAll() {
  for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}
