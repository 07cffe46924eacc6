/*
 * Edits the FX board's preferences, with two ways of keeping what the user changes. The check
 * boxes and spread limits live in members until SaveToPrefs, while a picked colour goes straight
 * into the sheet's edit colours and fonts are edited through EditFont. A limit takes a longer
 * path: leaving its edit posts a registered message, WindowProc hands that to OnPostKillFocus, and
 * only a value that fits between its neighbours reaches m_dSpreadLimit. DoDataExchange therefore
 * shows the limits but does not read them.
 */
#include "CPrefsPageForex.h"

#include "PrefsBalloons.h"
#include "PrefsPageTemplates.h"

namespace {

enum : int { IDC_FONTLIST = 401, IDC_FXFONT = 402, IDC_POSVISIBLE = 403, IDC_SMVISIBLE = 394, IDC_CONFIRM = 242 };
// The picker ids and colours are parallel to m_pickers, and kLimitIds to m_editLimits and
// m_dSpreadLimit. The order is narrow, medium, wide, then all other, which is not the numeric
// order of the ids, so change the arrays together.
constexpr int kPickerIds[4] = {395, 396, 400, 397};
constexpr int kPickerColors[4] = {colorFXSMNarrow, colorFXSMMedium, colorFXSMWide, colorFXSMOther};
constexpr int kLimitIds[3] = {398, 399, 404};
constexpr const char* kNarrowText = "Value must be between 0 and Medium value.";
constexpr const char* kMediumText = "Value must be between Narrow and Wide value.";
constexpr const char* kWideText = "Value must be greater than Medium value.";

// The id is assigned at run time and is the same for each registration of this string, so one
// lookup is kept. It is not a constant and cannot be a case label, which is why WindowProc
// compares it with an if.
UINT PostKillFocusMessage() {
  static const UINT message = RegisterWindowMessage("RWM_ZOR_POSTKILLFOCUS");
  return message;
}

ZorDialogTemplate ForexTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(167, "FX Board");
  t.controls = {
      Label("Fo&nts:", 7, 8, 30),
      Combo(IDC_FONTLIST, 40, 6, 150),
      Button(IDC_FXFONT, "&Font...", 196, 5, 61),
      Check(IDC_POSVISIBLE, "Show Position", 7, 24, 120, true),
      Group(IDC_STATIC, "Spread Meter", 7, 38, 286, 84),
      Check(IDC_SMVISIBLE, "Visible", 14, 50, 100, true),
      Label("&Narrow  <=", 14, 66, 50),
      Picker(395, 66, 63),
      Edit(398, 102, 64, 40, ES_AUTOHSCROLL | ES_RIGHT),
      Label("&Medium  <=", 14, 84, 50),
      Picker(396, 66, 81),
      Edit(399, 102, 82, 40, ES_AUTOHSCROLL | ES_RIGHT),
      Label(" &Wide <=", 150, 66, 44),
      Picker(400, 196, 63),
      Edit(404, 232, 64, 40, ES_AUTOHSCROLL | ES_RIGHT),
      Label("&All other", 150, 84, 44),
      Picker(397, 196, 81),
      Check(IDC_CONFIRM, "Confirm FXBoard &removal", 7, 128, 200, true),
  };
  prefsui::AddColorsAndFont(t, 146, nullptr);
  return t;
}

}  // namespace

CPrefsPageForex::CPrefsPageForex(CPropertySheet* sheet) : CPrefsPageBase(ForexTemplate(), sheet) {
  m_strTitle = "FX Board";
  // There is no single font for this page; the font list and its own button choose which one to
  // edit.
  m_nFontIndex = -1;
  m_ePage = prefsForex;
  m_nIconId = 2016;
  const PrefsData* d = Data();
  m_bPosVisible = d && d->fxPosVisible.load() ? 1 : 0;
  m_bSMVisible = d && d->fxsmVisible.load() ? 1 : 0;
  m_bConfirmRemoval = d && d->confirmFXBoardRemoval.load() ? 1 : 0;
  m_dSpreadLimit = d ? d->fxSpreadLimit : std::array<double, 3>{0, 0, 0};
}

void CPrefsPageForex::SaveToPrefs(PrefsData& data) {
  data.fxPosVisible = m_bPosVisible ? 1 : 0;
  data.fxsmVisible = m_bSMVisible ? 1 : 0;
  data.confirmFXBoardRemoval = m_bConfirmRemoval ? 1 : 0;
  data.fxSpreadLimit = m_dSpreadLimit;
}

BOOL CPrefsPageForex::OnInitDialog() {
  CPrefsPageBase::OnInitDialog();
  // The list gets its window in DoDataExchange, so the base call has to come before this test and
  // the filling. The item data carries the font index that OnCommand passes to EditFont.
  if (!m_comboFonts.m_hWnd) return TRUE;
  static constexpr struct {
    const char* name;
    int font;
  } kFonts[] = {{"Symbol", fontFXSymbol}, {"Bid/ask label", fontFXBidAsk}, {"Handle/sub-pips", fontFXHandle},
                {"Pips", fontFXPips},     {"Position", fontFXPosition}};
  for (const auto& f : kFonts) m_comboFonts.AddString(f.name, static_cast<DWORD_PTR>(f.font));
  m_comboFonts.SetCurSel(0);
  return TRUE;
}

void CPrefsPageForex::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  // An exchange runs many times in the life of the page, but a control may be attached to its
  // window only once, hence the m_hWnd tests.
  if (!m_comboFonts.m_hWnd) DDX_Control(dx, IDC_FONTLIST, m_comboFonts);
  if (!m_btnFxFont.m_hWnd) DDX_Control(dx, IDC_FXFONT, m_btnFxFont);
  for (size_t i = 0; i < m_pickers.size(); ++i)
    if (!m_pickers[i].m_hWnd) DDX_Control(dx, kPickerIds[i], m_pickers[i]);
  for (size_t i = 0; i < m_editLimits.size(); ++i) {
    if (!m_editLimits[i].m_hWnd) DDX_Control(dx, kLimitIds[i], m_editLimits[i]);
    // The limits are checked and kept as each edit is left; here they are only shown.
    if (!dx->m_bSaveAndValidate) m_editLimits[i].SetValue(m_dSpreadLimit[i]);
  }
  DDX_Check(dx, IDC_POSVISIBLE, m_bPosVisible);
  DDX_Check(dx, IDC_SMVISIBLE, m_bSMVisible);
  DDX_Check(dx, IDC_CONFIRM, m_bConfirmRemoval);
}

void CPrefsPageForex::InitColorCombos() {
  CPrefsPageBase::InitColorCombos();
  // While the flag is set, OnCommand stores no picker colour, so loading the pickers cannot write
  // back into the edit colours. The earlier value is restored rather than FALSE, because the
  // caller may already be inside an update.
  const BOOL was = m_bUpdatingColor;
  m_bUpdatingColor = TRUE;
  if (COLORREF* colors = EditColors())
    for (size_t i = 0; i < m_pickers.size(); ++i) m_pickers[i].SetColor(colors[kPickerColors[i]]);
  m_bUpdatingColor = was;
}

BOOL CPrefsPageForex::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  for (size_t i = 0; i < m_pickers.size(); ++i)
    if (id == kPickerIds[i] && code == CPN_SELENDOK) {
      if (!m_bUpdatingColor)
        if (COLORREF* colors = EditColors()) colors[kPickerColors[i]] = m_pickers[i].GetColor();
      return TRUE;
    }
  for (int limit : kLimitIds)
    if (id == limit && code == EN_KILLFOCUS) {
      // The check is posted, not made here, because the focus is still moving during EN_KILLFOCUS.
      // Setting the focus back at this point would interfere with that change.
      PostMessage(PostKillFocusMessage(), static_cast<WPARAM>(id), 0);
      return TRUE;
    }
  if (id == IDC_FXFONT && code == BN_CLICKED) {
    const int sel = m_comboFonts.GetCurSel();
    // 0 stands for no font, so without a selection the click is consumed and no dialog opens.
    const int font = sel >= 0 ? static_cast<int>(m_comboFonts.GetItemData(sel)) : 0;
    if (font != 0) EditFont(font);
    return TRUE;
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}

LRESULT CPrefsPageForex::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PostKillFocusMessage()) {
    OnPostKillFocus(static_cast<int>(wParam));
    return 0;
  }
  return CPrefsPageBase::WindowProc(message, wParam, lParam);
}

// Keeps 0 <= narrow < medium < wide by testing the edited limit against the stored values of its
// neighbours. From 1, 2, 3 a narrow of 4 is refused because it is not below 2; to reach 4, 5, 6
// the user enters wide first, then medium, then narrow. Equal neighbours are refused too, and so
// is text that is not a number.
void CPrefsPageForex::OnPostKillFocus(int id) {
  size_t i = 0;
  while (i < 3 && kLimitIds[i] != id) ++i;
  if (i == 3 || !m_editLimits[i].m_hWnd) return;
  double value = 0;
  const bool number = m_editLimits[i].GetValue(value);
  const double narrow = m_dSpreadLimit[0], medium = m_dSpreadLimit[1], wide = m_dSpreadLimit[2];
  const char* refusal = nullptr;
  if (i == 0 && (!number || value < 0 || value >= medium)) refusal = kNarrowText;
  if (i == 1 && (!number || value <= narrow || value >= wide)) refusal = kMediumText;
  if (i == 2 && (!number || value <= medium)) refusal = kWideText;
  if (!refusal) {
    m_dSpreadLimit[i] = value;
    return;
  }
  // A refused entry is replaced by the last valid value, so the edit and m_dSpreadLimit agree
  // again before the user retries. The text is selected so that typing replaces it.
  m_editLimits[i].SetValue(m_dSpreadLimit[i]);
  m_editLimits[i].SetFocus();
  m_editLimits[i].SelectAll();
  PrefsErrorBalloonAt(&m_editLimits[i], refusal);
}
