// CColorPicker: a button that shows a colour and, when clicked, lets the
// user pick another in the colour dialog (ui/commdlg.h). Its parent hands
// it its clicks (OnClicked, as MFC's reflected BN_CLICKED) and hears of a
// new colour as WM_COMMAND with CPN_SELENDOK. System colour values
// (0x80000000 | index) are shown as the system colour. Owner thread only.
#pragma once
#include "ui/afxwin.h"

constexpr WORD CPN_SELENDOK = 0x0A01;

class ZOR_PLATFORM_API CColorPicker : public CButton {
 public:
  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color);
  // Whether the face follows the theme's button face (no theme here: the
  // option is kept and the face drawn in the colour as usual).
  void SetButtonFaceSysColorThemeDefault(BOOL follow) { m_bThemeFace = follow; }
  BOOL GetButtonFaceSysColorThemeDefault() const { return m_bThemeFace; }
  // The button was clicked: the colour dialog, and CPN_SELENDOK to the
  // parent when a new colour was picked.
  void OnClicked();
  // A colour value as drawn (a system colour resolved).
  static COLORREF Resolve(COLORREF color);

 protected:
  void OnPaint() override;

 private:
  COLORREF m_color = 0;
  BOOL m_bThemeFace = FALSE;
};
