/*
 * Defines the preference pages of the grid windows, which share one pattern. Each constructor has
 * GridTemplate lay out its dialog, sets the title, page, icon and font values that the base class
 * works with, and loads its options through Data(). DoDataExchange calls the base first and then
 * ties the members to control ids, and SaveToPrefs copies the members into the preferences data.
 * Nothing reaches that data from these members before SaveToPrefs runs. A new option therefore
 * needs a control, a load, an exchange and a save, all using the same id and field.
 */
#include "CPrefsGridPages.h"

#include "PrefsPageTemplates.h"

namespace {

using namespace prefsui;

// The pointer to member lets one helper read any flag. A null d, which Data() returns when the
// page has no preferences, reads as 0, and any nonzero word reads as 1.
int Flag(const PrefsData* d, const PrefsData::Word PrefsData::*w) { return d && (d->*w).load() ? 1 : 0; }
// Unlike Flag, this keeps the number as stored, for settings that hold a radio index.
LONG Whole(const PrefsData* d, const PrefsData::Word PrefsData::*w) { return d ? (d->*w).load() : 0; }

// A page of options in a group, then the colours and the font button.
ZorDialogTemplate GridTemplate(int id, const char* title, const char* group, std::vector<ZorControlTemplate> options,
                               int groupHeight) {
  ZorDialogTemplate t = PrefsPageTemplate(id, title);
  t.controls.push_back(Group(IDC_STATIC, group, 7, 4, 286, groupHeight));
  // The options are taken by value, so their entries can be moved out. Their order here is the
  // order of the controls in the dialog, which DDX_Radio relies on.
  for (ZorControlTemplate& c : options) t.controls.push_back(std::move(c));
  // The offset follows the height of the group. The group starts at 4, so a height of 30 ends at
  // 34 and the colours are placed from 46, leaving 12 units between them. A page that gains a row
  // must raise its groupHeight to keep that gap.
  AddColorsAndFont(t, groupHeight + 16);
  return t;
}

}  // namespace

// The base is constructed first and stores the sheet, which is why Data() can already be used in
// the body.
CPrefsPageOpen::CPrefsPageOpen(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(161, "Open Orders", "Options", {Check(279, "Use &Orderbook text colors", 14, 16, 260, true)}, 30),
                     sheet) {
  m_strTitle = "Open Orders";
  m_nFontIndex = fontOpenOrders;
  // This value selects the rows of the colour table that the base class lists on the page, so it
  // must match the page field of those rows.
  m_ePage = prefsOpenOrders;
  m_nIconId = 2004;
  m_bUseBookColors = Flag(Data(), &PrefsData::openUseBookColors);
}
void CPrefsPageOpen::SaveToPrefs(PrefsData& data) { data.openUseBookColors = m_bUseBookColors ? 1 : 0; }
void CPrefsPageOpen::DoDataExchange(CDataExchange* dx) {
  // The base call comes first because it attaches the font button, colour list and picker.
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Check(dx, 279, m_bUseBookColors);
}

// The page has a single choice, kept as a radio index: 0 for open and closed, 1 for open only.
CPrefsPagePositions::CPrefsPagePositions(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(159, "Positions", "Show",
                                  {Radio(246, "Open && c&losed", 14, 16, 100, true), Radio(247, "O&pen only", 120, 16, 100, false)},
                                  30),
                     sheet) {
  m_strTitle = "Positions";
  m_nFontIndex = fontPositions;
  m_ePage = prefsPositions;
  m_nIconId = 2003;
  m_nView = Whole(Data(), &PrefsData::positionsView);
}
// The index is stored unchanged, so swapping the two radios would change the meaning of settings
// already saved.
void CPrefsPagePositions::SaveToPrefs(PrefsData& data) { data.positionsView = m_nView; }
void CPrefsPagePositions::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  // DDX_Radio is given the first button of the group and counts from there; 247 needs no line of
  // its own.
  DDX_Radio(dx, 246, m_nView);
}

// The three rows sit at 16, 28 and 40, and the group height of 54 leaves room for them. Basket has
// the first two rows only and uses 42, one row of 12 less.
CPrefsPageWatch::CPrefsPageWatch(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(160, "Watchlist", "Options",
                                  {Check(242, "Confirm watchlist &removal", 14, 16, 260, true),
                                   Check(366, "When entering new symbols, &enter always moves to new line", 14, 28, 276),
                                   Check(371, "&Color bid/ask based on direction", 14, 40, 260)},
                                  54),
                     sheet) {
  m_strTitle = "Watchlist";
  m_nFontIndex = fontWatchlist;
  m_ePage = prefsWatchlist;
  m_nIconId = 2001;
  m_bConfirmRemoval = Flag(Data(), &PrefsData::confirmWatchRemoval);
  m_bEnterNewLine = Flag(Data(), &PrefsData::watchEnterNewLine);
  m_bBidAskColoring = Flag(Data(), &PrefsData::watchBidAskColoring);
}
void CPrefsPageWatch::SaveToPrefs(PrefsData& data) {
  data.confirmWatchRemoval = m_bConfirmRemoval ? 1 : 0;
  data.watchEnterNewLine = m_bEnterNewLine ? 1 : 0;
  data.watchBidAskColoring = m_bBidAskColoring ? 1 : 0;
}
void CPrefsPageWatch::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Check(dx, 242, m_bConfirmRemoval);
  DDX_Check(dx, 366, m_bEnterNewLine);
  DDX_Check(dx, 371, m_bBidAskColoring);
}

// Ids 242 and 366 are also used on the Watchlist page. They do not clash, because each page is its
// own dialog and looks up its own children, and the values go to separate basket settings.
CPrefsPageBasket::CPrefsPageBasket(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(295, "Basket", "Options",
                                  {Check(242, "Confirm basket &removal", 14, 16, 260, true),
                                   Check(366, "When entering new symbols, &enter always moves to new line", 14, 28, 276)},
                                  42),
                     sheet) {
  m_strTitle = "Basket";
  m_nFontIndex = fontBasket;
  m_ePage = prefsBasket;
  m_nIconId = 2015;
  m_bConfirmRemoval = Flag(Data(), &PrefsData::confirmBasketRemoval);
  m_bEnterNewLine = Flag(Data(), &PrefsData::basketEnterNewLine);
}
void CPrefsPageBasket::SaveToPrefs(PrefsData& data) {
  data.confirmBasketRemoval = m_bConfirmRemoval ? 1 : 0;
  data.basketEnterNewLine = m_bEnterNewLine ? 1 : 0;
}
void CPrefsPageBasket::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Check(dx, 242, m_bConfirmRemoval);
  DDX_Check(dx, 366, m_bEnterNewLine);
}

// The edits 429 and 430 sit beside their labels inside the group, and these ids must match the
// ones given to the edit members in the header.
CPrefsPageMat::CPrefsPageMat(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(168, "Managed Account Trading", "Options",
                                  {Check(368, "Highlight accounts/symbols with &Live orders ", 14, 16, 260, true),
                                   Check(279, "Use &Orderbook text colors within Open Orders tab", 14, 28, 260),
                                   Label("Open/Add % of EE/BP:", 14, 44, 90),
                                   Edit(429, 106, 42, 40, ES_AUTOHSCROLL | ES_RIGHT),
                                   Label("Close % of position:", 14, 58, 90),
                                   Edit(430, 106, 56, 40, ES_AUTOHSCROLL | ES_RIGHT)},
                                  74),
                     sheet) {
  m_strTitle = "Managed Account Trading";
  m_nFontIndex = fontMat;
  m_ePage = prefsMat;
  m_nIconId = 2017;
  const PrefsData* d = Data();
  m_bLiveHilite = Flag(d, &PrefsData::matLiveHilite);
  m_bOpenUseBookColors = Flag(d, &PrefsData::matOpenUseBookColors);
  // With no preferences both percentages fall back to 100, which is also the upper limit set in
  // OnInitDialog.
  m_dOpenAddPercent = d ? d->matOpenAddPercent : 100;
  m_dClosePercent = d ? d->matClosePercent : 100;
}
void CPrefsPageMat::SaveToPrefs(PrefsData& data) {
  data.matLiveHilite = m_bLiveHilite ? 1 : 0;
  data.matOpenUseBookColors = m_bOpenUseBookColors ? 1 : 0;
  data.matOpenAddPercent = m_dOpenAddPercent;
  data.matClosePercent = m_dClosePercent;
}
BOOL CPrefsPageMat::OnInitDialog() {
  // Both edits get the same limits, 0.01 to 100 in steps of 0.01. They are set before the base
  // call because that call runs the first exchange, which attaches the edits and loads the
  // percentages.
  for (CQrxNumEdit* e : {&m_editOpenAdd, &m_editClose}) {
    e->SetMin(0.01);
    e->SetMax(100);
    e->SetDelta(0.01);
  }
  return CPrefsPageBase::OnInitDialog();
}
void CPrefsPageMat::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  // Each edit is attached on the first exchange only, and before its number is exchanged below.
  if (!m_editOpenAdd.m_hWnd) DDX_Control(dx, 429, m_editOpenAdd);
  if (!m_editClose.m_hWnd) DDX_Control(dx, 430, m_editClose);
  DDX_Check(dx, 368, m_bLiveHilite);
  DDX_Check(dx, 279, m_bOpenUseBookColors);
  DDX_qrxNumEdit(dx, 429, m_editOpenAdd, m_dOpenAddPercent);
  DDX_qrxNumEdit(dx, 430, m_editClose, m_dClosePercent);
}

// The radio ids 245, 228 and 232 are not consecutive. The stored number comes from their order in
// the group, not from the ids: 0 shows messages, 1 flashes the icon and 2 does nothing.
CPrefsPageAlerts::CPrefsPageAlerts(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(158, "Messages", "When messages arrive",
                                  {Radio(245, "Show &Messages", 14, 16, 80, true), Radio(228, "&Flash icon", 100, 16, 70, false),
                                   Radio(232, "&None", 176, 16, 60, false),
                                   Check(240, "Include &connection events", 14, 30, 200, true)},
                                  44),
                     sheet) {
  m_strTitle = "Messages";
  m_nFontIndex = fontAlerts;
  m_ePage = prefsAlerts;
  m_nIconId = 2005;
  m_nNotification = Whole(Data(), &PrefsData::alertNotification);
  m_bConnectAlerts = Flag(Data(), &PrefsData::showConnectAlerts);
}
void CPrefsPageAlerts::SaveToPrefs(PrefsData& data) {
  data.alertNotification = m_nNotification;
  data.showConnectAlerts = m_bConnectAlerts ? 1 : 0;
}
void CPrefsPageAlerts::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  // This gives -1 when no button of the group is selected.
  DDX_Radio(dx, 245, m_nNotification);
  DDX_Check(dx, 240, m_bConnectAlerts);
}

// Three radios share one index, 0 for calls, 1 for puts and 2 for both, and the two check boxes
// below are independent of it.
CPrefsPageOptChain::CPrefsPageOptChain(CPropertySheet* sheet)
    : CPrefsPageBase(GridTemplate(162, "Option Chain", "Options",
                                  {Radio(305, "&Show Calls", 14, 16, 70, true), Radio(306, "&Show Puts", 90, 16, 70, false),
                                   Radio(307, "&Show Both", 166, 16, 70, false),
                                   Check(367, "Bold &positions in grid", 14, 30, 200, true),
                                   Check(368, "Highlight &Live orders in grid", 14, 42, 200)},
                                  56),
                     sheet) {
  m_strTitle = "Option Chain";
  m_nFontIndex = fontOptChain;
  m_ePage = prefsOptChain;
  m_nIconId = 2010;
  m_nPutCall = Whole(Data(), &PrefsData::optChainPutCall);
  m_bBoldPos = Flag(Data(), &PrefsData::optChainBoldPos);
  m_bLiveHilite = Flag(Data(), &PrefsData::optChainLiveHilite);
}
// The radio index goes out as it is, while the check values are reduced to 0 or 1.
void CPrefsPageOptChain::SaveToPrefs(PrefsData& data) {
  data.optChainPutCall = m_nPutCall;
  data.optChainBoldPos = m_bBoldPos ? 1 : 0;
  data.optChainLiveHilite = m_bLiveHilite ? 1 : 0;
}
void CPrefsPageOptChain::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  // Only the first radio is named; 306 and 307 are reached by their place after it.
  DDX_Radio(dx, 305, m_nPutCall);
  DDX_Check(dx, 367, m_bBoldPos);
  DDX_Check(dx, 368, m_bLiveHilite);
}
