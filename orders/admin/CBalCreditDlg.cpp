/*
 * Shows the account text beside one numeric edit and carries the amount between that edit and
 * m_dCredit in DoDataExchange. The base dialog runs that exchange on opening and again on OK, so
 * m_dCredit holds the typed amount once DoModal has returned IDOK.
 */
#include "CBalCreditDlg.h"

#include "AdminDialogSupport.h"
#include "zorcommon/WindowHelpers.h"

namespace {

using namespace admindlg;

const ZorDialogTemplate& Template() {
  static const ZorDialogTemplate t{CBalCreditDlg::kResourceId,
                                   "Give Balance Credit",
                                   195,
                                   66,
                                   {
                                       Label("Account:", 7, 9, 68),
                                       ValueStatic(kAccountStatic, 78, 7, 110),
                                       Label("Credit Amount:", 7, 26, 68),
                                       EditBox(CBalCreditDlg::kAmountEdit, 78, 24, 70),
                                       Button(IDOK, "&Give Credit", 84, 45),
                                       Button(IDCANCEL, "Cancel", 138, 45),
                                   }};
  return t;
}

}  // namespace

// A null text becomes an empty one, since a std::string must not be built from a null pointer.
CBalCreditDlg::CBalCreditDlg(const char* accountText) : CDialog(Template()), m_strAccount(accountText ? accountText : "") {}

BOOL CBalCreditDlg::OnInitDialog() {
  // Comes first because its exchange attaches the control members to their windows; the calls
  // below need them attached.
  CDialog::OnInitDialog();
  m_btnOK.SetDefault(TRUE);
  m_staticAccount.SetWindowText(m_strAccount);
  // The lower bound lies below zero, so a debit such as -250 is within range.
  m_editAmount.SetMin(kMinimumCredit);
  AddOrRemoveClientEdge(this);
  return TRUE;
}

void CBalCreditDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kAccountStatic, m_staticAccount);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, kAmountEdit, m_editAmount);
  DDX_qrxNumEdit(dx, kAmountEdit, m_editAmount, m_dCredit);
}
