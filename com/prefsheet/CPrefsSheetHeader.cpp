/*
 * Runs the strip above the preference page: it paints the lead text and the active page's title,
 * and keeps a button listing the pages by title. The sheet holds the current page and the strip
 * keeps no copy: painting asks m_pSheet for the active page, and a choice in the button goes to
 * the sheet's SetActivePage. The button must be attached by DoDataExchange before it can be
 * measured, filled or placed, so RepositionControls returns early until then. Theme state is set
 * when the dialog starts and again on a theme change, and OnPaint falls back to plain system
 * colours.
 */
#include "CPrefsSheetHeader.h"

#include <algorithm>
#include <cstdio>

#include "CPrefsPageBase.h"
#include "CPrefsSheet.h"
#include "zorcommon/CMemDC.h"

const ZorDialogTemplate& PrefsHeaderTemplate() {
  static const ZorDialogTemplate t = [] {
    ZorDialogTemplate d{IDD_PREFS_HEADER, "", 320, 25, {}};
    d.style = WS_CHILD | DS_SETFONT;
    d.fontFace = "MS Shell Dlg";
    d.fontPoints = 8;
    // These dialog units are only a starting place; RepositionControls moves the button as soon as
    // the dialog starts.
    ZorControlTemplate button = ZorControlAt(ZorControlKind::OwnerDrawButton, IDC_PREFS_PAGES, "", 220, 6, 90, 13);
    d.controls.push_back(button);
    return d;
  }();
  return t;
}

CPrefsSheetHeader::CPrefsSheetHeader() : CDialog(PrefsHeaderTemplate()) {
  LOGFONT lf{};
  // A positive height asks for a character cell of 18 units, not for 18-point text.
  lf.lfHeight = 18;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Tahoma");
  m_fontBold.CreateFontIndirect(&lf);
  lf.lfWeight = FW_NORMAL;
  m_fontNormal.CreateFontIndirect(&lf);
}

void CPrefsSheetHeader::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Data exchange can run more than once, but a control may be attached to its object only once.
  if (!m_btnPages.m_hWnd) DDX_Control(dx, IDC_PREFS_PAGES, m_btnPages);
}

BOOL CPrefsSheetHeader::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pSheet) m_pSheet = dynamic_cast<CPrefsSheet*>(GetParent());
  m_bThemed = CTheme::IsAppThemed();
  if (m_bThemed) m_theme.OpenThemeData(m_hWnd, L"EXPLORERBAR");
  // This is the same system colour as the inner fill of the unthemed OnPaint, so the button
  // matches the strip.
  if (!m_bThemed) m_btnPages.SetBackColor(GetSysColor(COLOR_BTNSHADOW));
  RepositionControls();
  if (m_pSheet) {
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i)
      if (CPrefsPageBase* page = m_pSheet->GetPrefsPage(i)) m_btnPages.AddItem(page->GetPageTitle());
    m_btnPages.SetCurSel(m_pSheet->GetActiveIndex());
  }
  // Called again because the width depends on the titles just added.
  RepositionControls();
  return FALSE;  // the focus stays on the sheet's page
}

void CPrefsSheetHeader::RepositionControls() {
  if (!m_btnPages.m_hWnd) return;
  RECT client, button;
  GetClientRect(&client);
  m_btnPages.GetWindowRect(&button);
  ScreenToClient(&button);
  // As wide as the longest title with the arrow, plus 20.
  int text = 0;
  {
    CClientDC dc(&m_btnPages);
    // Measure with the button's own font, or the width would not fit the text it draws.
    CFont* old = dc->SelectObject(m_btnPages.GetFont());
    for (int i = 0; i < m_btnPages.GetItemCount(); ++i)
      text = std::max<int>(text, dc->GetTextExtent(m_btnPages.GetItemText(i)).cx);
    dc->SelectObject(old);
  }
  const int finalWidth = text + m_btnPages.GetArrowWidth() + 20;
  const int height = std::max<int>(20, button.bottom - button.top);
  // Keeps 10 pixels free at the right and centres vertically: in a 400 by 40 strip, a longest
  // title of 80 and an arrow of 12 give a width of 112, left 278 and, at height 20, top 10.
  m_btnPages.SetWindowPos(nullptr, client.right - 10 - finalWidth, (client.bottom - height) / 2, finalWidth, height,
                          SWP_NOZORDER);
}

void CPrefsSheetHeader::UpdateHeader(CPrefsPageBase* page) {
  if (!m_pSheet) return;
  const int index = page ? m_pSheet->GetPageIndex(page) : m_pSheet->GetActiveIndex();
  m_btnPages.SetCurSel(index);
  Invalidate();
}

BOOL CPrefsSheetHeader::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  if (id == IDC_PREFS_PAGES && code == BN_CLICKED) {
    m_btnPages.OnClicked();
    return TRUE;
  }
  if (id == IDC_PREFS_PAGES && code == MBN_SELCHANGE) {
    OnBtnPageChanged();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPrefsSheetHeader::OnBtnPageChanged() {
  if (!m_pSheet) return;
  const int chosen = m_btnPages.GetCurSel();
  // No selection, or the page already showing, needs no switch.
  if (chosen >= 0 && chosen != m_pSheet->GetActiveIndex()) {
    // A page that refuses to be left keeps the sheet where it is.
    if (!m_pSheet->SetActivePage(chosen)) m_btnPages.SetCurSel(m_pSheet->GetActiveIndex());
    m_pSheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

void CPrefsSheetHeader::OnPaint() {
  CPaintDC paint(this);
  RECT client;
  GetClientRect(&client);
  // Drawn off screen and copied in one go.
  const CRect all(client);
  CMemDC mem(paint, &all);
  COLORREF text = GetSysColor(COLOR_WINDOW);
  bool drawn = false;
  if (m_bThemed && m_theme.IsThemeOpen()) {
    drawn = SUCCEEDED(m_theme.DrawThemeBackground(mem->GetSafeHdc(), 1, 0, &client, nullptr));
    COLORREF themed = 0;
    if (drawn && SUCCEEDED(m_theme.GetThemeColor(1, 0, 3803 /* TMT_TEXTCOLOR */, &themed))) text = themed;
  }
  // Also reached when a theme is open but its drawing failed; the light text colour set above then
  // stays in force on the dark fill.
  if (!drawn) {
    mem->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    RECT inner{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
    mem->FillSolidRect(inner, GetSysColor(COLOR_3DSHADOW));
  }
  // Without a button this empty rectangle at the right edge lets the line and title run to 10
  // pixels from that edge.
  RECT button{client.right, 0, client.right, 0};
  if (m_btnPages.m_hWnd) {
    m_btnPages.GetWindowRect(&button);
    ScreenToClient(&button);
  }
  mem->SetBkMode(TRANSPARENT);
  mem->SetTextColor(text);
  const std::string lead = "Preferences - ";
  CFont* old = mem->SelectObject(&m_fontBold);
  const CSize leadSize = mem->GetTextExtent(lead);
  // Both texts share this top. A lead 18 high in a strip 40 high gives y 11 and the underline at
  // 29.
  const int y = (client.bottom - leadSize.cy) / 2;
  mem->TextOut(10, y, lead);
  mem->MoveTo(10, y + leadSize.cy);
  mem->LineTo(button.left - 10, y + leadSize.cy, GetSysColor(COLOR_WINDOW));
  mem->SelectObject(&m_fontNormal);
  std::string title;
  if (m_pSheet)
    if (CPrefsPageBase* page = m_pSheet->GetActivePrefsPage()) title = page->GetPageTitle();
  RECT titleRect{10 + leadSize.cx, 0, button.left - 10, client.bottom};
  // In a narrow strip the button can leave no room, and the title is then left out.
  if (titleRect.right > titleRect.left) {
    // The clip keeps a long title from running under the button; restoring the saved state removes
    // it again.
    mem->SaveDC();
    mem->ClipTo(titleRect);
    mem->TextOut(titleRect.left, y, title);
    mem->RestoreDC(-1);
  }
  // The old font goes back so that the member font is no longer selected when the DC goes away.
  mem->SelectObject(old);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CPrefsSheetHeader::OnEraseBkgnd(CDC*) { return TRUE; }

void CPrefsSheetHeader::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  RepositionControls();
}

void CPrefsSheetHeader::OnCancel() {
  // The strip is a dialog itself, so Esc here has to end the sheet, not just the strip.
  // ShowPropertySheetFor writes nothing back for IDCANCEL.
  if (m_pSheet) m_pSheet->EndDialog(IDCANCEL);
}

void CPrefsSheetHeader::OnSysColorChange() {
  CDialog::OnSysColorChange();
  if (!m_bThemed) m_btnPages.SetBackColor(GetSysColor(COLOR_BTNSHADOW));
  Invalidate();
}

LRESULT CPrefsSheetHeader::OnThemeChanged() {
  // The open handle belongs to the old theme and has to be closed before a new one is opened.
  m_theme.CloseThemeData();
  m_bThemed = CTheme::IsAppThemed();
  if (m_bThemed) m_theme.OpenThemeData(m_hWnd, L"EXPLORERBAR");
  Invalidate();
  return 0;
}
