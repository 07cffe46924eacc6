// CBalCreditDlg: "Give Balance Credit" (template 108), the credit amount of
// an account's balance-credit operation; a negative amount is a debit, down
// to the minimum. Constructed, run with DoModal and read on the caller's
// thread; GetCredit after IDOK.
#pragma once
#include <string>

#include "zorcommon/QrxControls.h"

class CBalCreditDlg : public CDialog {
 public:
  static constexpr int kResourceId = 108;
  static constexpr int kAmountEdit = 212;
  static constexpr double kMinimumCredit = -100000000.0;

  explicit CBalCreditDlg(const char* accountText);
  double GetCredit() const { return m_dCredit; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CQrxNumEdit m_editAmount{262, FALSE, 0, 2};
  CStatic m_staticAccount;
  CQrxHoverButton m_btnOK, m_btnCancel;
  std::string m_strAccount;
  double m_dCredit = 0;
};
