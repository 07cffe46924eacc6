/*
 * Ties the element names of the preferences document to the PrefsData members that hold their
 * values, as constant rows of pointers to members. A caller walks a table and applies the pointer
 * that is not null to its own PrefsData, so the tables keep no state. A row with neither pointer
 * carries an index into the spread limits instead.
 */
#include "PrefsTables.h"

namespace {
using D = PrefsData;

// Each row sets one pointer and leaves the other null. Code that walks the table may take reals
// whenever words is null, so a row must not leave both empty.
constexpr PrefsTypeListRow kTypeLists[] = {
    {"DefaultQty", &D::defaultQty, nullptr},
    {"PriceMacro", nullptr, &D::priceMacro},
    {"PriceMicro", nullptr, &D::priceMicro},
    {"QtyWarn", &D::quantityWarning, nullptr},
    {"SpinQty", &D::spinQty, nullptr},
    {"SpinPrice", nullptr, &D::spinPrice},
    {"TrailFormat", &D::trailingFormat, nullptr},
    {"TrailFixed", nullptr, &D::trailingFixed},
    {"TrailPct", nullptr, &D::trailingPercent},
    {"TTOFormat", &D::ttoFormat, nullptr},
    {"TTOUpperPct", nullptr, &D::ttoUpperPercent},
    {"TTOLowerPct", nullptr, &D::ttoLowerPercent},
    {"TTOUpperFixed", nullptr, &D::ttoUpperFixed},
    {"TTOLowerFixed", nullptr, &D::ttoLowerFixed},
    {"TTOTargetPct", nullptr, &D::ttoTargetPercent},
    {"TTOStopPct", nullptr, &D::ttoStopPercent},
    {"TTOTargetFixed", nullptr, &D::ttoTargetFixed},
    {"TTOStopFixed", nullptr, &D::ttoStopFixed},
};

constexpr PrefsValueRow Word(const char* element, D::Word D::*word) { return {element, word}; }
constexpr PrefsValueRow Real(const char* element, double D::*real) { return {element, nullptr, real}; }
// The -1 leaves the spread index unused; it is spelled out because the initialisers go by position
// and zeroWhenMissing comes after it.
constexpr PrefsValueRow ZeroWhenMissing(const char* element, D::Word D::*word) {
  return {element, word, nullptr, -1, true};
}
// Both member pointers stay null, which is what marks a spread row.
constexpr PrefsValueRow Spread(const char* element, int index, bool onlyWithWide) {
  return {element, nullptr, nullptr, index, false, onlyWithWide};
}

// The row order is the element order of the written document, so moving a row changes that text
// and the checksum taken over it. FXSMVisible is written out in full because it needs a member and
// onlyWithWide together, which none of the helpers gives. FXSMWide has onlyWithWide false, being
// the element on whose presence the other three FXSM rows depend.
constexpr PrefsValueRow kValues[] = {
    Word("AcctCaptionFormat", &D::acctCaptionFormat),
    Word("AlertNotification", &D::alertNotification),
    Word("AnimateNavbar", &D::animateNavbar),
    Word("BasketEnterNewLine", &D::basketEnterNewLine),
    Word("BoldFocusedRow", &D::boldFocusedRow),
    Word("BookScrollLast", &D::bookScrollLast),
    ZeroWhenMissing("BookView", &D::bookView),
    Word("BookShowFlags", &D::bookShowFlags),
    Word("ConfirmCancels", &D::confirmOrderCancel),
    Word("ConfirmChanges", &D::confirmOrderChange),
    Word("ConfirmPlacement", &D::confirmOrderPlace),
    Word("ConfirmBasket", &D::confirmBasketRemoval),
    Word("ConfirmFXBoard", &D::confirmFXBoardRemoval),
    Word("ConfirmWatch", &D::confirmWatchRemoval),
    ZeroWhenMissing("TimeZone", &D::timeZone),
    Word("ForexUseLots", &D::forexUseLots),
    Word("ForexLotSize", &D::forexLotSize),
    ZeroWhenMissing("ForexStopMethod", &D::forexStopMethod),
    Word("L2BooksCombined", &D::l2BooksCombined),
    Word("L2ExcludeClosed", &D::l2ExcludeClosed),
    Word("L2Scrollbar", &D::l2Scrollbar),
    Word("L2ShowRound", &D::l2ShowRoundLots),
    Word("L2ShowSeconds", &D::l2ShowSeconds),
    Word("L2SortBySize", &D::l2SortBySize),
    Word("L2UseDefEcnHighlight", &D::l2UseDefEcnHighlight),
    Word("MATLiveHilite", &D::matLiveHilite),
    Real("MATClosePercent", &D::matClosePercent),
    Real("MATOpenAddPercent", &D::matOpenAddPercent),
    Word("MATOpenUseBookColors", &D::matOpenUseBookColors),
    Word("LiveCloseWarning", &D::liveCloseWarning),
    Word("ZORXPriceVsSpeed", &D::zorxPriceVsSpeed),
    Word("OpenUseBookColors", &D::openUseBookColors),
    Word("OptChainBoldPos", &D::optChainBoldPos),
    Word("OptChainLiveHilite", &D::optChainLiveHilite),
    Word("OptChainPutCall", &D::optChainPutCall),
    Word("OrderNotification", &D::orderNotification),
    Word("PosCloseWarning", &D::posCloseWarning),
    Word("PositionsView", &D::positionsView),
    Real("PriceWarnPct", &D::priceWarningPercent),
    Word("ReserveShowQty", &D::reserveShowQty),
    Word("ShowConnectAlerts", &D::showConnectAlerts),
    Word("ShowInCrv", &D::showInCrv),
    Word("SymbolAutoComplete", &D::symbolAutoComplete),
    Word("SyncLimitStopPrice", &D::syncLimitStopPrice),
    Word("TickerMeterHistory", &D::tickerMeterHistory),
    Word("TickerNewTop", &D::tickerNewTop),
    Word("TickerShowBids", &D::tickerShowBids),
    Word("TickerShowAsks", &D::tickerShowAsks),
    Word("TickerShowTrades", &D::tickerShowTrades),
    Word("TickerTradeflow", &D::tickerTradeflow),
    Word("TickerTimeFormat", &D::tickerTimeFormat),
    Word("UsePosition", &D::usePositionQty),
    Word("WatchBidAskColoring", &D::watchBidAskColoring),
    Word("WatchEnterNewLine", &D::watchEnterNewLine),
    {"FXSMVisible", &D::fxsmVisible, nullptr, -1, false, true},
    Spread("FXSMNarrow", 0, true),
    Spread("FXSMMedium", 1, true),
    Spread("FXSMWide", 2, false),
    Word("FXPosVisible", &D::fxPosVisible),
};
// Adding or dropping a row stops the build until the count here is changed too.
static_assert(std::size(kTypeLists) == 18);
static_assert(std::size(kValues) == 59);
}  // namespace

// The spans point into arrays with static storage, so a caller may keep them for the whole run.
std::span<const PrefsTypeListRow> PrefsTypeLists() { return kTypeLists; }
std::span<const PrefsValueRow> PrefsValues() { return kValues; }
