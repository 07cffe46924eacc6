// CTradeBreakDlg: "Trade Break" (template 102), the reason for breaking an
// execution: it shows the execution's account, its order's first "Enter" or
// "Live" record (parent details and order id) and the execution's own
// details; "&Break It!" is enabled only while the reason holds more than
// blanks. Caller's thread, for one DoModal; the reason (trimmed) after IDOK.
#pragma once
#include <string>

#include "AdminDialogSupport.h"
#include "com/atlbase.h"
#include "idl/zororders.h"

class CTradeBreakDlg : public CAdminDialog {
 public:
  static constexpr int kResourceId = 102;
  static constexpr int kReasonEdit = 235;
  static constexpr int kExecutionStatic = 252;
  static constexpr int kParentStatic = 255;

  // Walks the client's order histories under their lock for the parent.
  CTradeBreakDlg(IZorOrderHistory* record, CWnd* parent = nullptr);

  std::string m_strReason, m_strParentDetails, m_strExecDetails, m_strAccount, m_strOrderId;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  CQrxHoverEdit m_editReason;
  CQrxHoverButton m_btnOK, m_btnCancel;
  CComPtr<IZorOrderHistory> m_spRecord;
};
