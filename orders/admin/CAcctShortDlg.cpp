/*
 * Shows a single edit and carries its text to and from m_strCustomer in DoDataExchange, which the
 * base dialog runs on opening and on OK.
 */
#include "CAcctShortDlg.h"

#include "AdminDialogSupport.h"
#include "zorcommon/WindowHelpers.h"

namespace {

const ZorDialogTemplate& Template() {
  // Built on the first call and then shared by later dialogs, which only read it.
  static const ZorDialogTemplate t{CAcctShortDlg::kResourceId,
                                   "Customer",
                                   83,
                                   26,
                                   {admindlg::EditBox(CAcctShortDlg::kCustomerEdit, 7, 7, 69, true)}};
  return t;
}

}  // namespace

CAcctShortDlg::CAcctShortDlg(CWnd* parent) : CDialog(Template(), parent) {}

BOOL CAcctShortDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AddOrRemoveClientEdge(this);
  return TRUE;
}

void CAcctShortDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kCustomerEdit, m_editCustomer);
  DDX_Text(dx, kCustomerEdit, m_strCustomer);
}
