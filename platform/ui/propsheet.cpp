// CPropertySheet and CPropertyPage: the sheet is a dialog made from a
// template the sheet builds round its largest page; the pages are child
// dialogs made as they are first shown.
#include "ui/propsheet.h"

#include <algorithm>

namespace {

constexpr int kMargin = 7;  // dialog units round the buttons
constexpr int kButtonWidth = 50, kButtonHeight = 14;

}  // namespace

CPropertyPage::CPropertyPage(const ZorDialogTemplate& resource) : CDialog(resource), m_pageTemplate(resource) {}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// UpdateData(TRUE) moves the controls' values into the page's members and fails if one is not
// acceptable. FALSE from here keeps the page active: both Activate and Finish stop on it.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
// For this and OnWizardNext, -1 keeps the sheet on the page; whatever else comes back lets
// OnCommand move to the neighbour.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
// A page ends nothing itself: the sheet's buttons end the sheet.
void CPropertyPage::OnCancel() {}
void CPropertyPage::OnOK() {}

void CPropertyPage::PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL) {
  m_pageTemplate = m_resource;
  m_pageTemplate.fontFace = "MS Shell Dlg";
  m_pageTemplate.fontPoints = 8;
  psp.dwFlags |= PSP_DLGINDIRECT;
  // The entry points into the page object itself. SheetTemplate, PageRect and Activate read
  // through this pointer later, so the page must outlive the sheet's run.
  psp.pResource = &m_pageTemplate;
}

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : CDialog(ZorDialogTemplate{0, caption, 0, 0, {}}, parent) {
  m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() = default;

// The sheet keeps the bare pointer and does not delete it. The order of adding is the page index.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_pSheet = this;
  m_pageList.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  // An index out of range gives null, and GetActivePage relies on that while m_active is -1.
  return index >= 0 && index < GetPageCount() ? m_pageList[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(m_pageList.begin(), m_pageList.end(), page);
  return it == m_pageList.end() ? -1 : static_cast<int>(it - m_pageList.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

BOOL CPropertySheet::SetActivePage(int index) {
  // Without a window the index is only noted as the start page. With one, the change goes through
  // PSM_SETCURSEL to Activate, where the current page can refuse it.
  if (!m_hWnd) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(const std::string& title) {
  // SheetTemplate takes its caption from here, so a title set before DoModal reaches the window
  // too.
  m_resource.caption = title;
  if (m_hWnd) SetWindowText(title);
}

void CPropertySheet::BuildPropPageArray() {
  m_pages.assign(m_pageList.size(), PROPSHEETPAGE{});
  for (size_t i = 0; i < m_pageList.size(); ++i) {
    m_pageList[i]->m_psp = m_pages[i];
    m_pageList[i]->PreProcessPageTemplate(m_pages[i], IsWizard() ? TRUE : FALSE);
    // Copied again because the call above writes its flag and template pointer into m_pages[i],
    // not into the page's own copy.
    m_pageList[i]->m_psp = m_pages[i];
  }
  m_psh.nPages = static_cast<UINT>(m_pages.size());
}

// Lays out the sheet in dialog units from m_pages, so BuildPropPageArray must have run. Pages of
// at most 252 by 218 give a sheet of 252 by 253 (218 + 14 + 21), with buttons at y 232 and Cancel
// at x 195. In a wizard, Next is then at 138 and Back at 88.
ZorDialogTemplate CPropertySheet::SheetTemplate() const {
  int width = 0, height = 0;
  std::string face = "MS Shell Dlg";
  int points = 8;
  for (const PROPSHEETPAGE& p : m_pages) {
    if (!p.pResource) continue;
    width = std::max(width, p.pResource->width);
    height = std::max(height, p.pResource->height);
  }
  // Dialog units scale with the font, so the sheet takes the first page's font to be measured as
  // that page is.
  if (!m_pages.empty() && m_pages.front().pResource) {
    face = m_pages.front().pResource->fontFace;
    points = m_pages.front().pResource->fontPoints;
  }
  // Narrow pages still leave room for the button row: at least 4 * 50 + 4 * 7 = 228 units.
  width = std::max(width, 4 * kButtonWidth + 4 * kMargin);
  ZorDialogTemplate t{0, m_resource.caption, width, height + kButtonHeight + 3 * kMargin, {}};
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.fontFace = face;
  t.fontPoints = points;
  const int y = height + 2 * kMargin;
  const int cancelX = width - kMargin - kButtonWidth;
  if (IsWizard()) {
    t.controls.push_back(ZorControlAt(ZorControlKind::Frame, ID_WIZSEPARATOR, "", 0, height + kMargin - 1, width, 1));
    const int nextX = cancelX - kMargin - kButtonWidth;
    t.controls.push_back(ZorControlAt(ZorControlKind::PushButton, ID_WIZBACK, "< &Back", nextX - kButtonWidth, y,
                                      kButtonWidth, kButtonHeight));
    t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, ID_WIZNEXT, "&Next >", nextX, y, kButtonWidth,
                                      kButtonHeight));
    ZorControlTemplate finish =
        ZorControlAt(ZorControlKind::PushButton, ID_WIZFINISH, "Finish", nextX, y, kButtonWidth, kButtonHeight);
    // Finish has the same rectangle as Next, so showing both would lay one over the other.
    finish.hidden = true;
    t.controls.push_back(finish);
  } else {
    t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", cancelX - kMargin - kButtonWidth, y,
                                      kButtonWidth, kButtonHeight));
  }
  t.controls.push_back(ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", cancelX, y, kButtonWidth,
                                    kButtonHeight));
  return t;
}

INT_PTR CPropertySheet::DoModal() {
  // An empty sheet must stop here: the clamp in OnInitDialog needs at least one page.
  if (m_hWnd || m_pageList.empty()) return -1;
  BuildPropPageArray();
  m_resource = SheetTemplate();
  if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback)
    m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&m_resource));
  // With no active page, the first Activate has none to ask or hide, and cannot take its early
  // return for an index left from before.
  m_active = -1;
  const INT_PTR result = CDialog::DoModal();
  // The pages' windows went with the sheet's.
  m_active = -1;
  return result;
}

RECT CPropertySheet::PageRect() const {
  RECT r{0, 0, 0, 0};
  if (!m_pages.empty() && m_pages.front().pResource) {
    int width = 0, height = 0;
    for (const PROPSHEETPAGE& p : m_pages)
      if (p.pResource) width = std::max(width, p.pResource->width), height = std::max(height, p.pResource->height);
    r = RECT{0, 0, width, height};
    // The largest page's size is in dialog units; this turns it into pixels by the sheet's font,
    // so it needs the sheet's window.
    MapDialogRect(m_hWnd, &r);
  }
  return r;
}

BOOL CPropertySheet::OnInitDialog() {
  // Lets Tab and the dialog's key handling go into the controls of the child page.
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  // With three pages, a start page of 9 becomes 2.
  const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
  Activate(start);
  if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback) m_psh.pfnCallback(m_hWnd, PSCB_INITIALIZED, 0);
  // Activate moves the focus only when it replaces a page, so the first page gets it here.
  if (CPropertyPage* page = GetActivePage())
    if (HWND first = GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
  return FALSE;  // the focus is set
}

// Switches pages so that a failure changes nothing on screen: the current page is asked first, the
// new window is made next, and only then is the old page hidden and m_active changed.
bool CPropertySheet::Activate(int index) {
  CPropertyPage* next = GetPage(index);
  if (!next) return false;
  if (index == m_active) return true;
  CPropertyPage* current = GetActivePage();
  if (current && !current->OnKillActive()) return false;
  // A page's window is made on its first visit and later only hidden, so its controls keep their
  // contents while the sheet is open.
  if (!next->m_hWnd) {
    // If a page was added after the array was built, the sizes differ and the page's own template
    // is used instead.
    ZorDialogTemplate t = m_pages.size() == m_pageList.size() && m_pages[static_cast<size_t>(index)].pResource
                              ? *m_pages[static_cast<size_t>(index)].pResource
                              : next->m_pageTemplate;
    t.caption.clear();
    // Replaces the whole style, so popup, caption and visible bits are dropped and the page stays
    // hidden until ShowWindow below.
    t.style = WS_CHILD;
    t.exStyle |= WS_EX_CONTROLPARENT;
    t.x = t.y = 0;
    next->m_resource = t;
    if (!next->Create(this)) return false;
  }
  const RECT r = PageRect();
  next->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  if (current) current->ShowWindow(SW_HIDE);
  // Set before OnSetActive, so that GetActivePage already gives the new page there.
  m_active = index;
  next->ShowWindow(SW_SHOW);
  next->OnSetActive();
  if (current)
    if (HWND first = GetNextDlgTabItem(next->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
  return true;
}

// Back and Next follow the flags on each call, while Finish changes only when a flag names it.
// PSWIZB_BACK alone therefore disables Next and leaves Finish as it was.
void CPropertySheet::SetWizardButtons(DWORD flags) {
  if (!m_hWnd) return;
  if (CWnd* back = GetDlgItem(ID_WIZBACK)) back->EnableWindow((flags & PSWIZB_BACK) ? TRUE : FALSE);
  CWnd* next = GetDlgItem(ID_WIZNEXT);
  if (next) next->EnableWindow((flags & PSWIZB_NEXT) ? TRUE : FALSE);
  CWnd* finish = GetDlgItem(ID_WIZFINISH);
  if (finish && (flags & PSWIZB_FINISH)) finish->EnableWindow(TRUE);
  if (finish && (flags & PSWIZB_DISABLEDFINISH)) finish->EnableWindow(FALSE);
  // Enter presses Next while it can go on, else Finish.
  SetDefID((flags & PSWIZB_NEXT) || !finish ? ID_WIZNEXT : ID_WIZFINISH);
}

void CPropertySheet::PressButton(WPARAM button) {
  if (m_hWnd) SendMessage(PSM_PRESSBUTTON, button, 0);
}

// Asks only the active page; a page left earlier was asked by Activate. OnWizardFinish runs for OK
// on a plain sheet as well.
void CPropertySheet::Finish() {
  CPropertyPage* page = GetActivePage();
  if (page && !page->OnKillActive()) return;
  if (page && !page->OnWizardFinish()) return;
  EndDialog(IsWizard() ? ID_WIZFINISH : IDOK);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>((wParam >> 16) & 0xFFFF);
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  CPropertyPage* page = GetActivePage();
  switch (id) {
    case ID_WIZBACK:
    case ID_WIZNEXT: {
      CWnd* button = GetDlgItem(id);
      // PSM_PRESSBUTTON sends its command without looking at the button's state, so a disabled one
      // is stopped here.
      if (button && !button->IsWindowEnabled()) return TRUE;
      const LRESULT go = page ? (id == ID_WIZNEXT ? page->OnWizardNext() : page->OnWizardBack()) : 0;
      // Next on the last page, or Back on the first, gives an index GetPage does not know, so
      // Activate does nothing.
      if (go != -1) Activate(m_active + (id == ID_WIZNEXT ? 1 : -1));
      return TRUE;
    }
    case ID_WIZFINISH:
    case IDOK: Finish(); return TRUE;
    case IDCANCEL:
      // Cancel skips OnKillActive, so bad input cannot hold the sheet open.
      if (page) page->OnCancel();
      EndDialog(IDCANCEL);
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PSM_SETCURSEL: {
      int index = static_cast<int>(wParam);
      // A page window in lParam takes precedence over the index. If no page has that window, -1
      // makes Activate refuse.
      if (lParam) {
        index = -1;
        for (int i = 0; i < GetPageCount(); ++i)
          if (m_pageList[static_cast<size_t>(i)]->m_hWnd == reinterpret_cast<HWND>(lParam)) index = i;
      }
      return Activate(index) ? TRUE : FALSE;
    }
    case PSM_PRESSBUTTON: {
      static constexpr int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, 0, IDCANCEL};
      // A number past the table, a zero entry or a button this sheet lacks, such as OK in a
      // wizard, is ignored. Otherwise the click is sent, and handled before this returns: 1
      // presses Next.
      if (wParam < std::size(kIds) && kIds[wParam])
        if (CWnd* button = GetDlgItem(kIds[wParam]))
          SendMessage(WM_COMMAND, MakeCommandWParam(kIds[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
      return 0;
    }
    case PSM_SETWIZBUTTONS: SetWizardButtons(static_cast<DWORD>(lParam)); return 0;
    case PSM_GETCURRENTPAGEHWND: {
      CPropertyPage* page = GetActivePage();
      return page ? reinterpret_cast<LRESULT>(page->m_hWnd) : 0;
    }
    default: return CDialog::WindowProc(message, wParam, lParam);
  }
}
