/*
 * Builds the General preferences page, copies the stored settings into members, and writes those
 * members back in SaveToPrefs. Between those two points DoDataExchange moves values between
 * members and controls, and also refreshes the caption preview and the enabled state of the lot
 * size box. Clicks that affect either one therefore just run UpdateData(TRUE). Leaving the page
 * goes through OnKillActive, which refuses a bad lot size. The base class must be initialised
 * first, because its first exchange attaches the lot size edit that OnInitDialog then configures.
 */
#include "CPrefsGeneral.h"

#include <cstdio>
#include <vector>

#include "CPrefsSheet.h"
#include "PrefsBalloons.h"
#include "PrefsPageTemplates.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/ForexLotSize.h"

namespace {

// The caption radios must keep consecutive ids from 373 to 376, since range tests below recognise
// them by their two ends. IDC_LOTSIZE is repeated as 409 in the header, where the edit member is
// built, so the two must change together.
enum : int {
  IDC_SHOWINCRV = 211, IDC_ANIMATENAVBAR = 237, IDC_BOLDFOCUSED = 241, IDC_AUTOCOMPLETE = 243, IDC_USELOTS = 244,
  IDC_LOTSIZE = 409, IDC_EASTERN = 390, IDC_LOCAL = 391, IDC_CAPTION_FULL = 373, IDC_CAPTION_LAST = 376,
  IDC_PREVIEW = 388, IDC_FEATURES = 379
};
constexpr LONG kLotMin = 1000, kLotMax = 10000, kLotStep = 1000;
constexpr const char* kSampleAccount = "ABC;DEF;GHIJ;12345678";
constexpr const char* kRestartNote = "This change may not take full effect until $APPNAME$ is restarted.";

ZorDialogTemplate GeneralTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(165, "General");
  t.controls = {
      Group(IDC_FEATURES, "General features", 7, 4, 262, 88),
      Check(IDC_SHOWINCRV, "Open new &menu selections in Corvintal", 14, 16, 240, true),
      Check(IDC_ANIMATENAVBAR, "Animate &Navbar icons", 14, 28),
      Check(IDC_BOLDFOCUSED, "&Bold focused row in grids", 14, 40),
      Check(IDC_AUTOCOMPLETE, "&Auto-complete symbols", 14, 52),
      Check(IDC_USELOTS, "Use &lots for forex quote/order", 14, 64),
      Label("quantites: 1 lot = ", 26, 78, 66),
      Edit(IDC_LOTSIZE, 94, 76, 50, ES_AUTOHSCROLL | ES_RIGHT),
      Group(IDC_STATIC, "Time display", 7, 96, 262, 28),
      Radio(IDC_EASTERN, "Eastern Time", 14, 108, 120, true),
      Radio(IDC_LOCAL, "Local Time", 140, 108, 124, false),
      Group(IDC_STATIC, "Account caption format", 7, 128, 262, 62),
      Radio(IDC_CAPTION_FULL, "Full", 14, 140, 60, true),
      Radio(374, "Account#", 14, 152, 60, false),
      Radio(375, "Acronym", 14, 164, 60, false),
      Radio(IDC_CAPTION_LAST, "Account#/Acronym", 14, 176, 100, false),
  };
  prefsui::AddColorsAndFont(t, 200, nullptr);
  // The caption formats tell the page of their focus (the preview follows it).
  for (ZorControlTemplate& c : t.controls)
    if (c.id >= IDC_CAPTION_FULL && c.id <= IDC_CAPTION_LAST) c.style |= BS_NOTIFY;
  return t;
}

// An index past the end gives an empty string, so a sample with too few fields yields an empty
// caption part instead of an out-of-range read.
std::string Field(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? fields[i] : std::string(); }

}  // namespace

// Without preferences data the page still gets usable values: all options off, a lot size of
// 10000, Eastern time and the full caption.
CPrefsGeneral::CPrefsGeneral(CPropertySheet* sheet) : CPrefsPageBase(GeneralTemplate(), sheet) {
  m_strTitle = "General";
  // With -1 the base class neither attaches a font button nor reacts to one.
  m_nFontIndex = -1;
  m_ePage = prefsGeneral;
  m_nIconId = 2012;
  const PrefsData* d = Data();
  m_bShowInCrv = d && d->showInCrv.load() ? 1 : 0;
  m_bAnimateNavbar = d && d->animateNavbar.load() ? 1 : 0;
  m_bBoldFocusedRow = d && d->boldFocusedRow.load() ? 1 : 0;
  m_bSymbolAutoComplete = d && d->symbolAutoComplete.load() ? 1 : 0;
  m_bForexUseLots = d && d->forexUseLots.load() ? 1 : 0;
  m_lForexLotSize = d ? d->forexLotSize.load() : kLotMax;
  m_nTimeZone = d ? d->timeZone.load() : tzEastern;
  m_nAcctCaptionFormat = d ? d->acctCaptionFormat.load() : 0;
}

// Beyond storing the values, this pushes the lot settings and the time zone into the running
// module. The time zone is a radio index, 0 for Eastern and 1 for Local, so the order of the
// radios has to agree with tzEastern and tzLocal.
void CPrefsGeneral::SaveToPrefs(PrefsData& data) {
  data.showInCrv = m_bShowInCrv ? 1 : 0;
  data.animateNavbar = m_bAnimateNavbar ? 1 : 0;
  data.boldFocusedRow = m_bBoldFocusedRow ? 1 : 0;
  data.symbolAutoComplete = m_bSymbolAutoComplete ? 1 : 0;
  data.forexUseLots = m_bForexUseLots ? 1 : 0;
  data.forexLotSize = m_lForexLotSize;
  data.timeZone = m_nTimeZone;
  data.acctCaptionFormat = m_nAcctCaptionFormat;
  // The module's quantity formatting and the date-time service follow at once.
  SetForexLotSize(m_lForexLotSize);
  SetForexUseLots(m_bForexUseLots ? TRUE : FALSE);
  CZorDateTime::SetLocalDisplayFormat(m_nTimeZone == tzLocal);
}

BOOL CPrefsGeneral::OnInitDialog() {
  CPrefsPageBase::OnInitDialog();
  const LONG host = m_pSheet ? m_pSheet->m_lHostId : 0;
  // Hosts 0, 6 and 10 keep the full group; a page without a sheet counts as host 0.
  if (host != 0 && host != 6 && host != 10) {
    // The main program's two options go; the rest of the group closes up.
    CWnd* first = GetDlgItem(IDC_SHOWINCRV);
    CWnd* after = GetDlgItem(IDC_BOLDFOCUSED);
    CWnd* group = GetDlgItem(IDC_FEATURES);
    if (first && after && group) {
      RECT rf, ra, rg;
      first->GetWindowRect(&rf);
      after->GetWindowRect(&ra);
      group->GetWindowRect(&rg);
      // The distance between the first option and the first one that stays is the gap to close. In
      // template units that is 40 - 16 = 24, but it is measured in pixels on the real windows, so
      // it holds for any dialog font.
      const int shift = ra.top - rf.top;
      first->ShowWindow(SW_HIDE);
      GetDlgItem(IDC_ANIMATENAVBAR)->ShowWindow(SW_HIDE);
      for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The two options just hidden are skipped here. The test reads the child's own style bit,
        // which does not depend on whether the page itself is showing yet.
        if (child == group->m_hWnd || !(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT r;
        ::GetWindowRect(child, &r);
        // Only controls lying between the first remaining option and the bottom of the group move
        // up. In template units the rows at 52 and 64 go to 28 and 40, while the time display
        // group at 96 starts below the group's end at 92 and stays put.
        if (r.top >= ra.top && r.bottom <= rg.bottom) {
          POINT at{r.left, r.top - shift};
          ::ScreenToClient(m_hWnd, &at);
          ::SetWindowPos(child, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
      }
      ScreenToClient(&rg);
      // The group keeps its top and loses the same gap in height, 88 - 24 = 64 template units.
      group->SetWindowPos(nullptr, 0, 0, rg.right - rg.left, rg.bottom - rg.top - shift, SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  // The preview sits beside the caption formats.
  RECT pr{125, 140, 262, 186};
  // The rectangle is in dialog units like the template, and Create needs pixels.
  MapDialogRect(m_hWnd, &pr);
  // The preview starts disabled and is enabled only while a caption radio has the focus; see
  // OnCommand.
  m_preview.Create(pr, this, IDC_PREVIEW, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  m_preview.SetFont(GetFont());
  // The zone name is appended to the text already on the button, so this must run just once per
  // window.
  if (CWnd* eastern = GetDlgItem(IDC_EASTERN))
    eastern->SetWindowText(eastern->GetWindowText() + " (" + CZorDateTime::GetEasternTimeZone() + ")");
  if (CWnd* local = GetDlgItem(IDC_LOCAL))
    local->SetWindowText(local->GetWindowText() + " (" + CZorDateTime::GetLocalTimeZone() + ")");
  m_editLotSize.SetMin(kLotMin);
  m_editLotSize.SetMax(kLotMax);
  m_editLotSize.SetDelta(static_cast<LONG>(kLotStep));
  // The exchange made by the base class ran before the preview window existed. This second one
  // gives the preview its first caption.
  UpdateData(FALSE);
  return TRUE;
}

void CPrefsGeneral::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Check(dx, IDC_SHOWINCRV, m_bShowInCrv);
  DDX_Check(dx, IDC_ANIMATENAVBAR, m_bAnimateNavbar);
  DDX_Check(dx, IDC_BOLDFOCUSED, m_bBoldFocusedRow);
  DDX_Check(dx, IDC_AUTOCOMPLETE, m_bSymbolAutoComplete);
  DDX_Check(dx, IDC_USELOTS, m_bForexUseLots);
  // The edit may be attached only once, while exchanges run many times. It has to be attached
  // before its number is exchanged on the next line.
  if (!m_editLotSize.m_hWnd) DDX_Control(dx, IDC_LOTSIZE, m_editLotSize);
  DDX_qrxNumEdit(dx, IDC_LOTSIZE, m_editLotSize, m_lForexLotSize);
  DDX_Radio(dx, IDC_EASTERN, m_nTimeZone);
  DDX_Radio(dx, IDC_CAPTION_FULL, m_nAcctCaptionFormat);

  std::vector<std::string> fields;
  CTokenEx::Split(kSampleAccount, ";", fields);
  char text[128];
  // Field 3 of the sample is 12345678 and field 2 is GHIJ, so format 1 shows "...(12345678)...",
  // format 2 "...(GHIJ)..." and format 3 "...(12345678;GHIJ)...". Format 0, or no selected radio,
  // shows the whole sample.
  switch (m_nAcctCaptionFormat) {
    case 1: std::snprintf(text, sizeof text, "...(%s)...", Field(fields, 3).c_str()); break;
    case 2: std::snprintf(text, sizeof text, "...(%s)...", Field(fields, 2).c_str()); break;
    case 3: std::snprintf(text, sizeof text, "...(%s;%s)...", Field(fields, 3).c_str(), Field(fields, 2).c_str()); break;
    default: std::snprintf(text, sizeof text, "...(%s)...", kSampleAccount); break;
  }
  if (m_preview.m_hWnd) m_preview.SetCaption(text);
  m_editLotSize.EnableWindow(m_bForexUseLots ? TRUE : FALSE);
}

BOOL CPrefsGeneral::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  const bool captionRadio = id >= IDC_CAPTION_FULL && id <= IDC_CAPTION_LAST;
  // The exchange does the work: it reads the new choice, then rebuilds the caption and enables or
  // disables the lot size box.
  if (code == BN_CLICKED && (captionRadio || id == IDC_USELOTS)) {
    UpdateData(TRUE);
    return TRUE;
  }
  if (captionRadio && (code == BN_SETFOCUS || code == BN_KILLFOCUS)) {
    if (m_preview.m_hWnd) {
      m_preview.EnableWindow(code == BN_SETFOCUS ? TRUE : FALSE);
      m_preview.Invalidate();
    }
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_AUTOCOMPLETE) {
    UpdateData(TRUE);
    const PrefsData* d = Data();
    const bool live = d && d->symbolAutoComplete.load();
    // The restart note appears only when the box now differs from the stored setting, so switching
    // it back shows nothing. The 9 in the replacement below is the length of "$APPNAME$".
    if ((m_bSymbolAutoComplete != 0) != live) {
      std::string note = kRestartNote;
      const std::string app = CBrandedResources::GetAppName();
      if (size_t at = note.find("$APPNAME$"); at != std::string::npos) note.replace(at, 9, app);
      PrefsBalloonAt(GetDlgItem(IDC_AUTOCOMPLETE), "Please Note:", note, IDI_INFORMATION,
                     CBalloonHelp::CloseOnMouseMove | CBalloonHelp::CloseOnKeyPress | CBalloonHelp::NoFade, true);
    }
    return TRUE;
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}

BOOL CPrefsGeneral::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // Both ends are allowed and only whole thousands pass: 3000 is accepted, 2500 leaves a remainder
  // of 500 and is refused. Returning FALSE keeps the user on this page, with the entry selected
  // for retyping.
  if (m_lForexLotSize < kLotMin || m_lForexLotSize > kLotMax || m_lForexLotSize % kLotStep != 0) {
    char text[128];
    std::snprintf(text, sizeof text, "Value must be between %d and %d, and an even increment of %d.",
                  static_cast<int>(kLotMin), static_cast<int>(kLotMax), static_cast<int>(kLotStep));
    PrefsBalloonAt(&m_editLotSize, "Invalid entry", text, IDI_EXCLAMATION,
                   CBalloonHelp::CloseOnMouseMove | CBalloonHelp::CloseOnKeyPress);
    m_editLotSize.SetFocus();
    m_editLotSize.SelectAll();
    return FALSE;
  }
  return TRUE;
}
