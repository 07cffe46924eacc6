/*
 * Edits the order book's preferences: the constructor copies them into members, DoDataExchange
 * moves them between the members and the controls, and SaveToPrefs writes the members back. A
 * click on a view radio button runs a full exchange at once, because the view decides whether the
 * four show boxes are enabled. The view is held as a radio index and converted to and from the
 * stored value only when loading and saving.
 */
#include "CPrefsPageBook.h"

#include "PrefsPageTemplates.h"

namespace {

enum : int { IDC_SHOWBOOK = 244, IDC_SCROLLLAST = 304, IDC_NORMAL = 257, IDC_SUMMARY = 260, IDC_LIVEONLY = 258,
             IDC_LIVEEXEC = 259 };

// The position is the radio index that DDX_Radio yields, so this order must match the template's:
// index 1 is Summary, although its id, 260, is the highest of the four.
constexpr LONG kViews[] = {bvoNormal, bvoSummary, bvoLiveOnly, bvoLiveExecuted};
// The show boxes in template order and their bits.
constexpr struct {
  int id;
  LONG bit;
} kFlags[] = {{386, 1 /* bsfLiveEnter */}, {385, 2 /* bsfExecutions */}, {383, 4 /* bsfCancels */},
              {384, 8 /* bsfRejects */}};

ZorDialogTemplate BookTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(153, "Orderbook");
  t.controls = {
      Group(IDC_STATIC, "When orders change", 7, 4, 286, 42),
      Radio(IDC_SHOWBOOK, "Show &Orderbook", 14, 16, 80, true),
      Radio(225, "&Flash icon", 100, 16, 70, false),
      Radio(227, "&None", 176, 16, 60, false),
      Check(IDC_SCROLLLAST, "Scroll to last &updated event upon activity", 14, 30, 260, true),
      Group(IDC_STATIC, "View", 7, 50, 286, 90),
      Radio(IDC_NORMAL, "&Normal", 14, 62, 80, true),
      Radio(IDC_SUMMARY, "&Summary", 14, 74, 80, false),
      Radio(IDC_LIVEONLY, "&Live only", 14, 86, 80, false),
      Radio(IDC_LIVEEXEC, "Live && &Executed", 14, 98, 80, false),
      Check(386, "Li&ve / Entered", 120, 62, 100, true),
      Check(385, "E&xecutions", 120, 74, 100),
      Check(383, "&Cancels", 120, 86, 100),
      Check(384, "&Rejects", 120, 98, 100),
  };
  prefsui::AddColorsAndFont(t, 150);
  return t;
}

}  // namespace

int CPrefsPageBook::ViewToIndex(LONG view) {
  for (int i = 0; i < 4; ++i)
    if (kViews[i] == view) return i;
  return 0;
}

// DDX_Radio gives -1 when no button of the group is checked; that and any other index outside 0-3
// is stored as bvoNormal.
LONG CPrefsPageBook::IndexToView(int index) { return index >= 0 && index < 4 ? kViews[index] : bvoNormal; }

CPrefsPageBook::CPrefsPageBook(CPropertySheet* sheet) : CPrefsPageBase(BookTemplate(), sheet) {
  m_strTitle = "Orderbook";
  m_nFontIndex = fontOrderbook;
  m_ePage = prefsOrderBook;
  m_nIconId = 2008;
  const PrefsData* d = Data();
  m_nOrderNotification = d ? d->orderNotification.load() : 0;
  m_bScrollLast = d && d->bookScrollLast.load() ? 1 : 0;
  m_nView = ViewToIndex(d ? d->bookView.load() : bvoNormal);
  m_lShowFlags = d ? d->bookShowFlags.load() : 0;
}

void CPrefsPageBook::SaveToPrefs(PrefsData& data) {
  data.orderNotification = m_nOrderNotification;
  data.bookScrollLast = m_bScrollLast ? 1 : 0;
  data.bookView = IndexToView(m_nView);
  data.bookShowFlags = m_lShowFlags;
}

void CPrefsPageBook::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Radio(dx, IDC_SHOWBOOK, m_nOrderNotification);
  DDX_Check(dx, IDC_SCROLLLAST, m_bScrollLast);
  DDX_Radio(dx, IDC_NORMAL, m_nView);
  // When saving, the mask is rebuilt from the boxes. With 5 (bits 1 and 4) boxes 386 and 383 start
  // checked; clearing 383 leaves 1. Bits without a box here are dropped.
  if (dx->m_bSaveAndValidate) m_lShowFlags = 0;
  for (const auto& f : kFlags) {
    int checked = (m_lShowFlags & f.bit) ? 1 : 0;
    DDX_Check(dx, f.id, checked);
    if (dx->m_bSaveAndValidate && checked) m_lShowFlags |= f.bit;
  }
  // The boxes choose what the normal and summary views show.
  const BOOL enable = m_nView == 0 || m_nView == 1 ? TRUE : FALSE;
  // A disabled box keeps its check mark and is still read above, so the choice survives a switch
  // to a live view and back.
  for (const auto& f : kFlags)
    if (CWnd* box = GetDlgItem(f.id)) box->EnableWindow(enable);
}

void CPrefsPageBook::OnChangeViewOption() { UpdateData(TRUE); }

BOOL CPrefsPageBook::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  // The range 257-260 takes in the four view buttons, since the two live views have the ids
  // between Normal and Summary.
  if (static_cast<WORD>(wParam >> 16) == BN_CLICKED && id >= IDC_NORMAL && id <= IDC_SUMMARY) {
    OnChangeViewOption();
    return TRUE;
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}
