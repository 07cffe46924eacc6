// CPrefsSheetHeader: the strip above the sheet's page (template 151) that
// shows "Preferences - " and the active page's title, with the page button
// (353) whose drop-down lists every page of the sheet. A child of the
// sheet, on its thread.
#pragma once
#include "CTheme.h"
#include "ui/afxwin.h"
#include "zorcommon/QrxMenuButton.h"

class CPrefsSheet;
class CPrefsPageBase;

constexpr int IDD_PREFS_HEADER = 151;
constexpr int IDC_PREFS_PAGES = 353;

// The header's template.
const ZorDialogTemplate& PrefsHeaderTemplate();

class CPrefsSheetHeader : public CDialog {
 public:
  CPrefsSheetHeader();

  // Selects the page's title in the page button (null: the active page) and repaints.
  void UpdateHeader(CPrefsPageBase* page);
  void RepositionControls();

  CQrxMenuButton m_btnPages;
  CFont m_fontBold, m_fontNormal;
  CPrefsSheet* m_pSheet = nullptr;
  BOOL m_bThemed = FALSE;
  CTheme m_theme;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnCancel() override;
  void OnSysColorChange() override;
  LRESULT OnThemeChanged() override;

 private:
  void OnBtnPageChanged();
};
