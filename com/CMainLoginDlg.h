// CMainLoginDlg: the login dialog (resource 150) as the login path uses it:
// it is given the host list or the caller's host id, runs modally on the
// calling thread through the dialog driver (no driver: cancelled), and is
// read through its getters after OK. The text fields start empty.
#pragma once
#include <string>

#include "com/oleauto.h"

class CMainLoginDlg {
 public:
  void SetHosts(SAFEARRAY* hosts) { m_pHosts = hosts; }
  void SetHostId(LONG hostId) { m_lHostId = hostId; }
  // IDOK or IDCANCEL.
  INT_PTR DoModal();

  const std::string& GetUserNameA() const { return m_strUserName; }
  const std::string& GetPassword() const { return m_strPassword; }
  const std::string& GetHostVersion() const { return m_strHostVersion; }
  LONG GetHostId() const { return m_lHostId; }
  LONG GetHostsIndex() const { return m_lHostsIndex; }

 private:
  SAFEARRAY* m_pHosts = nullptr;
  LONG m_lHostId = -1;
  LONG m_lHostsIndex = 0;
  std::string m_strUserName;
  std::string m_strPassword;
  std::string m_strHostVersion;
};
