// CImportUserGroupsDlg: the modal "Import user groups" dialog (template
// 172) that asks whose groups an administrator imports. It refuses the
// logged-in user's own name (letter case and surrounding spaces aside) with
// a balloon on the edit. Made on the stack of the command that runs it, on
// the group manager's thread.
#pragma once
#include <string>

#include "zorcommon/QrxControls.h"

class CImportUserGroupsDlg : public CDialog {
 public:
  // `currentUser`: the logged-in user, whom an import cannot name.
  CImportUserGroupsDlg(CWnd* parent, std::string currentUser);
  // The user name after OK, trimmed.
  const std::string& GetUser() const { return m_strUser; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  CQrxHoverEdit m_edtUser;
  std::string m_strUser;
  std::string m_currentUser;
};
