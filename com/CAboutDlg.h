// CAboutDlg: the modal About box (dialog 100): the application's name in a
// bold font, its version and legal line, and the installed components
// (CAppVersions) in a report list whose columns fit their content and
// headings. Resizing keeps the list's distance from the bottom edge and
// moves the OK button with it. Runs on the caller's thread.
#pragma once
#include "CAppVersions.h"
#include "ui/afxcmn.h"
#include "zorcommon/QrxControls.h"
#include "zorcommon/WindowHelpers.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg(CWnd* parent = nullptr);

  static constexpr int kResourceId = 100;
  static constexpr int IDC_ICON = 363;
  static constexpr int IDC_APPNAME = 364;
  static constexpr int IDC_LEGAL = 408;
  static constexpr int IDC_MODULES = 1004;
  static constexpr int IDC_VERSION = 372;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnSysColorChange() override;
  LRESULT OnThemeChanged() override;

 private:
  void FillList();
  void ApplyTheme();

  CAppVersions m_versions;
  CStatic m_icon;
  CListCtrl m_list;
  CListHeaderCtrl m_header;
  CQrxHoverButton m_btnOK;
  CFont m_fontBold;
  int m_nListBottomGap = -1;  // the list's distance from the client area's bottom, -1 before init
  int m_nOKTopGap = -1;       // the OK button's top from the client area's bottom
};
