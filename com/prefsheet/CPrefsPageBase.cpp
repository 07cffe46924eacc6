/*
 * Provides what the preference pages share: access to the sheet's preferences, the colour list
 * with its picker, the font button, the wizard buttons and a themed border. During initialisation
 * the framework's first exchange attaches the controls, and only then can the colour list be
 * filled. From there, choosing a list entry shows its colour in the picker, and picking a colour
 * writes it straight into the array from EditColors(). A flag keeps the first direction from
 * triggering the second.
 */
#include "CPrefsPageBase.h"

#include <strings.h>

#include "CPrefsSheet.h"
#include "CTheme.h"
#include "CZorPrefs.h"
#include "zorcommon/WindowHelpers.h"

// The cast gives null for a sheet of another type. The accessors below then return null too, so
// their callers have to test the result.
CPrefsPageBase::CPrefsPageBase(const ZorDialogTemplate& resource, CPropertySheet* sheet)
    : CPropertyPage(resource), m_pSheet(dynamic_cast<CPrefsSheet*>(sheet)) {}

CZorPrefs* CPrefsPageBase::Prefs() const { return m_pSheet ? m_pSheet->m_pPrefs : nullptr; }
PrefsData* CPrefsPageBase::Data() const { return Prefs() ? &Prefs()->SheetData() : nullptr; }
COLORREF* CPrefsPageBase::EditColors() const { return Prefs() ? Prefs()->EditColors().data() : nullptr; }
CTempFontCache* CPrefsPageBase::TempFonts() const { return Prefs() ? Prefs()->TempFontCache() : nullptr; }

void CPrefsPageBase::SaveToPrefs(PrefsData&) {}

bool CPrefsPageBase::HasControl(const ZorDialogTemplate& t, int id) {
  for (const ZorControlTemplate& c : t.controls)
    if (c.id == id) return true;
  return false;
}

void CPrefsPageBase::PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL) {
  // The page keeps its own font (the framework would give it the sheet's).
  m_pageTemplate = m_resource;
  psp.dwFlags |= PSP_DLGINDIRECT;
  psp.pResource = &m_pageTemplate;
}

void CPrefsPageBase::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // Pages differ in which controls they have, so each is attached only if it exists and has not
  // been attached by an earlier exchange.
  if (m_nFontIndex != -1 && !m_btnFont.m_hWnd && GetDlgItem(IDC_PREFS_FONT)) DDX_Control(dx, IDC_PREFS_FONT, m_btnFont);
  if (!m_comboColors.m_hWnd && GetDlgItem(IDC_PREFS_COLORLIST)) DDX_Control(dx, IDC_PREFS_COLORLIST, m_comboColors);
  if (!m_colorPicker.m_hWnd && GetDlgItem(IDC_PREFS_COLORPICKER))
    DDX_Control(dx, IDC_PREFS_COLORPICKER, m_colorPicker);
}

BOOL CPrefsPageBase::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  UpdateTheme();
  InitColorCombos();
  return TRUE;
}

void CPrefsPageBase::InitColorCombos() {
  if (!m_comboColors.m_hWnd || m_ePage == prefsILG) return;
  std::vector<int> indices;
  // The page's colours are the table rows carrying its m_ePage value, in table order.
  for (const COLORINFO& row : PrefsData::sm_colorInfo)
    if (row.page == m_ePage) indices.push_back(row.index);
  FillColorList(m_comboColors, m_colorPicker, indices.data(), static_cast<int>(indices.size()));
}

void CPrefsPageBase::FillColorList(CQrxHoverCombo& list, CColorPicker& picker, const int* indices, int count) {
  if (!list.m_hWnd) return;
  list.ResetContent();
  for (int i = 0; i < count; ++i) {
    const int index = indices[i];
    if (index < 0 || index >= PrefsData::kColors) continue;
    // The item data carries the index into the colour table and the colour array. The list
    // position cannot serve, since a page shows only some of the colours.
    list.AddString(PrefsData::sm_colorInfo[index].label, static_cast<DWORD_PTR>(index));
  }
  list.SetCurSel(0);
  m_bUpdatingColor = FALSE;
  ShowSelectedColor(list, picker);
  // The label before the list lines up with it.
  if (CWnd* label = list.GetWindow(GW_HWNDPREV)) {
    RECT lr, r;
    label->GetWindowRect(&lr);
    list.GetWindowRect(&r);
    ScreenToClient(&lr);
    ScreenToClient(&r);
    // Only the vertical position and height follow the list; the label keeps its left edge and
    // width.
    if (r.bottom - r.top > 0) label->SetWindowPos(nullptr, lr.left, r.top, lr.right - lr.left, r.bottom - r.top, SWP_NOZORDER);
  }
  // The picker lines up with its list too.
  if (picker.m_hWnd) {
    RECT pr, r;
    picker.GetWindowRect(&pr);
    list.GetWindowRect(&r);
    ScreenToClient(&pr);
    ScreenToClient(&r);
    picker.SetWindowPos(nullptr, pr.left, r.top, pr.right - pr.left, pr.bottom - pr.top, SWP_NOZORDER);
  }
}

void CPrefsPageBase::ShowSelectedColor(CQrxHoverCombo& list, CColorPicker& picker) {
  const int sel = list.GetCurSel();
  // An empty list has no selection, so the picker is left as it is.
  if (sel < 0 || !picker.m_hWnd) return;
  const int index = static_cast<int>(list.GetItemData(sel));
  if (index < 0 || index >= PrefsData::kColors) return;
  // While the flag is set, StoreSelectedColor returns at once, so a change notice caused by
  // SetColor stores nothing. The former value is restored, not cleared, so nested calls keep the
  // guard.
  const BOOL was = m_bUpdatingColor;
  m_bUpdatingColor = TRUE;
  picker.SetButtonFaceSysColorThemeDefault(CTheme::IsAppThemed() &&
                                           strcasestr(PrefsData::sm_colorInfo[index].label, "button") != nullptr);
  if (COLORREF* colors = EditColors()) picker.SetColor(colors[index]);
  m_bUpdatingColor = was;
}

void CPrefsPageBase::StoreSelectedColor(CQrxHoverCombo& list, CColorPicker& picker) {
  if (m_bUpdatingColor) return;
  const int sel = list.GetCurSel();
  if (sel < 0) return;
  const int index = static_cast<int>(list.GetItemData(sel));
  if (index < 0 || index >= PrefsData::kColors) return;
  if (COLORREF* colors = EditColors()) colors[index] = picker.GetColor();
}

void CPrefsPageBase::OnSelchangeColorList() { ShowSelectedColor(m_comboColors, m_colorPicker); }
void CPrefsPageBase::OnColorPickerChanged() { StoreSelectedColor(m_comboColors, m_colorPicker); }
void CPrefsPageBase::OnBtnFont() { EditFont(m_nFontIndex); }

void CPrefsPageBase::EditFont(int fontIndex) {
  // A page without a font has index -1, and nothing opens for it.
  if (CTempFontCache* fonts = TempFonts(); fonts && fontIndex >= 0) fonts->GetFontFromDialog(fontIndex, nullptr, this);
}

BOOL CPrefsPageBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // A picker's own click opens its colour dialog (MFC reflects it).
  if (code == BN_CLICKED && lParam)
    if (auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)))) {
      picker->OnClicked();
      return TRUE;
    }
  if (id == IDC_PREFS_FONT && code == BN_CLICKED && m_nFontIndex != -1) {
    OnBtnFont();
    return TRUE;
  }
  if (id == IDC_PREFS_COLORLIST && code == CBN_SELCHANGE) {
    OnSelchangeColorList();
    return TRUE;
  }
  if (id == IDC_PREFS_COLORPICKER && code == CPN_SELENDOK) {
    OnColorPickerChanged();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CPrefsPageBase::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  if (m_pSheet) {
    m_pSheet->UpdateHeader(this);
    const int index = m_pSheet->GetPageIndex(this);
    DWORD buttons = 0;
    // The first page gets no Back and the last no Next. Of three pages, index 0 has Next, 1 has
    // both and 2 has Back; a single page has neither.
    if (index > 0) buttons |= PSWIZB_BACK;
    if (index < m_pSheet->GetPageCount() - 1) buttons |= PSWIZB_NEXT;
    m_pSheet->SetWizardButtons(buttons);
  }
  return result;
}

BOOL CPrefsPageBase::OnWizardFinish() {
  // A failed exchange keeps the wizard open.
  if (!UpdateData(TRUE)) return FALSE;
  return CPropertyPage::OnWizardFinish();
}

void CPrefsPageBase::UpdateTheme() {
  // This value marks "no themed border" for OnPaint. It cannot be mistaken for an RGB colour,
  // whose top byte is 0.
  m_crBorder = 0xBAADF00D;
  if (CTheme::IsAppThemed()) {
    CTheme theme;
    COLORREF border = 0;
    if (theme.OpenThemeData(m_hWnd, L"EDIT") && SUCCEEDED(theme.GetThemeColor(0, 0, 3801 /* TMT_BORDERCOLOR */, &border)))
      m_crBorder = border;
  }
  AddOrRemoveClientEdge(this);
}

void CPrefsPageBase::OnPaint() {
  // Without a theme border the default painting is enough; otherwise a one-pixel frame is drawn
  // along the client edge.
  if (m_crBorder == 0xBAADF00D) {
    CPropertyPage::OnPaint();
    return;
  }
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  dc->FrameRect(r, m_crBorder);
}

LRESULT CPrefsPageBase::OnThemeChanged() {
  UpdateTheme();
  return 0;
}
