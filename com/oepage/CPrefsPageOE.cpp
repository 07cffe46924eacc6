/*
 * Builds the order entry page of a preferences dialog from an in-memory template and edits one set
 * of quantity, price and offset settings per security type, plus routing defaults per market. The
 * constructor copies the stored preferences into members, DoDataExchange moves the members of the
 * type in m_nType to and from the controls, and SaveToPrefs writes the members back, so the
 * controls must have been read before a save. One set of controls serves all four tabs, so the
 * outgoing type has to be read before m_nType changes. m_bInitialized holds back notifications and
 * the type-dependent exchange until OnInitDialog has filled the lists.
 */
#include "CPrefsPageOE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "PrefsBalloons.h"
#include "PrefsPageTemplates.h"
#include "com/atlbstr.h"
#include "ui/spin.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/ForexLotSize.h"

namespace {

// Up-down controls take ids from 1000 up (see kSpinOffset), so an id added here has to stay clear
// of the sums the numeric edits already use.
enum : int {
  IDC_TAB = 356,
  IDC_DEFQTY = 314, IDC_RESERVE = 315, IDC_QTYWARNING = 381, IDC_SPINQTY = 312,
  IDC_SPINPRICE = 205, IDC_MICRO = 206, IDC_MACRO = 207,
  IDC_TRAILFIXED = 223, IDC_TRAILPERCENT = 224, IDC_TRAILING = 316,
  IDC_TTOFIXED = 321, IDC_TTOPERCENT = 322, IDC_TARGET = 319, IDC_STOP = 320, IDC_UPPER = 317, IDC_LOWER = 318,
  IDC_FIRSTTOUCH = 225, IDC_TRADETHROUGH = 226,
  IDC_CONFIRMPLACE = 248, IDC_CONFIRMCANCEL = 249, IDC_CONFIRMCHANGE = 250, IDC_LIVEWARN = 262,
  IDC_POSWARN = 263, IDC_SYNCPRICE = 302, IDC_USEPOSITION = 261,
  IDC_WARNPRICE = 405, IDC_PRICEWARNING = 324,
  IDC_FRAME = 370, IDC_MARKET = 350, IDC_ORDTYPE = 253, IDC_TIF = 252, IDC_ROUTE = 256, IDC_CLOSING = 254,
  IDC_SLIDER = 368,
  IDC_QTYLABEL = 392, IDC_SPINQTYLABEL = 212, IDC_WARNLABEL = 393, IDC_SPINGROUP = 404,
};
// Each numeric edit's up-down control.
constexpr int kSpinOffset = 1000;
constexpr int kMsgPriceAway = 105;  // the price-away-from-market warning's do-not-show-again id
constexpr UINT kStrRoutesUnavailable = 101;
constexpr LONG kForexAccountType = 20;
// Posted as a quantity edit loses the focus: its check.
constexpr UINT kWmCheckQuantity = WM_APP + 1;

ZorControlTemplate Custom(const char* cls, int id, int x, int y, int cx, int cy, DWORD style = 0) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::Custom, id, "", x, y, cx, cy, style);
  c.className = cls;
  return c;
}

// A numeric edit with its up-down control at its right.
void NumEdit(ZorDialogTemplate& t, int id, int x, int y, int cx) {
  t.controls.push_back(prefsui::Edit(id, x, y, cx, ES_AUTOHSCROLL | ES_RIGHT));
  // The up-down's id is the edit's id plus 1000, for example 1314 for the quantity edit 314. The
  // constructor and DoDataExchange compute the same sum to find it, so the two must change
  // together.
  t.controls.push_back(Custom(UPDOWN_CLASS, id + kSpinOffset, x + cx, y, 8, 12));
}

// The order of the controls matters as well as their positions. LabelBefore takes an edit's name
// from the control created just before it, so a quantity edit's label must directly precede its
// NumEdit call, and the up-down must follow the edit.
ZorDialogTemplate OrderEntryTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(164, "Order Entry");
  ZorControlTemplate tab = Custom(WC_TABCONTROL, IDC_TAB, 4, 3, 174, 213, WS_TABSTOP);
  tab.group = true;
  t.controls.push_back(tab);
  t.controls.push_back(Label("&Qty.:", 10, 23, 40, IDC_QTYLABEL));
  NumEdit(t, IDC_DEFQTY, 52, 21, 34);
  t.controls.push_back(Label("&Rsv. show:", 92, 23, 44));
  NumEdit(t, IDC_RESERVE, 136, 21, 30);
  t.controls.push_back(Label(" Warn if quantity excee&ds:", 10, 37, 104, IDC_WARNLABEL));
  NumEdit(t, IDC_QTYWARNING, 116, 35, 40);

  t.controls.push_back(Group(IDC_SPINGROUP, "Spin increments", 9, 50, 164, 40));
  t.controls.push_back(Label("Q&ty.:", 14, 62, 42, IDC_SPINQTYLABEL));
  NumEdit(t, IDC_SPINQTY, 56, 60, 28);
  t.controls.push_back(Label("&Price:", 96, 62, 42));
  NumEdit(t, IDC_SPINPRICE, 138, 60, 28);
  t.controls.push_back(Label("&Ctrl+arrow:", 14, 76, 42));
  NumEdit(t, IDC_MICRO, 56, 74, 28);
  t.controls.push_back(Label("&Alt+arrow:", 96, 76, 42));
  NumEdit(t, IDC_MACRO, 138, 74, 28);

  t.controls.push_back(Group(IDC_STATIC, "Trailing stop offset prefill", 9, 94, 164, 28));
  // DDX_Radio numbers the buttons of a group from its first one, so this order makes fixed 0 and
  // percentage 1. ExchangeOffset tests for that 1, and the same numbers go into the preferences;
  // swapping the two would swap the meaning of stored settings.
  t.controls.push_back(Radio(IDC_TRAILFIXED, "&Fixed amt.", 14, 106, 56, true));
  t.controls.push_back(Radio(IDC_TRAILPERCENT, "P&ercentage", 72, 106, 56, false));
  NumEdit(t, IDC_TRAILING, 130, 104, 32);

  t.controls.push_back(Group(IDC_STATIC, "TTO offset prefill", 9, 126, 164, 60));
  t.controls.push_back(Radio(IDC_TTOFIXED, "Fi&xed amt.", 14, 137, 56, true));
  t.controls.push_back(Radio(IDC_TTOPERCENT, "Perce&ntage", 72, 137, 56, false));
  t.controls.push_back(Label("&Target:", 52, 152, 28));
  NumEdit(t, IDC_TARGET, 80, 150, 26);
  t.controls.push_back(Label("&Stop:", 116, 152, 26));
  NumEdit(t, IDC_STOP, 142, 150, 24);
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, " When no\n position:", 12, 160, 40, 18));
  t.controls.push_back(Label("&Upper:", 52, 168, 28));
  NumEdit(t, IDC_UPPER, 80, 166, 26);
  t.controls.push_back(Label("&Lower:", 116, 168, 26));
  NumEdit(t, IDC_LOWER, 142, 166, 24);

  t.controls.push_back(Group(IDC_STATIC, "Stop method", 9, 188, 164, 24));
  // The order gives first touch the number 0 and trade through 1 in m_nForexStopMethod, which is
  // saved as it stands.
  t.controls.push_back(Radio(IDC_FIRSTTOUCH, "&First touch", 14, 199, 70, true));
  t.controls.push_back(Radio(IDC_TRADETHROUGH, "Tr&ade through", 90, 199, 70, false));

  t.controls.push_back(Check(IDC_CONFIRMPLACE, "Confirm &order placement", 184, 4, 112, true));
  t.controls.push_back(Check(IDC_CONFIRMCANCEL, "Confirm order cancellat&ion", 184, 13, 112));
  t.controls.push_back(Check(IDC_CONFIRMCHANGE, "Confirm c&hange orders", 184, 22, 112));
  t.controls.push_back(Check(IDC_LIVEWARN, "&Warn live orders on exit", 184, 31, 112));
  t.controls.push_back(Check(IDC_POSWARN, "Warn positions on e&xit", 184, 40, 112));
  t.controls.push_back(Check(IDC_SYNCPRICE, "S&ynchronize limit/stop price", 184, 49, 112));
  t.controls.push_back(Check(IDC_USEPOSITION, "Use positio&n", 184, 58, 112));
  t.controls.push_back(Check(IDC_WARNPRICE, "Warn if price", 184, 67, 110, true));
  NumEdit(t, IDC_PRICEWARNING, 196, 77, 24);
  t.controls.push_back(Label("% away", 232, 79, 60));

  t.controls.push_back(Group(IDC_FRAME, "Order routing defaults", 182, 90, 114, 126));
  t.controls.push_back(Label("&Market:", 186, 100, 44));
  t.controls.push_back(Combo(IDC_MARKET, 232, 98, 60));
  t.controls.push_back(Label("Order t&ype:", 186, 114, 44));
  t.controls.push_back(Combo(IDC_ORDTYPE, 232, 112, 60));
  t.controls.push_back(Label("&Expiration:", 186, 128, 44));
  t.controls.push_back(Combo(IDC_TIF, 232, 126, 60));
  t.controls.push_back(Label("Placement:", 186, 142, 44));
  t.controls.push_back(Combo(IDC_ROUTE, 232, 140, 60));
  t.controls.push_back(Label("Closin&g:", 186, 156, 44));
  t.controls.push_back(Combo(IDC_CLOSING, 232, 154, 60));
  ZorControlTemplate slider = Custom(TRACKBAR_CLASS, IDC_SLIDER, 196, 184, 86, 24, TBS_AUTOTICKS | WS_TABSTOP);
  slider.group = true;
  t.controls.push_back(slider);
  return t;
}

struct MarketName {
  const char* key;
  const char* name;
};
constexpr MarketName kMarketNames[] = {
    {"NAS", "Nasdaq"}, {"NYSE", "NYSE"},   {"AMEX", "AMEX"},   {"OTCBB", "OTC Bulletin Board"},
    {"OPRA", "OPRA"},  {"CBT", "CBT"},     {"CME", "CME"},     {"CDN", "Canadian"},
    {"FX", "Forex"},   {"NYMEX", "NYMEX"}, {"COMEX", "COMEX"}, {"EUREX", "EUREX"},
    {"ICE", "ICE"}};

std::string Format(const char* pattern, long value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// A key that is not in the table comes back unchanged, so a market without a display name is still
// listed, under its key.
std::string CPrefsPageOE::MarketDisplayName(const std::string& key) {
  for (const MarketName& m : kMarketNames)
    if (key == m.key) return m.name;
  return key;
}

// Takes a private copy of the preferences, so nothing edited here reaches the stored data before
// SaveToPrefs. No window exists yet; the edits are only told their own id and that of their
// up-down.
CPrefsPageOE::CPrefsPageOE(CPropertySheet* sheet)
    : CPrefsPageBase(OrderEntryTemplate(), sheet),
      m_editDefQty(IDC_DEFQTY, TRUE, IDC_DEFQTY + kSpinOffset, 0),
      m_editReserve(IDC_RESERVE, TRUE, IDC_RESERVE + kSpinOffset, 0),
      m_editQtyWarning(IDC_QTYWARNING, TRUE, IDC_QTYWARNING + kSpinOffset, 0),
      m_editSpinQty(IDC_SPINQTY, TRUE, IDC_SPINQTY + kSpinOffset, 0),
      m_editSpinPrice(IDC_SPINPRICE, FALSE, IDC_SPINPRICE + kSpinOffset, 2),
      m_editMicro(IDC_MICRO, FALSE, IDC_MICRO + kSpinOffset, 2),
      m_editMacro(IDC_MACRO, FALSE, IDC_MACRO + kSpinOffset, 2),
      m_editTrailing(IDC_TRAILING, FALSE, IDC_TRAILING + kSpinOffset, 2),
      m_editUpper(IDC_UPPER, FALSE, IDC_UPPER + kSpinOffset, 2),
      m_editLower(IDC_LOWER, FALSE, IDC_LOWER + kSpinOffset, 2),
      m_editTarget(IDC_TARGET, FALSE, IDC_TARGET + kSpinOffset, 2),
      m_editStop(IDC_STOP, FALSE, IDC_STOP + kSpinOffset, 2),
      m_editPriceWarning(IDC_PRICEWARNING, TRUE, IDC_PRICEWARNING + kSpinOffset, 0) {
  m_strTitle = "Order Entry";
  m_nFontIndex = -1;
  m_ePage = prefsOrderEntry;
  m_nIconId = 2000;
  // ExchangeOffset sets a new step only when an edit's format changes, so an edit that already has
  // the wanted format relies on the step given here.
  for (CQrxNumEdit* e : {&m_editTrailing, &m_editUpper, &m_editLower, &m_editTarget, &m_editStop})
    e->SetDelta(0.01);
  const PrefsData* d = Data();
  // With no preferences at hand the page keeps the initial values of its members.
  if (!d) return;
  for (int t = 0; t < kTypes; ++t) {
    m_lDefaultQty[t] = d->defaultQty[t];
    m_lSpinQty[t] = d->spinQty[t];
    m_lQuantityWarning[t] = d->quantityWarning[t];
    m_lTrailingFormat[t] = d->trailingFormat[t];
    m_lTTOFormat[t] = d->ttoFormat[t];
    m_dSpinPrice[t] = d->spinPrice[t];
    m_dPriceMicro[t] = d->priceMicro[t];
    m_dPriceMacro[t] = d->priceMacro[t];
    m_dTrailingFixed[t] = d->trailingFixed[t];
    m_dTrailingPercent[t] = d->trailingPercent[t];
    m_dTTOUpperPercent[t] = d->ttoUpperPercent[t];
    m_dTTOLowerPercent[t] = d->ttoLowerPercent[t];
    m_dTTOUpperFixed[t] = d->ttoUpperFixed[t];
    m_dTTOLowerFixed[t] = d->ttoLowerFixed[t];
    m_dTTOTargetPercent[t] = d->ttoTargetPercent[t];
    m_dTTOStopPercent[t] = d->ttoStopPercent[t];
    m_dTTOTargetFixed[t] = d->ttoTargetFixed[t];
    m_dTTOStopFixed[t] = d->ttoStopFixed[t];
  }
  // A negative percentage means no warning; the box shows which.
  m_bWarnPrice = d->priceWarningPercent > 0 ? 1 : 0;
  // The sign carries the check box and the size carries the number. A stored -5 gives a cleared
  // box and 5 in the edit; SaveToPrefs turns that back into -5, or into 5 once the box is ticked,
  // so the number survives while the warning is off. Fractions are cut: 7.9 becomes 7.
  m_dPriceWarningPercent = std::fabs(std::trunc(d->priceWarningPercent));
  m_nZORXPriceVsSpeed = d->zorxPriceVsSpeed;
  m_lReserveShowQty = d->reserveShowQty;
  m_bConfirmOrderPlace = d->confirmOrderPlace ? 1 : 0;
  m_bConfirmOrderCancel = d->confirmOrderCancel ? 1 : 0;
  m_bConfirmOrderChange = d->confirmOrderChange ? 1 : 0;
  m_bLiveCloseWarning = d->liveCloseWarning ? 1 : 0;
  m_bPosCloseWarning = d->posCloseWarning ? 1 : 0;
  m_bUsePositionQty = d->usePositionQty ? 1 : 0;
  m_bSyncLimitStopPrice = d->syncLimitStopPrice ? 1 : 0;
  m_nForexStopMethod = d->forexStopMethod;
  m_markets = d->markets;
  // A second copy, from which OnInitDialog resets m_markets.
  m_storedMarkets = d->markets;
}

// Writes from the members and not from the controls. What the user typed last gets here only if
// UpdateData(TRUE) has run, as it does in OnKillActive, on a tab change and on a click on an
// option.
void CPrefsPageOE::SaveToPrefs(PrefsData& data) {
  for (int t = 0; t < kTypes; ++t) {
    data.defaultQty[t] = m_lDefaultQty[t];
    data.spinQty[t] = m_lSpinQty[t];
    data.quantityWarning[t] = m_lQuantityWarning[t];
    data.trailingFormat[t] = m_lTrailingFormat[t];
    data.ttoFormat[t] = m_lTTOFormat[t];
    data.spinPrice[t] = m_dSpinPrice[t];
    data.priceMicro[t] = m_dPriceMicro[t];
    data.priceMacro[t] = m_dPriceMacro[t];
    data.trailingFixed[t] = m_dTrailingFixed[t];
    data.trailingPercent[t] = m_dTrailingPercent[t];
    data.ttoUpperPercent[t] = m_dTTOUpperPercent[t];
    data.ttoLowerPercent[t] = m_dTTOLowerPercent[t];
    data.ttoUpperFixed[t] = m_dTTOUpperFixed[t];
    data.ttoLowerFixed[t] = m_dTTOLowerFixed[t];
    data.ttoTargetPercent[t] = m_dTTOTargetPercent[t];
    data.ttoStopPercent[t] = m_dTTOStopPercent[t];
    data.ttoTargetFixed[t] = m_dTTOTargetFixed[t];
    data.ttoStopFixed[t] = m_dTTOStopFixed[t];
  }
  // The price-away box also decides whether its message box shows again.
  CHookedMsgBox::SetDoNotAgainMessageStatus(kMsgPriceAway, m_bWarnPrice);
  data.priceWarningPercent = m_bWarnPrice ? m_dPriceWarningPercent : -m_dPriceWarningPercent;
  data.zorxPriceVsSpeed = m_nZORXPriceVsSpeed;
  data.reserveShowQty = m_lReserveShowQty;
  data.confirmOrderPlace = m_bConfirmOrderPlace;
  data.confirmOrderCancel = m_bConfirmOrderCancel;
  data.confirmOrderChange = m_bConfirmOrderChange;
  data.liveCloseWarning = m_bLiveCloseWarning;
  data.posCloseWarning = m_bPosCloseWarning;
  data.usePositionQty = m_bUsePositionQty;
  data.syncLimitStopPrice = m_bSyncLimitStopPrice;
  data.forexStopMethod = m_nForexStopMethod;
  data.markets = m_markets;
}

// Asked afresh on each call instead of being copied in the constructor, since this setting is not
// one the page edits. The global stands in when there are no preferences.
bool CPrefsPageOE::LiveForexUseLots() const {
  const PrefsData* d = Data();
  return d ? d->forexUseLots != 0 : g_bForexUseLots.load() != FALSE;
}

// The result is always above zero, which ValidateQuantityEdit needs because it divides by it.
LONG CPrefsPageOE::LiveForexLotSize() const {
  const PrefsData* d = Data();
  const LONG lot = d ? d->forexLotSize.load() : g_lForexLotSize.load();
  return lot > 0 ? lot : 10000;  // a lot size never set counts as the usual 10000
}

// Gives the stored spin quantity and not the page's own m_lSpinQty, so a new value typed on the
// page does not change the step of the arrows until it has been saved.
LONG CPrefsPageOE::LiveSpinQty(int type) const {
  const PrefsData* d = Data();
  return d ? d->spinQty[type].load() : 1;
}

BOOL CPrefsPageOE::OnInitDialog() {
  CPrefsPageBase::OnInitDialog();

  // The frame's caption line sits above the slider, a text line higher.
  CRect frame, slider;
  m_frame.GetWindowRect(&frame);
  m_slider.GetWindowRect(&slider);
  CClientDC dc(this);
  dc->SelectObject(GetFont());
  const int line = dc->GetTextExtent("Price").cy;
  // The inset is the room between the top of the frame and the slider, less one text line and 8
  // pixels. With the slider 150 pixels below the frame's top and a line of 13, it is 129. It is
  // held at 0 or above for cases where the font is too tall to fit.
  m_frame.SetLabelInset(std::max<int>(0, slider.top - frame.top - line - 8));

  m_client = SessionOrderClient();
  CComPtr<IZorRoutes> routes = RoutesOf(m_client);
  m_routes = RoutesOf(routes);
  CComPtr<IZorRoute> zorx;
  if (routes) routes->Find(CComBSTR(CBrandedResources::GetZORXName()), &zorx);
  // Without the route, or without any routes object, the slider is disabled and DoDataExchange
  // leaves m_nZORXPriceVsSpeed alone, so the stored value is saved back as it was.
  m_bNoZORXRoute = zorx ? FALSE : TRUE;
  m_frame.SetDisabled(m_bNoZORXRoute);
  m_slider.SetRange(0, 10);
  m_slider.EnableWindow(!m_bNoZORXRoute);

  // The position of a tab is used directly as m_nType, the index into the per-type arrays, so
  // these names must stay in the order of the type numbers.
  for (const char* name : {"Stocks", "Futures", "Options", "Forex"}) m_tab.InsertItem(m_tab.GetItemCount(), name);
  // The first account alone decides which tab and market the page opens with. If there is none, or
  // a call fails, m_bForexAccount keeps its value.
  if (CComPtr<IZorAccounts> accounts = AccountsOf(m_client)) {
    LONG count = 0;
    CComPtr<IZorAccount> first;
    LONG type = 0;
    if (SUCCEEDED(accounts->get_Count(&count)) && count > 0 && SUCCEEDED(accounts->get_Item(0, &first)) && first &&
        SUCCEEDED(first->get_AcctType(&type)))
      m_bForexAccount = type == kForexAccountType;
  }
  m_nType = m_bForexAccount ? stForex : stEquity;
  // Selecting a tab from code sends no change notification, which is why m_nType is set by hand
  // beforehand.
  m_tab.SetCurSel(m_nType);

  m_comboMarket.ResetContent();
  m_marketKeys.clear();
  if (!m_routes.empty()) {
    const std::string first = m_bForexAccount ? "FX" : "NAS";
    // Stays -1 if the preferred market is not traded on any route. The combo then opens with
    // nothing selected and OnSelchangeMarket leaves the dependent lists empty.
    int select = -1;
    for (const auto& [key, info] : m_markets) {
      bool traded = false;
      // A market is offered as soon as one route supports it.
      for (const OrderRoute& r : m_routes) traded = traded || RouteSupportsMarket(r.route, key);
      if (!traded) continue;
      // The item carries its index in m_marketKeys, because the text shown is a display name from
      // which the key cannot be read back. The size is taken before the push_back below, so it is
      // the index the key is about to get.
      const int at = m_comboMarket.AddString(MarketDisplayName(key), m_marketKeys.size());
      m_marketKeys.push_back(key);
      if (key == first) select = at;
    }
    m_comboMarket.SetCurSel(select);
    OnSelchangeMarket();
  } else {
    std::string text;
    if (!CBrandedResources::LoadString(kStrRoutesUnavailable, text)) text = "Routes unavailable";
    m_comboMarket.SetCurSel(m_comboMarket.AddString(text));
    for (CWnd* w : {static_cast<CWnd*>(&m_comboMarket), static_cast<CWnd*>(&m_comboRoute),
                    static_cast<CWnd*>(&m_comboClosing)})
      w->EnableWindow(FALSE);
  }

  // Starts the page from the routing defaults the constructor read. This has to come before
  // m_bInitialized is set, since from then on selections in the combos write to m_markets.
  m_markets = m_storedMarkets;
  m_bInitialized = TRUE;
  // The limits are in place before UpdateData(FALSE) first puts the stored percentage into the
  // edit.
  m_editPriceWarning.SetMin(1);
  m_editPriceWarning.SetMax(100);
  UpdateData(FALSE);
  std::string caption = "$ZORX$ Price &vs. Speed";
  CBrandedResources::ReplaceBrandedZORXName(caption);
  m_slider.SetWindowText(caption);
  // The tab lies behind the controls of its page area (it lets the mouse
  // through there).
  if (CWnd* last = m_tab.GetWindow(GW_HWNDLAST); last && last->m_hWnd != m_tab.m_hWnd)
    m_tab.SetWindowPos(last, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  UpdateTheme();
  ShowWindow(SW_SHOW);
  return TRUE;
}

// Runs in both directions, and also for a mere refresh. The last part of each pass sets captions
// and enabled states from the members, so a change of type or check box shows after
// UpdateData(FALSE).
void CPrefsPageOE::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_TAB, m_tab);
  DDX_Control(dx, IDC_FRAME, m_frame);
  DDX_Control(dx, IDC_SLIDER, m_slider);
  DDX_Control(dx, IDC_MARKET, m_comboMarket);
  DDX_Control(dx, IDC_ORDTYPE, m_comboOrdType);
  DDX_Control(dx, IDC_TIF, m_comboTIF);
  DDX_Control(dx, IDC_ROUTE, m_comboRoute);
  DDX_Control(dx, IDC_CLOSING, m_comboClosing);
  DDX_Check(dx, IDC_CONFIRMPLACE, m_bConfirmOrderPlace);
  DDX_Check(dx, IDC_CONFIRMCANCEL, m_bConfirmOrderCancel);
  DDX_Check(dx, IDC_CONFIRMCHANGE, m_bConfirmOrderChange);
  DDX_Check(dx, IDC_LIVEWARN, m_bLiveCloseWarning);
  DDX_Check(dx, IDC_POSWARN, m_bPosCloseWarning);
  DDX_Check(dx, IDC_SYNCPRICE, m_bSyncLimitStopPrice);
  DDX_Check(dx, IDC_USEPOSITION, m_bUsePositionQty);
  DDX_Check(dx, IDC_WARNPRICE, m_bWarnPrice);
  DDX_qrxNumEdit(dx, IDC_RESERVE, m_editReserve, m_lReserveShowQty);
  // The first exchange, run while the dialog is still being set up, ends here: it attaches the
  // controls and moves the settings shared by all types. The rest needs m_nType, which
  // OnInitDialog works out later.
  if (!m_bInitialized) return;

  const int t = m_nType;
  const bool forex = t == stForex;
  if (!m_bNoZORXRoute) {
    if (dx->m_bSaveAndValidate) m_nZORXPriceVsSpeed = m_slider.GetPos();
    else m_slider.SetPos(m_nZORXPriceVsSpeed);
  }

  // Forex quantities change format when they are counted in lots, so the format is set before the
  // values are exchanged below.
  const int qtyFormat = forex && LiveForexUseLots() ? 3 : 1;
  for (CQrxNumEdit* e : {&m_editDefQty, &m_editSpinQty, &m_editQtyWarning}) {
    e->SetFormat(qtyFormat);
    e->SetDelta(LiveSpinQty(t));
  }
  DDX_qrxNumEdit(dx, IDC_DEFQTY, m_editDefQty, m_lDefaultQty[t]);
  DDX_qrxNumEdit(dx, IDC_SPINQTY, m_editSpinQty, m_lSpinQty[t]);
  DDX_qrxNumEdit(dx, IDC_QTYWARNING, m_editQtyWarning, m_lQuantityWarning[t]);

  const int priceFormat = forex ? 1 : 0;
  CQrxNumEdit* prices[] = {&m_editSpinPrice, &m_editMicro, &m_editMacro};
  // The three arrays run in parallel: the same index must mean the same setting in the edits, the
  // values and the ids.
  double* values[] = {&m_dSpinPrice[t], &m_dPriceMicro[t], &m_dPriceMacro[t]};
  constexpr int kPriceIds[] = {IDC_SPINPRICE, IDC_MICRO, IDC_MACRO};
  for (int i = 0; i < 3; ++i) {
    CQrxNumEdit& e = *prices[i];
    e.SetFormat(priceFormat);
    e.SetDelta(priceFormat == 1 ? 1.0 : 0.01);
    if (t == stFuture) {
      // Futures have no price spins: shown as 0, never stored.
      double zero = 0;
      if (!dx->m_bSaveAndValidate) DDX_qrxNumEdit(dx, kPriceIds[i], e, zero);
    } else {
      DDX_qrxNumEdit(dx, kPriceIds[i], e, *values[i]);
      // Forex prices here are whole pips, so a typed 2.6 is kept as 3.
      if (dx->m_bSaveAndValidate && forex) *values[i] = std::round(*values[i]);
    }
  }

  // The radio buttons always need an int to exchange with. For the other types that is a scratch
  // member which SaveToPrefs ignores, so passing through the stocks tab cannot overwrite the forex
  // stop method.
  DDX_Radio(dx, IDC_FIRSTTOUCH, forex ? m_nForexStopMethod : m_nScratchStopMethod);

  SetCaptions();

  ExchangeOffset(dx, IDC_TRAILING, m_editTrailing, m_lTrailingFormat[t], m_dTrailingFixed[t], m_dTrailingPercent[t]);
  ExchangeOffset(dx, IDC_UPPER, m_editUpper, m_lTTOFormat[t], m_dTTOUpperFixed[t], m_dTTOUpperPercent[t]);
  ExchangeOffset(dx, IDC_LOWER, m_editLower, m_lTTOFormat[t], m_dTTOLowerFixed[t], m_dTTOLowerPercent[t]);
  ExchangeOffset(dx, IDC_TARGET, m_editTarget, m_lTTOFormat[t], m_dTTOTargetFixed[t], m_dTTOTargetPercent[t]);
  ExchangeOffset(dx, IDC_STOP, m_editStop, m_lTTOFormat[t], m_dTTOStopFixed[t], m_dTTOStopPercent[t]);

  // The formats are LONG and the radio exchange works on an int, hence the copies. When the page
  // is being filled, the copy back changes nothing.
  int trailing = static_cast<int>(m_lTrailingFormat[t]), tto = static_cast<int>(m_lTTOFormat[t]);
  DDX_Radio(dx, IDC_TRAILFIXED, trailing);
  DDX_Radio(dx, IDC_TTOFIXED, tto);
  m_lTrailingFormat[t] = trailing;
  m_lTTOFormat[t] = tto;
  DDX_qrxNumEdit(dx, IDC_PRICEWARNING, m_editPriceWarning, m_dPriceWarningPercent);

  // Enabling comes after the exchange because it depends on values just read, such as the price
  // warning box. ValidateQuantityEdit skips disabled edits, so switching the reserve off here also
  // exempts it from the check on tabs other than stocks.
  m_editReserve.EnableWindow(t == stEquity);
  GetDlgItem(IDC_FIRSTTOUCH)->EnableWindow(forex);
  GetDlgItem(IDC_TRADETHROUGH)->EnableWindow(forex);
  m_editPriceWarning.EnableWindow(m_bWarnPrice != 0);
  for (CQrxNumEdit* e : prices) e->EnableWindow(t != stFuture);
  // An up-down does not follow its edit by itself; left enabled, its arrows could still change the
  // value of a disabled edit.
  for (int id : {IDC_RESERVE, IDC_PRICEWARNING, IDC_SPINPRICE, IDC_MICRO, IDC_MACRO})
    if (CWnd* spin = GetDlgItem(id + kSpinOffset)) spin->EnableWindow(GetDlgItem(id)->IsWindowEnabled());
}

// One edit shows either a fixed amount or a percentage, each with its own member. Take 0.25 shown
// as fixed when Percentage is clicked: reading finds the edit not in format 2 and stores 0.25 in
// fixed, then the radio buttons are read as 1, and the refill switches the edit to format 2 with
// step 1 and shows percent. Clicking back brings 0.25 again.
void CPrefsPageOE::ExchangeOffset(CDataExchange* dx, int id, CQrxNumEdit& edit, LONG format, double& fixed,
                                  double& percent) {
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    DDX_qrxNumEdit(dx, id, edit, v);
    if (m_nType == stForex) v = std::round(v);
    (edit.GetFormat() == 2 ? percent : fixed) = v;
    return;
  }
  const int shown = format == 1 ? 2 : (m_nType == stForex ? 1 : 0);
  if (edit.GetFormat() != shown) {
    edit.SetFormat(shown);
    edit.SetDelta(shown == 0 ? 0.01 : 1.0);
  }
  double v = format == 1 ? percent : fixed;
  DDX_qrxNumEdit(dx, id, edit, v);
}

// The captions of the quantity edits are also the names LabelBefore puts into messages, so with
// lots in use a refusal speaks of "Lots".
void CPrefsPageOE::SetCaptions() {
  const bool forex = m_nType == stForex;
  const bool lots = forex && LiveForexUseLots();
  SetDlgItemText(m_hWnd, IDC_QTYLABEL, lots ? "Lots:" : "Qty.:");
  SetDlgItemText(m_hWnd, IDC_SPINQTYLABEL, lots ? "Lots:" : "Qty.:");
  SetDlgItemText(m_hWnd, IDC_WARNLABEL, lots ? " Warn if lot exceeds:" : " Warn if quantity exceeds:");
  SetDlgItemText(m_hWnd, IDC_SPINGROUP, forex ? "Spin Increments (price/arrow values in pips)" : "Spin Increments");
  const char* fixed = forex ? "Fi&xed pips" : "Fi&xed amt.";
  SetDlgItemText(m_hWnd, IDC_TRAILFIXED, fixed);
  SetDlgItemText(m_hWnd, IDC_TTOFIXED, fixed);
}

// Strips the mnemonic sign and the colon: "&Rsv. show:" becomes "Rsv. show", ready for the rest of
// a message. Without a preceding control the result is empty.
std::string CPrefsPageOE::LabelBefore(int id) const {
  CWnd* edit = GetDlgItem(id);
  CWnd* label = edit ? edit->GetWindow(GW_HWNDPREV) : nullptr;
  std::string text = label ? label->GetWindowText() : std::string();
  std::string out;
  for (char c : text)
    if (c != '&' && c != ':') out += c;
  return out;
}

// Checks one edit, or all three when id is 0, and stops at the first one refused. For forex in
// units with a lot of 10000, 5000 fails the minimum, 25000 leaves a remainder of 5000 and fails
// the multiple, and 30000 passes. In all other cases anything below 1 is refused.
BOOL CPrefsPageOE::ValidateQuantityEdit(int id) {
  if (!m_bInitialized) return TRUE;
  const bool forex = m_nType == stForex;
  const bool lots = LiveForexUseLots();
  const LONG lot = LiveForexLotSize();
  for (int each : {IDC_DEFQTY, IDC_RESERVE, IDC_SPINQTY}) {
    if (id != 0 && id != each) continue;
    CQrxNumEdit& edit = each == IDC_DEFQTY ? m_editDefQty : each == IDC_RESERVE ? m_editReserve : m_editSpinQty;
    // An edit the current type does not use must not keep the user from leaving the page.
    if (!edit.m_hWnd || !edit.IsWindowEnabled()) continue;
    double v = 0;
    edit.GetValue(v);
    std::string message;
    if (forex && !lots) {
      if (v < lot) message = Format(" must be minimum of 1 lot (%d)", static_cast<long>(lot));
      else if (std::fmod(v, static_cast<double>(lot)) != 0)
        message = Format(" must be a multiple of lot size (%d).", static_cast<long>(lot));
    } else if (v < 1) {
      message = forex ? Format(" must be minimum of 1 lot (%d)", static_cast<long>(lot)) : " must be greater than zero.";
    }
    if (message.empty()) continue;
    PrefsBalloonAt(&edit, "Invalid entry", LabelBefore(each) + message, IDI_INFORMATION,
                   CBalloonHelp::CloseOnMouseMove | CBalloonHelp::CloseOnKeyPress | CBalloonHelp::NoFade);
    // SetFocus makes the edit that loses the focus send EN_KILLFOCUS before the call returns, so
    // the flag has to be up around just this call.
    m_bRefocusing = true;
    edit.SetFocus();
    m_bRefocusing = false;
    edit.SetSel(0, -1);
    return FALSE;
  }
  return TRUE;
}

// The check comes before the read, so that a refused quantity does not get into the members this
// way.
BOOL CPrefsPageOE::OnKillActive() {
  if (!ValidateQuantityEdit(0)) return FALSE;
  return UpdateData(TRUE);
}

BOOL CPrefsPageOE::OnWizardFinish() {
  // A page left behind was checked as it was left; only the one showing
  // can still hold a refused quantity.
  if (m_hWnd && IsWindowVisible() && !ValidateQuantityEdit(0)) return FALSE;
  return CPrefsPageBase::OnWizardFinish();
}

bool CPrefsPageOE::GetCurrentMarket(std::string& market) const {
  const int sel = m_comboMarket.GetCurSel();
  // With no routes the combo still has a selected item, the notice that they are unavailable. The
  // empty key list is what tells that it is not a market.
  if (sel < 0 || m_marketKeys.empty()) return false;
  const DWORD_PTR index = m_comboMarket.GetItemData(sel);
  if (index >= m_marketKeys.size()) return false;
  market = m_marketKeys[index];
  return true;
}

// Refills the four dependent lists for the selected market and selects its saved defaults. It
// reads m_markets without changing it, so looking through the markets alters no setting.
void CPrefsPageOE::OnSelchangeMarket() {
  for (CQrxHoverCombo* c : {&m_comboOrdType, &m_comboTIF, &m_comboRoute, &m_comboClosing}) c->ResetContent();
  std::string m;
  if (GetCurrentMarket(m)) {
    for (const OrderRoute& r : m_routes) {
      if (!RouteSupportsMarket(r.route, m)) continue;
      m_comboRoute.AddString(r.name);
      m_comboClosing.AddString(r.name);
    }
    // Turns a test of one route into a test of whether any route passes, so the lists hold what at
    // least one route accepts. The inner lambda copies the function pointer because it outlives
    // this call.
    const auto anyRoute = [this](bool (*allows)(IZorRoute*, LONG)) {
      return [this, allows](LONG code) {
        for (const OrderRoute& r : m_routes)
          if (allows(r.route, code)) return true;
        return false;
      };
    };
    const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
    for (LONG code : OrderTypesFor(m, anyRoute(&RouteAllowsOrderType))) m_comboOrdType.AddString(captions[code], code);
    for (LONG code : ExpirationsFor(m, anyRoute(&RouteAllowsTif))) m_comboTIF.AddString(captions[code], code);
    auto it = m_markets.find(m);
    if (it != m_markets.end()) {
      // A saved route that is no longer offered is not found, and the resulting -1 leaves the
      // combo without a selection. The saved name stays in m_markets until the user picks another.
      m_comboRoute.SetCurSel(m_comboRoute.FindStringExact(-1, it->second.orderRoute));
      m_comboClosing.SetCurSel(m_comboClosing.FindStringExact(-1, it->second.closingRoute));
      m_comboOrdType.SelectItemData(static_cast<DWORD_PTR>(it->second.orderType));
      m_comboTIF.SelectItemData(static_cast<DWORD_PTR>(it->second.timeInForce));
    }
  }
  m_comboRoute.EnableWindow(m_comboRoute.GetCount() > 0);
  m_comboClosing.EnableWindow(m_comboClosing.GetCount() > 0);
}

void CPrefsPageOE::OnSelchangeRoutingCombo(int id) {
  std::string m;
  if (!GetCurrentMarket(m)) return;
  // The keys in the combo were taken from this map, so the lookup finds an existing entry.
  MARKETINFO& info = m_markets[m];
  CQrxHoverCombo& combo = id == IDC_ORDTYPE ? m_comboOrdType
                          : id == IDC_TIF   ? m_comboTIF
                          : id == IDC_ROUTE ? m_comboRoute
                                            : m_comboClosing;
  const int sel = combo.GetCurSel();
  if (sel < 0) return;
  std::string text;
  combo.GetLBText(sel, text);
  // Order type and expiration are kept as the codes stored with the items, routes by their name,
  // matching how OnSelchangeMarket selects them again.
  switch (id) {
    case IDC_ORDTYPE: info.orderType = static_cast<LONG>(combo.GetItemData(sel)); break;
    case IDC_TIF: info.timeInForce = static_cast<LONG>(combo.GetItemData(sel)); break;
    case IDC_ROUTE: info.orderRoute = text; break;
    default: info.closingRoute = text; break;
  }
}

void CPrefsPageOE::OnCheckOption() {
  // Read, then show again, so that what depends on the boxes follows.
  UpdateData(TRUE);
  UpdateData(FALSE);
}

// Setting the result to TRUE keeps the current tab. Otherwise the controls are read here, while
// m_nType still names the old type; in OnSelchangeTab they would be stored under the new one.
void CPrefsPageOE::OnSelchangingTab(LRESULT* result) {
  // The edit that has the focus, or had it until the click on the tab.
  const HWND focus = ::GetFocus();
  int focusId = focus && ::GetParent(focus) == m_hWnd ? ::GetDlgCtrlID(focus) : 0;
  // The click may already have moved the focus to the tabs, with the check of the edit still
  // waiting. Taking it over clears m_nPendingCheck, so the message posted for it finds 0 and no
  // second balloon appears.
  if (focusId == IDC_TAB && m_nPendingCheck) focusId = std::exchange(m_nPendingCheck, 0);
  if ((focusId == IDC_DEFQTY || focusId == IDC_RESERVE) && !ValidateQuantityEdit(focusId)) {
    *result = TRUE;
    return;
  }
  UpdateData(TRUE);
  *result = FALSE;
}

void CPrefsPageOE::OnSelchangeTab() {
  // The clamp turns the -1 of a tab control without a selection into 0, so m_nType is always a
  // valid array index.
  m_nType = std::clamp(m_tab.GetCurSel(), 0, kTypes - 1);
  UpdateData(FALSE);
}

BOOL CPrefsPageOE::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  // Filling the controls can raise the same notifications as the user does. Before the page is
  // ready these go to the base class alone and change no setting.
  if (m_bInitialized) {
    if (code == BN_CLICKED) {
      switch (id) {
        case IDC_TRAILFIXED: case IDC_TRAILPERCENT: case IDC_TTOFIXED: case IDC_TTOPERCENT:
        case IDC_CONFIRMPLACE: case IDC_CONFIRMCANCEL: case IDC_CONFIRMCHANGE: case IDC_LIVEWARN:
        case IDC_POSWARN: case IDC_SYNCPRICE: case IDC_USEPOSITION: case IDC_FIRSTTOUCH:
        case IDC_TRADETHROUGH: case IDC_WARNPRICE:
          OnCheckOption();
          return TRUE;
        default: break;
      }
    } else if (code == CBN_SELCHANGE) {
      if (id == IDC_MARKET) {
        OnSelchangeMarket();
        return TRUE;
      }
      if (id == IDC_ORDTYPE || id == IDC_TIF || id == IDC_ROUTE || id == IDC_CLOSING) {
        // The choice goes into m_markets at once. DoDataExchange does not read these combos, so a
        // choice not taken here would be lost.
        OnSelchangeRoutingCombo(id);
        return TRUE;
      }
    } else if (code == EN_KILLFOCUS && (id == IDC_DEFQTY || id == IDC_RESERVE)) {
      // Checked once the focus has moved (so that it can be given back),
      // or as the tab changes when the move was to the tabs. A balloon's
      // own refocusing does not check the edit it leaves.
      if (!m_bRefocusing) {
        m_nPendingCheck = id;
        PostMessage(kWmCheckQuantity);
      }
      return TRUE;
    }
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}

// TCN_SELCHANGING arrives before the tab changes and can refuse it through the result;
// TCN_SELCHANGE follows once it has changed. Together they read the old type and then show the new
// one.
BOOL CPrefsPageOE::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && static_cast<int>(nm->idFrom) == IDC_TAB && m_bInitialized) {
    if (nm->code == TCN_SELCHANGING) {
      OnSelchangingTab(result);
      return TRUE;
    }
    if (nm->code == TCN_SELCHANGE) {
      OnSelchangeTab();
      *result = 0;
      return TRUE;
    }
  }
  return CPrefsPageBase::OnNotify(wParam, lParam, result);
}

LRESULT CPrefsPageOE::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWmCheckQuantity) {
    // Clears the pending id before checking, so each one is checked once. A 0 means the tab change
    // has already dealt with it.
    if (const int id = std::exchange(m_nPendingCheck, 0)) ValidateQuantityEdit(id);
    return 0;
  }
  // For a scroll sent by a control, lParam is that control's window; scrolls from anything but the
  // slider go on to the base class.
  if (message == WM_HSCROLL && m_bInitialized && reinterpret_cast<HWND>(lParam) == m_slider.m_hWnd) {
    // Only the slider's value is read.
    m_nZORXPriceVsSpeed = m_slider.GetPos();
    return 0;
  }
  return CPrefsPageBase::WindowProc(message, wParam, lParam);
}

// The flag is renewed before the base class handles the change, so that whatever it does already
// meets the new state.
LRESULT CPrefsPageOE::OnThemeChanged() {
  UpdateTheme();
  return CPrefsPageBase::OnThemeChanged();
}

void CPrefsPageOE::UpdateTheme() {
  // Without visual styles the tab draws its classic face and the controls
  // on it their own backgrounds: there is no tab texture to hand them.
  m_bThemed = CTheme::IsAppThemed();
}
