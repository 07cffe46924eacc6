/*
 * Runs the preference pages as a wizard with a header strip above the page. Before the window
 * exists, a property sheet callback gives its template the header's font; OnInitDialog then makes
 * room for the strip, rearranges the buttons and creates the header. From then on PageRect returns
 * the moved page area, so pages shown later land below the strip too. Page changes by Next, Back
 * or PSM_SETCURSEL go through Switching, and WindowProc keeps the title bar on the application's
 * name.
 */
#include "CPrefsSheet.h"

#include "CPrefsPageBase.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/WindowHelpers.h"

CPrefsSheet::CPrefsSheet(const std::string& caption, CWnd* parent, UINT selectPage, CZorPrefs* prefs)
    : CPropertySheet(caption, parent, selectPage), m_pPrefs(prefs) {
  // An empty rectangle makes PageRect fall back to the base class until OnInitDialog has worked
  // out the moved area.
  m_rcPage = CRect();
  SetWizardMode();
}

// Both getters give null when there is no page or the page is not a CPrefsPageBase, so callers
// have to test the result.
CPrefsPageBase* CPrefsSheet::GetPrefsPage(int index) const { return dynamic_cast<CPrefsPageBase*>(GetPage(index)); }
CPrefsPageBase* CPrefsSheet::GetActivePrefsPage() const { return dynamic_cast<CPrefsPageBase*>(GetActivePage()); }

void CPrefsSheet::UpdateHeader(CPrefsPageBase* page) {
  if (m_header.m_hWnd) m_header.UpdateHeader(page);
}

// face and points are written only when the header template names a font; on false they are left
// as they were.
bool CPrefsSheet::GetDesiredFontInfo(std::string& face, int& points) {
  const ZorDialogTemplate& t = PrefsHeaderTemplate();
  if (!(t.style & DS_SETFONT) || t.fontFace.empty()) return false;
  face = t.fontFace;
  points = t.fontPoints;
  return true;
}

// At PSCB_PRECREATE the template can still be changed, and lParam points to it, here as a
// ZorDialogTemplate. A font set later would miss the layout, as dialog units are scaled by the
// font when the dialog is created.
int CPrefsSheet::PrefsSheetCallback(HWND, UINT message, LPARAM lParam) {
  if (message != PSCB_PRECREATE || !lParam) return 0;
  std::string face;
  int points = 0;
  if (!GetDesiredFontInfo(face, points)) return 0;
  auto* sheet = reinterpret_cast<ZorDialogTemplate*>(lParam);
  if (sheet->fontFace != face || sheet->fontPoints != points) {
    sheet->fontFace = face;
    sheet->fontPoints = points;
    sheet->style |= DS_SETFONT;
  }
  return 0;
}

void CPrefsSheet::BuildPropPageArray() {
  // The base class builds the header structure first, and the callback is added to it afterwards.
  // pfnCallback is ignored unless PSH_USECALLBACK is set.
  CPropertySheet::BuildPropPageArray();
  m_psh.dwFlags |= PSH_USECALLBACK;
  m_psh.pfnCallback = &CPrefsSheet::PrefsSheetCallback;
}

RECT CPrefsSheet::PageRect() const {
  return m_rcPage.IsRectEmpty() ? CPropertySheet::PageRect() : static_cast<RECT>(m_rcPage);
}

BOOL CPrefsSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // Clipping keeps the sheet's own painting from drawing over the page, the header and the
  // buttons.
  ModifyStyle(0, WS_CLIPCHILDREN, SWP_FRAMECHANGED);
  if (CWnd* line = GetDlgItem(ID_WIZSEPARATOR)) line->ShowWindow(SW_HIDE);

  // A strip of kPrefsHeaderHeight above the page: the sheet grows and
  // everything in it moves down.
  RECT window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top + kPrefsHeaderHeight,
               SWP_NOMOVE | SWP_NOZORDER);
  for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    RECT r;
    button->GetWindowRect(&r);
    ScreenToClient(&r);
    button->SetWindowPos(nullptr, r.left, r.top + kPrefsHeaderHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // The base version gives the area before the move. A page of 300 by 200 keeps its size and
  // becomes 0, H, 300, 200 + H, where H is kPrefsHeaderHeight.
  const RECT page = CPropertySheet::PageRect();
  m_rcPage = CRect(0, kPrefsHeaderHeight, page.right - page.left, page.bottom - page.top + kPrefsHeaderHeight);
  if (CPropertyPage* active = GetActivePage())
    active->SetWindowPos(nullptr, m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(), SWP_NOZORDER);

  // Back, Next, Finish, Cancel in one row: Back and Next move left by the
  // distance from Next to Cancel, Finish shows where Next was.
  CWnd* back = GetDlgItem(ID_WIZBACK);
  CWnd* next = GetDlgItem(ID_WIZNEXT);
  CWnd* finish = GetDlgItem(ID_WIZFINISH);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (back && next && finish && cancel) {
    RECT rn, rc;
    // Both positions are read before anything moves, because Finish takes the old place of Next.
    // With Back at 150, Next at 200 and Cancel at 260 the shift is 60: Back goes to 90, Next to
    // 140, Finish to 200, and Cancel stays.
    next->GetWindowRect(&rn);
    cancel->GetWindowRect(&rc);
    ScreenToClient(&rn);
    ScreenToClient(&rc);
    const int shift = rc.left - rn.left;
    for (CWnd* b : {back, next}) {
      RECT r;
      b->GetWindowRect(&r);
      ScreenToClient(&r);
      b->SetWindowPos(nullptr, r.left - shift, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    finish->SetWindowPos(nullptr, rn.left, rn.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    finish->ShowWindow(SW_SHOW);
  }
  struct Hover {
    CQrxHoverButton& button;
    int id;
  } hovers[] = {{m_btnBack, ID_WIZBACK}, {m_btnNext, ID_WIZNEXT}, {m_btnCancel, IDCANCEL}, {m_btnFinish, ID_WIZFINISH}};
  for (Hover& h : hovers) {
    if (!h.button.m_hWnd && GetDlgItem(h.id)) h.button.SubclassDlgItem(static_cast<UINT>(h.id), this);
    // The button type is a value in the low style bits, not a single flag, so the whole type field
    // is cleared before BS_OWNERDRAW is set.
    if (h.button.m_hWnd) h.button.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  }

  // Set before Create so that the header already knows its sheet while its window is being made.
  m_header.m_pSheet = this;
  if (m_header.Create(this)) {
    RECT client;
    GetClientRect(&client);
    m_header.SetWindowPos(nullptr, 0, 0, client.right, kPrefsHeaderHeight, SWP_NOZORDER);
    m_header.RepositionControls();
    m_header.ShowWindow(SW_SHOW);
  }
  UpdateHeader(nullptr);
  SetWindowText(m_resource.caption);  // the application's name
  // The keyboard starts on the page's first control.
  if (CPropertyPage* active = GetActivePage())
    if (HWND first = GetNextDlgTabItem(active->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
  return result;
}

BOOL CPrefsSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // Finish and Cancel do not go through Switching; they take the plain base path below.
  if (code == BN_CLICKED && (id == ID_WIZNEXT || id == ID_WIZBACK))
    return Switching([&] { return CPropertySheet::OnCommand(wParam, lParam); });
  return CPropertySheet::OnCommand(wParam, lParam);
}

LRESULT CPrefsSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PSM_SETCURSEL:
      // Selections made before the sheet is visible, such as during start-up, skip Switching.
      if (!m_hWnd || !IsWindowVisible()) return CPropertySheet::WindowProc(message, wParam, lParam);
      return Switching([&] { return CPropertySheet::WindowProc(message, wParam, lParam); });
    case WM_SETTEXT: {
      // The title bar shows the application's name, never a page's title.
      const std::string name = CBrandedResources::GetAppName();
      const char* text = reinterpret_cast<const char*>(lParam);
      // SetWindowText below sends WM_SETTEXT again, this time with the application's name; this
      // test lets that second message through to the base class and ends the recursion after one
      // step. A null text is replaced by the name as well.
      if (text && name == text) return CPropertySheet::WindowProc(message, wParam, lParam);
      return ::SetWindowText(m_hWnd, name.c_str());
    }
    case WM_SYSCOLORCHANGE:
      // The cached colours are refreshed first, so that the child windows find the new ones when
      // the message reaches them. Windows sends it to top-level windows only, hence the
      // forwarding.
      CSysColors::Refresh();
      SendMessageToDescendants(WM_SYSCOLORCHANGE, wParam, lParam, TRUE);
      return CPropertySheet::WindowProc(message, wParam, lParam);
    default: return CPropertySheet::WindowProc(message, wParam, lParam);
  }
}
