// CAcctShortDlg: "Customer" (template 104), the short account entry: one
// upper-case edit, no buttons; Enter ends it with IDOK, Escape with
// IDCANCEL. GetCustomer is the text as typed (the caller trims and resolves
// it). Caller's thread, for one DoModal.
#pragma once
#include <string>

#include "zorcommon/QrxControls.h"

class CAcctShortDlg : public CDialog {
 public:
  static constexpr int kResourceId = 104;
  static constexpr int kCustomerEdit = 247;

  explicit CAcctShortDlg(CWnd* parent = nullptr);
  std::string& GetCustomer() { return m_strCustomer; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CQrxHoverEdit m_editCustomer;
  std::string m_strCustomer;
};
