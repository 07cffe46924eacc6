// CHtmlDisclaimer: the login dialog's disclaimer page. It recolours the
// page with the system colours whenever a download completes or the colours
// change, and draws a one-pixel border in the theme's edit border colour
// when the application is themed. Owner thread only.
#pragma once
#include <string>

#include "CHtmlCtrl.h"

class CHtmlDisclaimer : public CHtmlCtrl {
 public:
  static constexpr COLORREF kNoBorder = 0xBAADF00D;

  void UpdateTheme();
  void UpdateSysColorsInHTML();
  COLORREF GetBorderColour() const { return m_crBorder; }
  // The page's style text for the system colours: the header bar in the
  // window colour on the application-workspace colour, the notes in the
  // application-workspace colour.
  static std::string StyleText(COLORREF window, COLORREF appWorkspace);

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnNcPaint() override;
  void OnSysColorChange() override;
  LRESULT OnThemeChanged() override;
  void OnDownloadComplete() override;

 private:
  COLORREF m_crBorder = kNoBorder;
};
