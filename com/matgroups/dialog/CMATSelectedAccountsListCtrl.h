// CMATSelectedAccountsListCtrl: the accounts of the group being edited
// (control 411 of the group manager): column 0 the %Mod text (the label,
// edited in place), column 1 the account. On the dialog's thread.
#pragma once
#include <string>
#include <vector>

#include "ui/afxcmn.h"

class CMATSelectedAccountsListCtrl : public CListCtrl {
 public:
  void InsertColumns();
  // A row on top: %Mod `percent`, account `account`.
  void AddRow(const std::string& account, const std::string& percent);
  std::string GetAccount(int index) const;
  void GetAccount(int index, std::string& account) const;
  std::string GetPercent(int index) const;
  void SetPercent(int index, const std::string& percent);
  // The first row whose account equals `account` exactly, or -1.
  int FindStringExact(const std::string& account) const;
  // Ascending by account, in byte order.
  void Resort();
  // The first `count` selected rows, in order.
  std::vector<int> GetSelectedItems(int count) const;
  void SelectAll();
};
