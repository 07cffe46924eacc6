// CZorPropertyPage: the common base of the controls' property pages. Made
// from the page's dialog and caption, it exchanges the control properties
// that the dialog's standard controls edit: the edit 400 the control's
// Symbol, the check box 401 its CaptionBarVisible (a dialog without one of
// them leaves that property alone). Apartment-threaded, as its frame.
#pragma once
#include <string>

#include "mfc/afxpropage.h"

constexpr int IDC_ZORPAGE_SYMBOL = 400;
constexpr int IDC_ZORPAGE_CAPTIONBAR = 401;

class ZOR_PLATFORM_API CZorPropertyPage : public COlePropertyPage {
 public:
  CZorPropertyPage(const ZorDialogTemplate& dialog, const std::string& caption);

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  bool Has(int id) const;
  std::string m_symbol;
  int m_captionBar = 0;
};
