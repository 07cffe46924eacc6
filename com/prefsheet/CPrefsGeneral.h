// The General page: the main program's options, auto-completion, forex
// lots with their size, the display time zone and the account caption
// format with its preview.
#pragma once
#include "CAcctCaptionPreview.h"
#include "CPrefsPageBase.h"

class CPrefsGeneral : public CPrefsPageBase {
 public:
  explicit CPrefsGeneral(CPropertySheet* sheet);
  void SaveToPrefs(PrefsData& data) override;
  BOOL OnKillActive() override;

  int m_bShowInCrv, m_bAnimateNavbar, m_bBoldFocusedRow, m_bSymbolAutoComplete, m_bForexUseLots;
  LONG m_lForexLotSize;
  int m_nTimeZone, m_nAcctCaptionFormat;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowBalloonAt(CWnd* control, const std::string& title, const std::string& text);
  CQrxNumEdit m_editLotSize{409, TRUE};
  CAcctCaptionPreview m_preview;
  bool m_bLiveAutoComplete = false;
};
