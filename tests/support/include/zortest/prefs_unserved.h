// CPrefsUnserved: every member of the preferences object's interfaces
// answered E_NOTIMPL, for fakes that serve only what their tests ask of
// them. Stateless; any thread.
#pragma once
#include "com/atlcom.h"
#include "idl/zorcom.h"

namespace zortest {

// Answers each preferences call with the same failure code and touches neither arguments nor
// state, so a fake derived from it overrides just the calls its test needs and the rest fail
// visibly. A call through either base interface reaches the derived fake's override if there is
// one, else the body here. Out parameters are never written, so a caller must test the HRESULT
// before it reads a result. QueryInterface, AddRef and Release are not defined here; the concrete
// class has to bring them, as ATL classes do with a COM map and CComObject.
class CPrefsUnserved : public IDispatchImpl<IZorPrefs>, public IZorPrefsPriv {
 public:
  // Returns at once and opens no window, so a test that reaches it does not block in a modal
  // dialog. The page value is not looked at, so an out-of-range one gets the same answer.
  HRESULT ShowPropertySheet(enumPrefsPage) override { return E_NOTIMPL; }
  HRESULT Serialize(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RenameWatchlist(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT AddMonitoredMMID(BSTR) override { return E_NOTIMPL; }
  // A failure is not a "no": VARIANT_FALSE would come with S_OK, while here the flag keeps what
  // the caller put in it. A caller that starts with VARIANT_TRUE and ignores the HRESULT goes on
  // with VARIANT_TRUE.
  HRESULT IsMonitoredMMID(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RemoveMonitoredMMID(BSTR) override { return E_NOTIMPL; }
  // The name is neither accepted nor refused, as it is not read. A fake whose test creates
  // watchlists must override this and write the flag itself before returning S_OK.
  HRESULT ValidateNewWatchName(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RemoveWatchlist(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Color(enumColors, COLORREF*) override { return E_NOTIMPL; }
  // No font object is handed out and no reference is added, so the caller has nothing to release.
  // An override that does return a font must add a reference for the caller, by the usual COM rule
  // for out pointers.
  HRESULT get_Font(enumFonts, IFontDisp**) override { return E_NOTIMPL; }
  HRESULT get_OpenUseBookColors(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ReserveShowQty(LONG*) override { return E_NOTIMPL; }
  // The security type does not matter: every value fails alike. An override that serves just one
  // type should return a failure for the others too, or write a value for them, since S_OK with an
  // unwritten double leaves the caller with whatever it held.
  HRESULT get_SpinPrice(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_SpinQty(enumSecurityType, LONG*) override { return E_NOTIMPL; }
  HRESULT get_DefaultQty(enumSecurityType, LONG*) override { return E_NOTIMPL; }
  HRESULT get_TickerNewTop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TickerTradeflow(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TickerTimeFormat(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TickerMeterHistory(LONG*) override { return E_NOTIMPL; }
  HRESULT get_OwnerHwnd(LONG*) override { return E_NOTIMPL; }
  // Nothing is stored, so a put here never changes what the matching get answers. A fake that
  // needs a round trip has to override both and keep the value in a member of its own.
  HRESULT put_OwnerHwnd(LONG) override { return E_NOTIMPL; }
  HRESULT get_PositionsView(LONG*) override { return E_NOTIMPL; }
  HRESULT get_TimeInForce(BSTR, LONG*) override { return E_NOTIMPL; }
  // The first BSTR is input and stays the caller's; the second is the result. An override
  // allocates the result, for example with SysAllocString, and the caller frees it. Here nothing
  // is allocated, so a caller's pointer that began as null is still null.
  HRESULT get_OrderRoute(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_ClosingRoute(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OrderNotification(LONG*) override { return E_NOTIMPL; }
  HRESULT get_ConfirmOrderCancel(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Fails even though it has no result to give, so code that ignores a put's HRESULT carries on as
  // if the setting had been saved.
  HRESULT put_ConfirmOrderCancel(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_ConfirmOrderChange(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ConfirmOrderPlace(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_ConfirmOrderPlace(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_ConfirmWatchRemoval(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_PriceMacro(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_PriceMicro(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_BookView(enumBookViewOption*) override { return E_NOTIMPL; }
  HRESULT get_UsePositionQty(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_LocalToEstSeconds(LONG*) override { return E_NOTIMPL; }
  HRESULT get_ShowConnectAlerts(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_LiveCloseWarning(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_BoldFocusedRow(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AlertNotification(LONG*) override { return E_NOTIMPL; }
  HRESULT get_InShowPropertySheet(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TrailingFixed(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TrailingPercent(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TrailingFormat(enumSecurityType, LONG*) override { return E_NOTIMPL; }
  HRESULT get_SyncLimitStopPrice(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_SymbolAutoComplete(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_BookScrollLast(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_PosCloseWarning(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_WatchEnterNewLine(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TTOUpperPercent(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOLowerPercent(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOUpperFixed(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOLowerFixed(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOTargetPercent(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOStopPercent(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_L2BooksCombined(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_L2ExcludeClosed(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_L2ShowRoundLots(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_L2ShowSeconds(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_L2Scrollbar(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_L2Scrollbar(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_L2SortBySize(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_L2UseDefEcnHighlight(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_OptChainPutCall(LONG*) override { return E_NOTIMPL; }
  HRESULT get_OptChainBoldPos(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_OptChainLiveHilite(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ShowInCrv(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ZORXPriceVsSpeed(LONG*) override { return E_NOTIMPL; }
  HRESULT get_WatchBidAskColoring(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT GetWatchlistNames(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsCurrentWatchlist(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_OrderType(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT get_TTOFormat(enumSecurityType, LONG*) override { return E_NOTIMPL; }
  HRESULT get_TTOStopFixed(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_TTOTargetFixed(enumSecurityType, double*) override { return E_NOTIMPL; }
  HRESULT get_QuantityWarning(enumSecurityType, LONG*) override { return E_NOTIMPL; }
  HRESULT get_PriceWarningPercent(double*) override { return E_NOTIMPL; }
  HRESULT get_BookShowFlags(LONG*) override { return E_NOTIMPL; }
  // Stands apart from its get, which is further up. The order of these overrides is free: the
  // slots a caller uses are fixed by the interface declarations, so moving a line here changes no
  // binary layout.
  HRESULT put_ConfirmOrderChange(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_BasketEnterNewLine(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ConfirmBasketRemoval(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TimeZone(enumTimeZone*) override { return E_NOTIMPL; }
  HRESULT GetBasketNames(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsCurrentBasket(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RenameBasket(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT RemoveBasket(BSTR) override { return E_NOTIMPL; }
  HRESULT get_NewBasketTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_BasketDir(BSTR*) override { return E_NOTIMPL; }
  HRESULT ValidateNewBasketName(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ForexUseLots(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RenameFXBoard(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT ValidateNewFXBoard(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RemoveFXBoard(BSTR) override { return E_NOTIMPL; }
  HRESULT GetFXBoardNames(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsCurrentFXBoard(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // The LONG is an input that is not range checked: 0, -1 and a large value all get the same
  // failure.
  HRESULT get_FXSpreadLimit(LONG, double*) override { return E_NOTIMPL; }
  HRESULT get_FXSMVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_FXPosVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ConfirmFXBoardRemoval(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ForexStopMethod(enumStopMethod*) override { return E_NOTIMPL; }
  HRESULT get_ForexLotSize(LONG*) override { return E_NOTIMPL; }
  HRESULT get_ShowConnectMat(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_MATLiveHilite(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_MATOpenAddPercent(double*) override { return E_NOTIMPL; }
  HRESULT get_MATClosePercent(double*) override { return E_NOTIMPL; }
  HRESULT get_MATOpenUseBookColors(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_ChartDir(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_TickerShowBids(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TickerShowAsks(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_TickerShowTrades(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT RemoveChart(BSTR) override { return E_NOTIMPL; }
  HRESULT RenameChart(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT ValidateNewChart(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT GetRouteInfo(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT SaveWatchlist(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT GetWatchlist(BSTR, BSTR*) override { return E_NOTIMPL; }
  // No array is created, so the caller has none to destroy. An override passes ownership of a new
  // SAFEARRAY to the caller, who must free it.
  HRESULT GetAllRoutes(SAFEARRAY**) override { return E_NOTIMPL; }
  HRESULT get_StringData(enumStringData, BSTR*) override { return E_NOTIMPL; }
  HRESULT put_StringData(enumStringData, BSTR) override { return E_NOTIMPL; }
  HRESULT get_AnimateNavbar(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_WatchlistOrder(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_WatchlistOrder(BSTR) override { return E_NOTIMPL; }
  HRESULT get_AcctCaptionFormat(enumAcctCaptionOption*) override { return E_NOTIMPL; }
  // The account pointer is never dereferenced and gets no AddRef, so null is harmless here; an
  // override that reads the account has to deal with null itself.
  HRESULT FormatAccountCaption(IZorAccount*, BSTR*) override { return E_NOTIMPL; }
  HRESULT FormatAccountCaptionSemiDelimited(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_BasketOrder(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_BasketOrder(BSTR) override { return E_NOTIMPL; }
  HRESULT SaveFXBoard(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT GetFXBoard(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_FXBoardOrder(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_FXBoardOrder(BSTR) override { return E_NOTIMPL; }
  HRESULT put_PriceWarningPercent(double) override { return E_NOTIMPL; }
  HRESULT GetNewBasketTitle2(BSTR, BSTR*) override { return E_NOTIMPL; }
  // Saving fails and keeps nothing, so a later GetChartTemplate of the same name fails as well. To
  // serve one of the template calls a fake usually needs the others to agree with it.
  HRESULT SaveChartTemplate(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT GetChartTemplate(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT GetChartTemplateNames(BSTR*) override { return E_NOTIMPL; }
  // When the interface gains a method, it needs a line in this class too, or fakes that do not
  // define it stay abstract and cannot be created. With override, a changed signature stops the
  // build here instead of quietly adding an unrelated function.
  HRESULT RemoveChartTemplate(BSTR) override { return E_NOTIMPL; }
};

}  // namespace zortest
