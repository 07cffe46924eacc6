// CPrefsSheet: the preference sheet, a wizard with a 40-pixel header strip
// above its page (CPrefsSheetHeader), its buttons in one row at the bottom
// right (Back, Next, Finish, Cancel) and every page kept in m_rcPage. The
// sheet's title bar shows the application's name, never a page title.
// Lives on the stack of ShowPropertySheet, on the thread that runs it.
#pragma once
#include <string>

#include "CPrefsSheetHeader.h"
#include "ui/propsheet.h"
#include "zorcommon/QrxControls.h"

class CZorPrefs;
class CPrefsPageBase;

constexpr int kPrefsHeaderHeight = 40;

class CPrefsSheet : public CPropertySheet {
 public:
  CPrefsSheet(const std::string& caption, CWnd* parent, UINT selectPage, CZorPrefs* prefs);

  // The header shows this page (null: the active one).
  void UpdateHeader(CPrefsPageBase* page);
  CPrefsPageBase* GetPrefsPage(int index) const;
  CPrefsPageBase* GetActivePrefsPage() const;
  // Face and point size of the header's template (151); false when it sets none.
  static bool GetDesiredFontInfo(std::string& face, int& points);
  static int PrefsSheetCallback(HWND sheet, UINT message, LPARAM lParam);

  CZorPrefs* m_pPrefs;
  LONG m_lHostId = 0;  // the host application's id, for the pages that depend on it
  CRect m_rcPage;
  CQrxHoverButton m_btnBack, m_btnNext, m_btnCancel, m_btnFinish;
  CPrefsSheetHeader m_header;

 protected:
  void BuildPropPageArray() override;
  RECT PageRect() const override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Page switching with the sheet's redraw off, then one full redraw.
  template <class F>
  auto Switching(F&& f) {
    SendMessage(WM_SETREDRAW, FALSE, 0);
    auto result = f();
    SendMessage(WM_SETREDRAW, TRUE, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return result;
  }
};
