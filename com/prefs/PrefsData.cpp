/*
 * Supplies the default colour table and puts every preference at its starting value. The
 * constructor runs SetInitialPrefs, which can equally return an object in use to the defaults: it
 * stores the single values, derives the per-type entries, copies the colours from the table by
 * position and empties the texts, lists and templates. The document reader works on top of this
 * state, so an element that a document lacks can leave the value set here in force.
 */
#include "PrefsData.h"

// Labels that several pages show are one text each.
namespace {
constexpr const char kOdd[] = "Odd row stripe";
constexpr const char kEven[] = "Even row stripe";
constexpr const char kBkgnd[] = "Grid background";
constexpr const char kText[] = "Grid text";
constexpr const char kGrid[] = "Grid lines";
constexpr const char kInactive[] = "Inactive row text";
}  // namespace

// The position of a row matters: SetInitialPrefs copies row i into colors[i] without looking at
// the index column, so a row has to stand at the place of its enumColors value. A missing row
// would shift all later defaults and leave the last one zero. Colours are COLORREF values with red
// in the lowest byte: 0x0000FF is red, 0x00FF00 green and 0x00FFFF yellow. Rows built on kSysColor
// hold a system colour index instead, 0x8000000F for kSysColor + 15, and must be resolved before
// they are used as a colour.
const COLORINFO PrefsData::sm_colorInfo[PrefsData::kColors] = {
    {"Trade above ask", 0x00FF00, colorTickerTradeAboveAsk, 1},
    {"FormT", 0xFF00FF, colorTickerTradeFormT, 1},
    {"Trade at ask", 0x32CD32, colorTickerTradeAtAsk, 1},
    {"Trade at bid", 0x0000FF, colorTickerTradeAtBid, 1},
    {"Trade below bid", 0x7280FA, colorTickerTradeBelowBid, 1},
    {"Trade between b/a, favoring buy", 0x8CE6F0, colorTickerTradeFavorBuy, 1},
    {"Trade between b/a, favoring sell", 0x8CE6F0, colorTickerTradeFavorSell, 1},
    {"Buy order", 0x00FF00, colorBuyOrder, 4},
    {"ECN text", 0x0000FF, colorL2EcnText, 1},
    {"Downtick", 0x0000FF, colorDowntick, 0},
    {kEven, 0xD3D3D3, colorOpenEven, 3},
    {kBkgnd, 0xD3D3D3, colorOpenBkgnd, 3},
    {kText, 0x000000, colorOpenGridText, 3},
    {"", 0xCC3299, colorDeprecated13, 1},
    {"Tier text", 0x000000, colorL2Text, 1},
    {kOdd, 0xD3D3D3, colorOpenOdd, 3},
    {"Sell order", 0x0000FF, colorSellOrder, 4},
    {"Short sell order", 0xFF00FF, colorShortSellOrder, 4},
    {"Background", 0x000000, colorTickerBackground, 1},
    {"Uptick", 0x00FF00, colorUptick, 0},
    {"Volume", 0x808080, colorTickerVolume, 1},
    {"Cancelled order", 0x0000FF, colorOrderCxl, 4},
    {"Entered order", 0x1E69D2, colorOrderEntered, 4},
    {"", 0xCBC0FF, colorOrderExecuted, -1},
    {"Live order", 0x228B22, colorOrderLive, 4},
    {"Orderbook text", 0x808080, colorOrderText, 4},
    {"Rejected order", 0x20A5DA, colorOrderReject, 4},
    {"Tier 1 background", 0xD5EFFF, colorL2Row1, 1},
    {"Tier 2 background", 0xFACE87, colorL2Row2, 1},
    {"Tier 3 background", 0xFAE6E6, colorL2Row3, 1},
    {"Tier 4 background", 0xC1B6FF, colorL2Row4, 1},
    {"Tier 5 background", 0xCDEBFF, colorL2Row5, 1},
    {"Tier 6 background", 0xD3D3D3, colorL2Row6, 1},
    {kOdd, 0xD3D3D3, colorBookOdd, 4},
    {kEven, 0xFFFFFF, colorBookEven, 4},
    {kBkgnd, 0xD3D3D3, colorBookBkgnd, 4},
    {kText, 0x000000, colorBookText, 4},
    {kOdd, 0xD3D3D3, colorPositionsOdd, 5},
    {kEven, 0xFFFFFF, colorPositionsEven, 5},
    {kBkgnd, 0xD3D3D3, colorPositionsBkgnd, 5},
    {kText, 0x000000, colorPositionsText, 5},
    {kOdd, 0xD3D3D3, colorWatchOdd, 6},
    {kEven, 0xFFFFFF, colorWatchEven, 6},
    {kBkgnd, 0xD3D3D3, colorWatchBkgnd, 6},
    {kText, 0x000000, colorWatchText, 6},
    {"Normal message text", 0x000000, colorAlertsNormal, 7},
    {"Critical message text", 0x0000FF, colorAlertsCritical, 7},
    {"Other grid text", 0x000000, colorAlertsText, 7},
    {kOdd, 0xD3D3D3, colorAlertsOdd, 7},
    {kEven, 0xFFFFFF, colorAlertsEven, 7},
    {kBkgnd, 0xD3D3D3, colorAlertsBkgnd, 7},
    {kGrid, 0xC0C0C0, colorOpenGrid, 3},
    {kGrid, 0xC0C0C0, colorBookGrid, 4},
    {kGrid, 0xC0C0C0, colorPositionsGrid, 5},
    {kGrid, 0xC0C0C0, colorWatchGrid, 6},
    {kGrid, 0xC0C0C0, colorAlertsGrid, 7},
    {"TradeFlow buy", 0x00FF00, colorTradeFlowBuy, 1},
    {"TradeFlow sell", 0x0000FF, colorTradeFlowSell, 1},
    {"Buy button", kSysColor + 15, colorBuyButton, 0},
    {"Sell button", kSysColor + 15, colorSellButton, 0},
    {"Cancel button", kSysColor + 15, colorCancelButton, 0},
    {kOdd, 0xD3D3D3, colorOptChainOdd, 8},
    {kEven, 0xFFFFFF, colorOptChainEven, 8},
    {kBkgnd, 0xD3D3D3, colorOptChainBkgnd, 8},
    {kText, 0x000000, colorOptChainText, 8},
    {"Submit button", kSysColor + 16, colorSubmitButton, 0},
    {"Status positive", 0x00C000, colorStatusPositive, 0},
    {"Status negative", 0x0000FF, colorStatusNegative, 0},
    {"Monitored MMID background", 0x000000, colorL2MonitoredMMID, 1},
    {"Monitored price background", 0x0000FF, colorL2MonitoredPrice, 1},
    {kOdd, 0xD3D3D3, colorBasketOdd, 11},
    {kEven, 0xFFFFFF, colorBasketEven, 11},
    {kBkgnd, 0xD3D3D3, colorBasketBkgnd, 11},
    {kText, 0x000000, colorBasketText, 11},
    {"Accepted order", 0x1E69D2, colorOrderAccepted, 4},
    {"Symbol", 0xFFC0C0, colorFXSymbol, 12},
    {"Bid/ask label", 0xFFFFFF, colorFXBidAsk, 12},
    {"Handle", 0x808080, colorFXHandle, 12},
    {"Pips", 0x80E0FF, colorFXPips, 12},
    {"Cell background", 0x000000, colorFXCell, 12},
    {"FX Meter narrow", 0x008000, colorFXSMNarrow, -1},
    {"FX Meter medium", 0x00FFFF, colorFXSMMedium, -1},
    {"FX Meter other", 0x0000FF, colorFXSMOther, -1},
    {"Background", 0x404040, colorFXBackground, 12},
    {"Position", 0xFFFFFF, colorFXPosition, 12},
    {kGrid, 0xC0C0C0, colorBasketGrid, 11},
    {kOdd, 0x000000, colorMatOdd, 13},
    {kEven, 0x000040, colorMatEven, 13},
    {kText, 0xFFFFFF, colorMatText, 13},
    {kBkgnd, 0x808080, colorMatBkgnd, 13},
    {kGrid, 0x808000, colorMatGrid, 13},
    {kInactive, kSysColor + 17, colorMatInactive, 13},
    {"Error condition", 0x2222B2, colorMatError, 13},
    {kInactive, kSysColor + 17, colorBasketInactive, 11},
    {"Open Orders Root text", 0xFFFFC0, colorMatRootText, 13},
    {"Open Orders Group text", 0xC0FFC0, colorMatGroupText, 13},
    {"Open Orders Root bkgnd.", 0x400000, colorMatRootBkgnd, 13},
    {"Open Orders Group bkgnd.", 0x404000, colorMatGroupBkgnd, 13},
    {"FX Meter wide", 0x007547, colorFXSMWide, -1},
    {"Bid", 0xDEC4B0, colorTickerBid, 1},
    {"Ask", 0xAACD66, colorTickerAsk, 1},
    {"Timestamp", 0xFFFFFF, colorTickerTimestamp, 1},
    {"Irregular trade", 0xFFFF00, colorTickerTradeIrg, 1},
};

// The member initialisers only give zeros; this call puts the real defaults in place, so an object
// is usable before any document has been read.
PrefsData::PrefsData() { SetInitialPrefs(*this); }

// Each atomic is stored on its own. When this runs on an object in use, a lock-free getter on
// another thread can see some values already reset and others not yet.
void SetInitialPrefs(PrefsData& d) {
  d.reserveShowQty = 100;
  d.matOpenAddPercent = 10.0;
  d.matClosePercent = 100.0;
  // Has to be set before the per-type loop below, which reads it back to derive the forex
  // quantities.
  d.forexLotSize = 10000;
  d.priceWarningPercent = 20.0;

  // The list holds addresses because atomics cannot be copied into it. A flag added to PrefsData
  // belongs in this list or the next one; otherwise a reset would leave its old value standing.
  for (PrefsData::Word* on : {&d.syncLimitStopPrice, &d.showConnectAlerts, &d.animateNavbar, &d.confirmOrderPlace,
                              &d.confirmBasketRemoval, &d.confirmOrderCancel, &d.confirmOrderChange,
                              &d.confirmFXBoardRemoval, &d.confirmWatchRemoval, &d.basketEnterNewLine,
                              &d.watchEnterNewLine, &d.liveCloseWarning, &d.usePositionQty, &d.boldFocusedRow,
                              &d.matLiveHilite, &d.tickerShowBids, &d.tickerShowAsks, &d.tickerShowTrades,
                              &d.tickerTradeflow, &d.openUseBookColors, &d.matOpenUseBookColors,
                              &d.optChainBoldPos, &d.optChainLiveHilite, &d.forexUseLots, &d.fxsmVisible})
    *on = 1;
  // Flags and options that start off (the last three have no initial value
  // of their own: they start at 0 until a document gives one).
  for (PrefsData::Word* off :
       {&d.showInCrv, &d.symbolAutoComplete, &d.watchBidAskColoring, &d.posCloseWarning, &d.tickerNewTop,
        &d.l2BooksCombined, &d.l2ExcludeClosed, &d.l2Scrollbar, &d.l2SortBySize, &d.l2ShowRoundLots,
        &d.l2ShowSeconds, &d.l2UseDefEcnHighlight, &d.bookScrollLast, &d.tickerTimeFormat, &d.orderNotification,
        &d.alertNotification, &d.positionsView, &d.zorxPriceVsSpeed, &d.timeZone, &d.forexStopMethod, &d.bookView,
        &d.acctCaptionFormat, &d.fxPosVisible, &d.optChainPutCall, &d.showConnectMat})
    *off = 0;
  // Unlike the options above, this one is a set of flags and starts with all of them on, not at 0.
  d.bookShowFlags = bsfALL;
  d.fxSpreadLimit = {0.5, 2.0, 5.0};

  // The index is the security type, the same position that the comma lists of the document use.
  // Equity and forex have defaults of their own in the quantities; the two remaining types share
  // the last branch.
  for (int t = 0; t < PrefsData::kTypes; ++t) {
    const bool fx = t == stForex;
    const int32_t lot = d.forexLotSize;
    // With the lot size of 10000, the default quantity becomes 1000 for equity, 10000 for forex
    // and 1 for the others.
    d.defaultQty[t] = fx ? lot : t == stEquity ? 1000 : 1;
    d.spinQty[t] = fx ? lot : t == stEquity ? 100 : 1;
    // The warning threshold for forex is ten lots, 100000 here, against 25000 for equity and 20
    // for the others. CheckValues uses the same factor of ten when it repairs this entry.
    d.quantityWarning[t] = fx ? 10 * lot : t == stEquity ? 25000 : 20;
    d.spinPrice[t] = fx ? 1.0 : 0.05;
    d.priceMacro[t] = fx ? 5.0 : 0.05;
    d.priceMicro[t] = fx ? 10.0 : 0.1;
    d.trailingFixed[t] = fx ? 10.0 : 1.5;
    d.trailingPercent[t] = 5.0;
    d.trailingFormat[t] = 0;
    d.ttoFormat[t] = 0;
    // The upper and lower offsets start out equal, whereas target and stop below do not: the
    // target is 20 percent against a stop of 5, or 1 against 0.5 for forex.
    d.ttoUpperPercent[t] = d.ttoLowerPercent[t] = fx ? 1.0 : 10.0;
    d.ttoUpperFixed[t] = d.ttoLowerFixed[t] = fx ? 10.0 : 1.0;
    d.ttoTargetPercent[t] = fx ? 1.0 : 20.0;
    d.ttoStopPercent[t] = fx ? 0.5 : 5.0;
    d.ttoTargetFixed[t] = fx ? 20.0 : 2.0;
    d.ttoStopFixed[t] = fx ? 10.0 : 1.0;
  }
  // Also the fallback that CheckValues uses for a value outside 5 .. 300, so the two numbers
  // should change together.
  d.tickerMeterHistory = 30;

  // Needs only the colour column; label and page serve the colour pages.
  for (int i = 0; i < PrefsData::kColors; ++i) d.colors[i] = PrefsData::sm_colorInfo[i].color;
  // A fixed array: each text is emptied but the number of entries stays kStrings, which the reader
  // and writer rely on when they index it.
  for (std::string& s : d.strings) s.clear();
  // Emptied first, then set up for kFonts entries, which the reader and writer address by index 0
  // .. kFonts - 1.
  d.fonts.RemoveAll();
  d.fonts.Init(PrefsData::kFonts);

  d.monitoredMMIDs.clear();
  d.watchlists.clear();
  // Left empty here. The starter board "FX Board1" comes from ReadPrefsDocument, so an object that
  // has never read a document has no FX board.
  d.fxBoards.clear();
  d.baskets.clear();
  // Replaced by a new object instead of being emptied, so the markets return to whatever a
  // default-constructed map holds.
  d.markets = CMapMarketToInfo();
  d.chartTemplates.clear();
  d.acctMru.clear();
}
