/*
 * Keeps a hosted HTML page and its window border in step with the system colours and the theme.
 * UpdateTheme picks m_crBorder for OnNcPaint and then calls UpdateSysColorsInHTML, which writes
 * the colours into the document. Colour changes and completed downloads run only that second step,
 * since the border does not depend on them.
 */
#include "CHtmlDisclaimer.h"

#include <cstdio>

#include "CTheme.h"

namespace {
constexpr int kEditPart = 1;          // EP_EDITTEXT
constexpr int kBorderColour = 3801;   // TMT_BORDERCOLOR
}  // namespace

int CHtmlDisclaimer::OnCreate(CREATESTRUCT* create) {
  if (CHtmlCtrl::OnCreate(create) == -1) return -1;
  UpdateTheme();
  return 0;
}

void CHtmlDisclaimer::UpdateTheme() {
  // Reset first, so that a missing theme or colour leaves the border to the base class in
  // OnNcPaint.
  m_crBorder = kNoBorder;
  if (CTheme::IsAppThemed()) {
    CTheme theme;
    if (theme.OpenThemeData(m_hWnd, L"EDIT")) {
      COLORREF colour = kNoBorder;
      if (SUCCEEDED(theme.GetThemeColor(kEditPart, 0, kBorderColour, &colour))) m_crBorder = colour;
    }
  }
  UpdateSysColorsInHTML();
}

void CHtmlDisclaimer::OnNcPaint() {
  if (m_crBorder == kNoBorder) {
    CHtmlCtrl::OnNcPaint();
    return;
  }
  CWindowDC dc(this);
  CRect rect;
  GetWindowRect(&rect);
  // A window device context has its origin at the window's own corner, so a screen rectangle
  // (100,50)-(300,150) becomes (0,0)-(200,100).
  rect.OffsetRect(-rect.left, -rect.top);
  dc->Draw3dRect(rect, m_crBorder, m_crBorder);
}

std::string CHtmlDisclaimer::StyleText(COLORREF window, COLORREF appWorkspace) {
  // Two hex digits per component: a component below 16 keeps its leading zero.
  char text[512];
  std::snprintf(text, sizeof text,
                ".outbar { font: bold 9.1pt tahoma; color: '#%02x%02x%02x'; text-align: right; background-color: "
                "'#%02x%02x%02x'; height: 18px; }\n"
                ".ticker { font: 8.2pt tahoma; position: absolute; z-index: -5; padding: 10px; letter-spacing: 1;}\n"
                ".lt { font: 7.9pt tahoma; color: '#%02x%02x%02x'; padding: 4px 0px; letter-spacing: 1; }\n",
                GetRValue(window), GetGValue(window), GetBValue(window), GetRValue(appWorkspace),
                GetGValue(appWorkspace), GetBValue(appWorkspace), GetRValue(appWorkspace), GetGValue(appWorkspace),
                GetBValue(appWorkspace));
  return text;
}

void CHtmlDisclaimer::UpdateSysColorsInHTML() {
  ZorHtmlDocument* document = GetHtmlDocument();
  if (!document) return;  // runs again when the download completes
  const COLORREF appWorkspace = GetSysColor(COLOR_APPWORKSPACE);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF keeps red in its low byte, while the document takes red in the high one: red 212,
  // green 208, blue 200 gives 0xD4D0C8.
  document->PutBgColor(static_cast<LONG>((GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)));
  // Replaces the whole text of the first style sheet; a page without one gets only the background
  // colour.
  if (document->StyleSheetCount() >= 1) document->PutStyleSheetText(0, StyleText(window, appWorkspace));
  if (m_pBrowserApp) ::InvalidateRect(m_pBrowserApp->GetSafeHwnd(), nullptr, TRUE);
}

void CHtmlDisclaimer::OnSysColorChange() {
  CHtmlCtrl::OnSysColorChange();
  UpdateSysColorsInHTML();
}

LRESULT CHtmlDisclaimer::OnThemeChanged() {
  UpdateTheme();
  return 0;
}

void CHtmlDisclaimer::OnDownloadComplete() {
  // A newly loaded page carries its own colours, so they are written again after each download.
  UpdateSysColorsInHTML();
  CHtmlCtrl::OnDownloadComplete();
}
