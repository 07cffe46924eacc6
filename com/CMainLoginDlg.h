// CMainLoginDlg: the login dialog (resource 150). The login path gives it
// the host list or the caller's host id, runs it modally on its own thread
// and reads the results through the getters after OK. It starts with the
// user name, host choice and (when one was saved) the password remembered
// in the product's settings key, and writes them back at OK; Cancel writes
// nothing. The remembered password is kept only as the cipher text of
// zor_encryptString, scrambled by ObfuscateString, and is never logged.
// Everything runs on the dialog's thread.
#pragma once
#include <string>

#include "CHtmlDisclaimer.h"
#include "CHyperLink.h"
#include "com/oleauto.h"
#include "zorcommon/QrxControls.h"

class CMainLoginDlg : public CDialog {
 public:
  enum {
    IDD = 150,
    IDC_USERNAME_LABEL = 434,
    IDC_USERNAME = 309,
    IDC_PASSWORD_LABEL = 435,
    IDC_PASSWORD = 310,
    IDC_HOSTS_LABEL = 360,
    IDC_HOSTS = 311,
    IDC_SAVE_PASSWORD = 234,
    IDC_ON_DEMAND = 406,
    IDC_ABOUT = 3,
    IDC_DISCLAIMER = 201,
    IDC_BANNER = 202,
    IDC_SUPPORT_TEXT = 361,
    IDC_SUPPORT_LINK = 214,
    IDC_SUPPORT_PHONE = 362,
  };
  static constexpr UINT_PTR kStartTimer = 200;
  static constexpr UINT kStartTimerMs = 100;
  // The host id whose sessions never run on demand.
  static constexpr LONG kNoOnDemandHost = 10;
  // The branded string of the support telephone text.
  static constexpr UINT kSupportPhoneString = 510;

  // Reads the remembered values.
  explicit CMainLoginDlg(CWnd* parent = nullptr);
  ~CMainLoginDlg() override;

  // The host list (a vector of "name\tid\tversion" texts, kept by the
  // caller while the dialog runs), or none.
  void SetHosts(SAFEARRAY* hosts) { m_pHosts = hosts; }
  void SetHostId(LONG hostId) { m_lHostId = hostId; }

  std::string GetUserNameA() const { return m_strUserName; }
  std::string GetPassword() const { return m_strPassword; }
  std::string GetHostVersion() const { return m_strHostVersion; }
  LONG GetHostId() const { return m_lHostId; }
  LONG GetHostsIndex() const { return m_lHostsIndex; }

  static const ZorDialogTemplate& Template();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnSysColorChange() override;

 private:
  void EnableOK();
  void LayoutSupportLine();
  void LoadBanner();
  void FillHosts();
  void RecreateCtrlUnicode(int id, const wchar_t* text, CFont& font);
  // The element of the host list at a combo position (false outside it).
  bool HostElement(LONG index, std::string& text) const;
  void SaveToRegistry();
  void ApplyOnDemandMode();

  SAFEARRAY* m_pHosts = nullptr;
  LONG m_lHostId = -1;
  LONG m_lHostsIndex = 0;
  std::string m_strUserName, m_strPassword, m_strHostVersion;
  int m_bSavePassword = 0;
  int m_bOnDemand = 1;
  bool m_bOnDemandAvailable = false;
  UINT_PTR m_nTimer = 0;

  CQrxHoverEdit m_editUserName, m_editPassword;
  CQrxHoverCombo m_comboHosts;
  CQrxHoverButton m_btnOK, m_btnCancel, m_btnAbout;
  CStatic m_banner;
  CHyperLink m_link;
  CHtmlDisclaimer m_disclaimer;
  CFont m_fontLabels;  // the re-created labels' font
};
