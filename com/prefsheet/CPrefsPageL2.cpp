/*
 * Edits the ticker and market depth preferences, with two independent colour lists on one page.
 * The base class serves the ticker colours and the tier font through the shared control ids, while
 * OnCommand here handles the tier list, its picker and the ticker font button. Plain options go
 * from the preferences into members, through DoDataExchange to the controls and back through
 * SaveToPrefs. The monitored list is stored as separate entries but edited as one text, so
 * MonitoredMMIDText joins it on loading and FilterMonitoredMMIDs splits and checks it on saving.
 */
#include "CPrefsPageL2.h"

#include <iterator>

#include "PrefsPageTemplates.h"
#include "zorcommon/CTokenEx.h"

namespace {

enum : int {
  IDC_NEWTOP = 217, IDC_TRADEFLOW = 218, IDC_HISTORY = 313, IDC_SECONDS = 223, IDC_MINUTES = 224,
  IDC_MINUTEUPDATES = 226, IDC_BIDS = 436, IDC_ASKS = 366, IDC_TRADES = 437, IDC_ROUNDLOTS = 219,
  IDC_L2SECONDS = 229, IDC_EXCLUDE = 220, IDC_SCROLLBAR = 222, IDC_COMBINED = 300, IDC_DEFECN = 301,
  IDC_BYTIME = 233, IDC_BYSIZE = 231, IDC_MONITORED = 389, IDC_TIERLIST = 605, IDC_TIERPICKER = 352,
  IDC_TICKERFONT = 281
};

// The order of these two arrays is the order of the list items, and the first entry is the colour
// shown when the page opens. Since the item data holds the colour index, entries can be reordered
// without touching stored colours.
constexpr int kTickerColors[] = {colorTickerTradeAboveAsk, colorTickerTradeFormT,  colorTickerTradeAtAsk,
                                 colorTickerTradeAtBid,    colorTickerTradeBelowBid, colorTickerTradeFavorBuy,
                                 colorTickerTradeFavorSell, colorTickerBackground, colorTradeFlowBuy,
                                 colorTradeFlowSell,       colorTickerVolume,      colorTickerTimestamp,
                                 colorTickerBid,           colorTickerAsk,         colorTickerTradeIrg};
constexpr int kTierColors[] = {colorL2EcnText, colorL2Text, colorL2Row1, colorL2Row2, colorL2Row3,
                               colorL2Row4,    colorL2Row5, colorL2Row6, colorL2MonitoredMMID, colorL2MonitoredPrice};

// This page places the shared colour list (600), picker (351) and font button (282) itself instead
// of calling AddColorsAndFont, because it needs a second list and a second font button beside
// them.
ZorDialogTemplate L2Template() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(152, "Market Depth");
  t.controls = {
      Group(IDC_STATIC, "Ticker", 7, 4, 286, 70),
      Check(IDC_NEWTOP, "&New activity at top", 12, 15, 110, true),
      Check(IDC_TRADEFLOW, "Trade&Flow meter", 125, 15, 80),
      Edit(IDC_HISTORY, 208, 14, 26, ES_AUTOHSCROLL | ES_RIGHT),
      Label("sec. history", 238, 16, 50),
      Radio(IDC_SECONDS, "&Seconds", 12, 28, 50, true),
      Radio(IDC_MINUTES, "Mi&nutes", 66, 28, 50, false),
      Radio(IDC_MINUTEUPDATES, "Minute &updates only", 120, 28, 100, false),
      Check(IDC_BIDS, "Bids", 12, 41, 40, true),
      Check(IDC_ASKS, "Asks", 55, 41, 40),
      Check(IDC_TRADES, "Trades", 98, 41, 45),
      Label("Ticker colors:", 12, 57, 50),
      Combo(600, 64, 55, 126),
      Picker(351, 194, 54),
      Button(IDC_TICKERFONT, "Ticker Font...", 228, 54, 60),
      Group(IDC_STATIC, "Market depth", 7, 78, 286, 136),
      Check(IDC_ROUNDLOTS, "Show &round lots (equities)", 12, 89, 135, true),
      Check(IDC_L2SECONDS, "Show se&conds", 150, 89, 130),
      Check(IDC_EXCLUDE, "&Exclude closed MPIDs", 12, 101, 135),
      Check(IDC_SCROLLBAR, "Enable &vertical scrollbar", 150, 101, 130),
      Check(IDC_COMBINED, "Treat all ECN &book levels as one for monitoring purposes", 12, 113, 276),
      Check(IDC_DEFECN, "Use inverted default tier text color when highlighting ECNs", 12, 125, 276),
      Radio(IDC_BYTIME, "By &time", 12, 138, 60, true),
      Radio(IDC_BYSIZE, "By si&ze", 75, 138, 60, false),
      Label("Monitored MPIDs (comma-separated):", 12, 154, 140),
      Edit(IDC_MONITORED, 155, 152, 133, ES_AUTOHSCROLL | ES_UPPERCASE),
      Label("Price tier &colors:", 12, 172, 60),
      Combo(IDC_TIERLIST, 75, 170, 115),
      Picker(IDC_TIERPICKER, 194, 169),
      Button(282, "Tier Font...", 228, 169, 60),
  };
  return t;
}

// Only ASCII capitals and digits pass. Lower case is refused rather than converted, so "arca" is
// dropped where "ARCA" is kept.
bool Valid(const std::string& mmid) {
  if (mmid.empty()) return false;
  for (char c : mmid)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Text of nothing but blanks gives an empty string, which Valid then refuses. For "  GS " the
// first kept position is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The search resumes behind the inserted text, so a replacement is not scanned again within one
// pass. from must not be empty: find would match at every position and the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> FilterMonitoredMMIDs(const std::string& text) {
  std::vector<std::string> entries;
  CTokenEx::Split(text, ",", entries);
  for (std::string& e : entries) e = Trimmed(e);
  // Going from the back keeps the indices still to be visited valid after an erase. " NSDQ, arca
  // ,,GS1" leaves "NSDQ" and "GS1"; duplicates are kept, in the order typed.
  for (size_t i = entries.size(); i-- > 0;)
    if (!Valid(entries[i])) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  return entries;
}

std::string MonitoredMMIDText(const std::vector<std::string>& mmids) {
  std::string text;
  for (const std::string& m : mmids) text += m + ",";
  // Removing a name leaves its commas behind, which the next steps clean up: "ISLAND,NSDQ,GSCO,"
  // becomes ",NSDQ,GSCO," and finally "NSDQ,GSCO". The doubled commas need a loop because one pass
  // turns ",,," into ",,", and only the second pass gives ",".
  ReplaceAll(text, "ISLAND", "");
  while (text.find(",,") != std::string::npos) ReplaceAll(text, ",,", ",");
  const size_t b = text.find_first_not_of(',');
  if (b == std::string::npos) return std::string();
  return text.substr(b, text.find_last_not_of(',') - b + 1);
}

CPrefsPageL2::CPrefsPageL2(CPropertySheet* sheet) : CPrefsPageBase(L2Template(), sheet) {
  m_strTitle = "Market Depth";
  // The shared font button edits this tier font; the ticker font has its own button, handled in
  // OnCommand.
  m_nFontIndex = fontL2BidAsk;
  m_ePage = prefsL2;
  m_nIconId = 2007;
  const PrefsData* d = Data();
  // Reads a preference through a member pointer and reduces it to 0 or 1, as the check boxes
  // expect; without preferences data it gives 0.
  auto flag = [&](const PrefsData::Word PrefsData::*w) { return d && (d->*w).load() ? 1 : 0; };
  m_bTickerNewTop = flag(&PrefsData::tickerNewTop);
  m_bTickerTradeflow = flag(&PrefsData::tickerTradeflow);
  m_nTickerTimeFormat = d ? d->tickerTimeFormat.load() : 0;
  m_lTickerMeterHistory = d ? d->tickerMeterHistory.load() : 30;
  m_bShowBids = flag(&PrefsData::tickerShowBids);
  m_bShowAsks = flag(&PrefsData::tickerShowAsks);
  m_bShowTrades = flag(&PrefsData::tickerShowTrades);
  m_bShowRoundLots = flag(&PrefsData::l2ShowRoundLots);
  m_bShowSeconds = flag(&PrefsData::l2ShowSeconds);
  m_bExcludeClosed = flag(&PrefsData::l2ExcludeClosed);
  m_bScrollbar = flag(&PrefsData::l2Scrollbar);
  m_bBooksCombined = flag(&PrefsData::l2BooksCombined);
  m_bUseDefEcnHighlight = flag(&PrefsData::l2UseDefEcnHighlight);
  // The stored flag doubles as the radio index, because By time comes first in the template and By
  // size second.
  m_nSortBy = flag(&PrefsData::l2SortBySize);
  if (d) m_strMonitored = MonitoredMMIDText(d->monitoredMMIDs);
}

void CPrefsPageL2::SaveToPrefs(PrefsData& data) {
  data.tickerNewTop = m_bTickerNewTop ? 1 : 0;
  data.tickerTradeflow = m_bTickerTradeflow ? 1 : 0;
  data.tickerTimeFormat = m_nTickerTimeFormat;
  data.tickerMeterHistory = m_lTickerMeterHistory;
  data.tickerShowBids = m_bShowBids ? 1 : 0;
  data.tickerShowAsks = m_bShowAsks ? 1 : 0;
  data.tickerShowTrades = m_bShowTrades ? 1 : 0;
  data.l2ShowRoundLots = m_bShowRoundLots ? 1 : 0;
  data.l2ShowSeconds = m_bShowSeconds ? 1 : 0;
  data.l2ExcludeClosed = m_bExcludeClosed ? 1 : 0;
  data.l2Scrollbar = m_bScrollbar ? 1 : 0;
  data.l2BooksCombined = m_bBooksCombined ? 1 : 0;
  data.l2UseDefEcnHighlight = m_bUseDefEcnHighlight ? 1 : 0;
  data.l2SortBySize = m_nSortBy == 1 ? 1 : 0;
  // The text is what counts here: names that MonitoredMMIDText left out for display are also gone
  // from the stored list after saving, unless the user typed them in again.
  data.monitoredMMIDs = FilterMonitoredMMIDs(m_strMonitored);
}

BOOL CPrefsPageL2::OnInitDialog() {
  // The range of 5 to 300 seconds and the step are set before the base class initialises the
  // dialog, so they are in place when the edit first gets its value.
  m_editHistory.SetMin(5);
  m_editHistory.SetMax(300);
  m_editHistory.SetDelta(static_cast<LONG>(1));
  return CPrefsPageBase::OnInitDialog();
}

void CPrefsPageL2::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  if (!m_comboTier.m_hWnd) DDX_Control(dx, IDC_TIERLIST, m_comboTier);
  if (!m_pickerTier.m_hWnd) DDX_Control(dx, IDC_TIERPICKER, m_pickerTier);
  if (!m_btnTickerFont.m_hWnd) DDX_Control(dx, IDC_TICKERFONT, m_btnTickerFont);
  // The edit has to be attached before DDX_qrxNumEdit below works on it; the m_hWnd test keeps
  // later exchanges from attaching it twice.
  if (!m_editHistory.m_hWnd) DDX_Control(dx, IDC_HISTORY, m_editHistory);
  DDX_Check(dx, IDC_NEWTOP, m_bTickerNewTop);
  DDX_Check(dx, IDC_TRADEFLOW, m_bTickerTradeflow);
  DDX_qrxNumEdit(dx, IDC_HISTORY, m_editHistory, m_lTickerMeterHistory);
  // Only the first button of a radio group is named; the member receives the position within the
  // group: 0 for seconds, 1 for minutes, 2 for minute updates only.
  DDX_Radio(dx, IDC_SECONDS, m_nTickerTimeFormat);
  DDX_Check(dx, IDC_BIDS, m_bShowBids);
  DDX_Check(dx, IDC_ASKS, m_bShowAsks);
  DDX_Check(dx, IDC_TRADES, m_bShowTrades);
  DDX_Check(dx, IDC_ROUNDLOTS, m_bShowRoundLots);
  DDX_Check(dx, IDC_L2SECONDS, m_bShowSeconds);
  DDX_Check(dx, IDC_EXCLUDE, m_bExcludeClosed);
  DDX_Check(dx, IDC_SCROLLBAR, m_bScrollbar);
  DDX_Check(dx, IDC_COMBINED, m_bBooksCombined);
  DDX_Check(dx, IDC_DEFECN, m_bUseDefEcnHighlight);
  DDX_Radio(dx, IDC_BYTIME, m_nSortBy);
  DDX_Text(dx, IDC_MONITORED, m_strMonitored);
}

// Replaces the base version instead of extending it, so the shared ticker list has to be filled
// here as well as the tier list.
void CPrefsPageL2::InitColorCombos() {
  FillColorList(m_comboTier, m_pickerTier, kTierColors, static_cast<int>(std::size(kTierColors)));
  FillColorList(m_comboColors, m_colorPicker, kTickerColors, static_cast<int>(std::size(kTickerColors)));
}

void CPrefsPageL2::OnSelchangeTierList() { ShowSelectedColor(m_comboTier, m_pickerTier); }
void CPrefsPageL2::OnTierPickerChanged() { StoreSelectedColor(m_comboTier, m_pickerTier); }

// Handles only the controls this page adds. The shared ids must fall through to the base class, or
// the ticker colours and the tier font button would stop responding.
BOOL CPrefsPageL2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  if (id == IDC_TIERLIST && code == CBN_SELCHANGE) {
    OnSelchangeTierList();
    return TRUE;
  }
  if (id == IDC_TIERPICKER && code == CPN_SELENDOK) {
    OnTierPickerChanged();
    return TRUE;
  }
  if (id == IDC_TICKERFONT && code == BN_CLICKED) {
    EditFont(fontTicker);
    return TRUE;
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}
