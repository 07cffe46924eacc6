/*
 * Reads a user name, trims it and closes with OK only when it differs from the current user's;
 * otherwise the dialog stays open with the text selected.
 */
#include "CImportUserGroupsDlg.h"

#include <strings.h>

#include "MatGroupDlgResources.h"
#include "MatDlgText.h"
#include "zorcommon/CBalloonHelp.h"

CImportUserGroupsDlg::CImportUserGroupsDlg(CWnd* parent, std::string currentUser)
    : CDialog(matdlg::ImportUserGroupsTemplate(), parent), m_currentUser(std::move(currentUser)) {}

void CImportUserGroupsDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, matdlg::IDC_IMPORT_USER, m_edtUser);
  DDX_Text(dx, matdlg::IDC_IMPORT_USER, m_strUser);
  m_strUser = MatTrim(m_strUser);
}

void CImportUserGroupsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // UpdateData has already trimmed m_strUser, so " Bob " typed by the user bob is refused as well.
  if (strcasecmp(m_strUser.c_str(), m_currentUser.c_str()) == 0) {
    m_edtUser.SetFocus();
    m_edtUser.SelectAll();
    RECT r{};
    m_edtUser.GetWindowRect(&r);
    CBalloonHelp::LaunchExclamationError(matdlg::kUserMustDiffer, POINT{r.left, r.bottom}, this);
    return;
  }
  EndDialog(IDOK);
}
