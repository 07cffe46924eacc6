// CSelectAcctDlg: the modal "Select Account" dialog (resource 103) over the
// account collection: the recently used accounts first, then the others,
// shown most recent first, by account number or by customer ("SelAcctSort"),
// a find box, and optionally an "All Accounts" line. It runs on the caller's
// thread and holds the collection's lock only while it builds its item
// list; the items keep a reference on their accounts until it goes.
#pragma once
#include <string>
#include <vector>

#include "com/atlbase.h"
#include "idl/zororders.h"
#include "zorcommon/QrxControls.h"

class CZorAccounts;

class CSelectAcctDlg : public CDialog {
 public:
  static constexpr int kResourceId = 103;
  static constexpr int kFindId = 229;
  static constexpr int kListId = 1004;
  static constexpr int kSortRecentId = 265, kSortAccountId = 266, kSortCustomerId = 267;
  enum SortMode { kSortRecent = 0, kSortAccount = 1, kSortCustomer = 2 };
  // Strings 137 and 140.
  static constexpr const char* kNoAccounts = "No Accounts";
  static constexpr const char* kAllAccounts = "All Accounts";

  // initial may be null; the caller keeps `accounts` alive for the dialog's life.
  CSelectAcctDlg(CZorAccounts* accounts, IZorAccount* initial, BOOL insertAll, CWnd* parent);
  ~CSelectAcctDlg() override;

  // After OK: the chosen account with a reference (null: "All Accounts" or nothing).
  IZorAccount* GetSelectedAcct();
  // After OK: whether a choice was made, an account or "All Accounts" among
  // accounts. With no accounts, or a line whose account has gone, nothing
  // was chosen.
  bool HasSelection() const { return m_bChosen; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void RepopulateAccountList();
  // The display order of the items for the sort mode.
  void SortItems();
  void OnChangeFind();
  void SelectLine(const std::string& text);

  CZorAccounts* m_pAccounts;
  CComPtr<IZorAccount> m_pInitial;
  BOOL m_bInsertAll;
  CComPtr<IZorAccount> m_pSelected;
  bool m_bChosen = false;
  int m_nSortMode = kSortRecent;
  std::vector<CComPtr<IZorAccount>> m_items;
  std::vector<size_t> m_order;  // indexes into m_items

  CQrxHoverEdit m_editFind;
  CListBox m_list;
  CQrxHoverButton m_btnOK;
  CQrxHoverButton m_btnCancel;
};
