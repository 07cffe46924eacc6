// The settings objects of the session module's type library (ZORCOMLib):
// preferences (IZorPrefs whole, in vtable order, with its dispatch table;
// IZorPrefsPriv; the events) and the multi-account groups (whole, with
// their dispatch tables), alerts, hot keys, sounds and symbol
// auto-completion - of the others the members the session and order modules
// call. The settings objects complete these in place.
#pragma once
#include "com/oleauto.h"
#include "idl/zorprefs_enums.h"
#include "ui/olefont.h"

enum enumSecurityType : int32_t { stEquity = 0, stFuture = 1, stOption = 2, stForex = 3 };
enum enumStopMethod : int32_t { smILG = -1, smFirstTouch = 0, smTradeThrough = 1, smMAX = 2 };
enum enumAutoCompleteType : int32_t { acILG = -1, acSymbols = 0, acFXSymbols = 1, acMAX = 2 };
// The order-event sounds, in the sound object's list order.
enum enumSound : int32_t {
  sndBuyPlaced = 0,
  sndSellPlaced = 1,
  sndSellShortPlaced = 2,
  sndOrderCanceled = 3,
  sndOrderRejected = 4,
  sndOrderFilled = 5,
  sndOrderPartiallyFilled = 6,
  sndOrderReplaced = 7,
};


struct IZorAccount;

struct IZorPrefs : IDispatch {
  virtual HRESULT ShowPropertySheet(enumPrefsPage page) = 0;
  virtual HRESULT Serialize(VARIANT_BOOL bSave, VARIANT_BOOL bBlock, VARIANT_BOOL* done) = 0;
  virtual HRESULT RenameWatchlist(BSTR oldName, BSTR newName) = 0;
  virtual HRESULT AddMonitoredMMID(BSTR mmid) = 0;
  virtual HRESULT IsMonitoredMMID(BSTR mmid, VARIANT_BOOL* monitored) = 0;
  virtual HRESULT RemoveMonitoredMMID(BSTR mmid) = 0;
  virtual HRESULT ValidateNewWatchName(BSTR name, VARIANT_BOOL* valid) = 0;
  virtual HRESULT RemoveWatchlist(BSTR name) = 0;
  virtual HRESULT get_Color(enumColors index, COLORREF* color) = 0;
  virtual HRESULT get_Font(enumFonts index, IFontDisp** font) = 0;
  virtual HRESULT get_OpenUseBookColors(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ReserveShowQty(LONG* quantity) = 0;
  virtual HRESULT get_SpinPrice(enumSecurityType type, double* step) = 0;
  virtual HRESULT get_SpinQty(enumSecurityType type, LONG* step) = 0;
  virtual HRESULT get_DefaultQty(enumSecurityType type, LONG* quantity) = 0;
  virtual HRESULT get_TickerNewTop(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_TickerTradeflow(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_TickerTimeFormat(LONG* format) = 0;
  virtual HRESULT get_TickerMeterHistory(LONG* count) = 0;
  virtual HRESULT get_OwnerHwnd(LONG* window) = 0;
  virtual HRESULT put_OwnerHwnd(LONG window) = 0;
  virtual HRESULT get_PositionsView(LONG* view) = 0;
  virtual HRESULT get_TimeInForce(BSTR market, LONG* tif) = 0;
  virtual HRESULT get_OrderRoute(BSTR market, BSTR* route) = 0;
  virtual HRESULT get_ClosingRoute(BSTR market, BSTR* route) = 0;
  virtual HRESULT get_OrderNotification(LONG* value) = 0;
  virtual HRESULT get_ConfirmOrderCancel(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT put_ConfirmOrderCancel(VARIANT_BOOL confirm) = 0;
  virtual HRESULT get_ConfirmOrderChange(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT get_ConfirmOrderPlace(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT put_ConfirmOrderPlace(VARIANT_BOOL confirm) = 0;
  virtual HRESULT get_ConfirmWatchRemoval(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT get_PriceMacro(enumSecurityType type, double* step) = 0;
  virtual HRESULT get_PriceMicro(enumSecurityType type, double* step) = 0;
  virtual HRESULT get_BookView(enumBookViewOption* view) = 0;
  virtual HRESULT get_UsePositionQty(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_LocalToEstSeconds(LONG* seconds) = 0;
  virtual HRESULT get_ShowConnectAlerts(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_LiveCloseWarning(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_BoldFocusedRow(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_AlertNotification(LONG* value) = 0;
  virtual HRESULT get_InShowPropertySheet(VARIANT_BOOL* shown) = 0;
  virtual HRESULT get_TrailingFixed(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TrailingPercent(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TrailingFormat(enumSecurityType type, LONG* format) = 0;
  virtual HRESULT get_SyncLimitStopPrice(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_SymbolAutoComplete(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_BookScrollLast(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_PosCloseWarning(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_WatchEnterNewLine(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_TTOUpperPercent(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOLowerPercent(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOUpperFixed(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOLowerFixed(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOTargetPercent(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOStopPercent(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_L2BooksCombined(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_L2ExcludeClosed(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_L2ShowRoundLots(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_L2ShowSeconds(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_L2Scrollbar(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_L2Scrollbar(VARIANT_BOOL value) = 0;
  virtual HRESULT get_L2SortBySize(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_L2UseDefEcnHighlight(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_OptChainPutCall(LONG* value) = 0;
  virtual HRESULT get_OptChainBoldPos(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_OptChainLiveHilite(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ShowInCrv(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ZORXPriceVsSpeed(LONG* level) = 0;
  virtual HRESULT get_WatchBidAskColoring(VARIANT_BOOL* value) = 0;
  virtual HRESULT GetWatchlistNames(BSTR* names) = 0;
  virtual HRESULT IsCurrentWatchlist(BSTR name, VARIANT_BOOL* exists) = 0;
  virtual HRESULT get_OrderType(BSTR market, LONG* type) = 0;
  virtual HRESULT get_TTOFormat(enumSecurityType type, LONG* format) = 0;
  virtual HRESULT get_TTOStopFixed(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_TTOTargetFixed(enumSecurityType type, double* value) = 0;
  virtual HRESULT get_QuantityWarning(enumSecurityType type, LONG* quantity) = 0;
  virtual HRESULT get_PriceWarningPercent(double* percent) = 0;
  virtual HRESULT get_BookShowFlags(LONG* flags) = 0;
  virtual HRESULT put_ConfirmOrderChange(VARIANT_BOOL confirm) = 0;
  virtual HRESULT get_BasketEnterNewLine(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ConfirmBasketRemoval(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT get_TimeZone(enumTimeZone* zone) = 0;
  virtual HRESULT GetBasketNames(BSTR* names) = 0;
  virtual HRESULT IsCurrentBasket(BSTR name, VARIANT_BOOL* exists) = 0;
  virtual HRESULT RenameBasket(BSTR oldName, BSTR newName) = 0;
  virtual HRESULT RemoveBasket(BSTR name) = 0;
  virtual HRESULT get_NewBasketTitle(BSTR* name) = 0;
  virtual HRESULT get_BasketDir(BSTR* folder) = 0;
  virtual HRESULT ValidateNewBasketName(BSTR name, VARIANT_BOOL* valid) = 0;
  virtual HRESULT get_ForexUseLots(VARIANT_BOOL* lots) = 0;
  virtual HRESULT RenameFXBoard(BSTR oldName, BSTR newName) = 0;
  virtual HRESULT ValidateNewFXBoard(BSTR name, VARIANT_BOOL* valid) = 0;
  virtual HRESULT RemoveFXBoard(BSTR name) = 0;
  virtual HRESULT GetFXBoardNames(BSTR* names) = 0;
  virtual HRESULT IsCurrentFXBoard(BSTR name, VARIANT_BOOL* exists) = 0;
  virtual HRESULT get_FXSpreadLimit(LONG index, double* limit) = 0;
  virtual HRESULT get_FXSMVisible(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_FXPosVisible(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ConfirmFXBoardRemoval(VARIANT_BOOL* confirm) = 0;
  virtual HRESULT get_ForexStopMethod(enumStopMethod* method) = 0;
  virtual HRESULT get_ForexLotSize(LONG* size) = 0;
  virtual HRESULT get_ShowConnectMat(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_MATLiveHilite(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_MATOpenAddPercent(double* percent) = 0;
  virtual HRESULT get_MATClosePercent(double* percent) = 0;
  virtual HRESULT get_MATOpenUseBookColors(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_ChartDir(BSTR* folder) = 0;
  virtual HRESULT get_TickerShowBids(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_TickerShowAsks(VARIANT_BOOL* value) = 0;
  virtual HRESULT get_TickerShowTrades(VARIANT_BOOL* value) = 0;
  virtual HRESULT RemoveChart(BSTR name) = 0;
  virtual HRESULT RenameChart(BSTR oldName, BSTR newName) = 0;
  virtual HRESULT ValidateNewChart(BSTR name, VARIANT_BOOL* valid) = 0;
};
ZOR_DEFINE_IID(IZorPrefs, "94EDCCFF-7C93-4C7A-B1A1-C01E5872663F");

#define ZOR_PREFS_GET(dispid, Name, R, ...) ZOR_DISP_GET(IZorPrefs, dispid, Name, R __VA_OPT__(, ) __VA_ARGS__)
#define ZOR_PREFS_CALL(dispid, Name, R, ...) ZOR_DISP_METHOD(IZorPrefs, dispid, Name, R __VA_OPT__(, ) __VA_ARGS__)
// IZorPrefs as late-bound callers reach it; a per-security-type property
// takes its type as its one argument.
inline constexpr ZorDispMember kDispIZorPrefsRows[] = {
    ZOR_PREFS_CALL(0x1, ShowPropertySheet, VT_EMPTY, VT_I4),
    ZOR_PREFS_CALL(0x2, Serialize, VT_BOOL, VT_BOOL, VT_BOOL),
    ZOR_PREFS_CALL(0x3, RenameWatchlist, VT_EMPTY, VT_BSTR, VT_BSTR),
    ZOR_PREFS_CALL(0x4, AddMonitoredMMID, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_CALL(0x5, IsMonitoredMMID, VT_BOOL, VT_BSTR),
    ZOR_PREFS_CALL(0x6, RemoveMonitoredMMID, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_CALL(0x7, ValidateNewWatchName, VT_BOOL, VT_BSTR),
    ZOR_PREFS_CALL(0x8, RemoveWatchlist, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_GET(0xc, Color, VT_UI4, VT_I4),
    ZOR_PREFS_GET(0xd, Font, VT_DISPATCH, VT_I4),
    ZOR_PREFS_GET(0xf, OpenUseBookColors, VT_BOOL),
    ZOR_PREFS_GET(0x10, ReserveShowQty, VT_I4),
    ZOR_PREFS_GET(0x11, SpinPrice, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x12, SpinQty, VT_I4, VT_I4),
    ZOR_PREFS_GET(0x13, DefaultQty, VT_I4, VT_I4),
    ZOR_PREFS_GET(0x15, TickerNewTop, VT_BOOL),
    ZOR_PREFS_GET(0x16, TickerTradeflow, VT_BOOL),
    ZOR_PREFS_GET(0x17, TickerTimeFormat, VT_I4),
    ZOR_PREFS_GET(0x18, TickerMeterHistory, VT_I4),
    ZOR_PREFS_GET(0x19, OwnerHwnd, VT_I4),
    ZOR_DISP_PUT(IZorPrefs, 0x19, OwnerHwnd, VT_I4),
    ZOR_PREFS_GET(0x1a, PositionsView, VT_I4),
    ZOR_PREFS_GET(0x1b, TimeInForce, VT_I4, VT_BSTR),
    ZOR_PREFS_GET(0x1c, OrderRoute, VT_BSTR, VT_BSTR),
    ZOR_PREFS_GET(0x1d, ClosingRoute, VT_BSTR, VT_BSTR),
    ZOR_PREFS_GET(0x1e, OrderNotification, VT_I4),
    ZOR_PREFS_GET(0x1f, ConfirmOrderCancel, VT_BOOL),
    ZOR_DISP_PUT(IZorPrefs, 0x1f, ConfirmOrderCancel, VT_BOOL),
    ZOR_PREFS_GET(0x20, ConfirmOrderChange, VT_BOOL),
    ZOR_DISP_PUT(IZorPrefs, 0x20, ConfirmOrderChange, VT_BOOL),
    ZOR_PREFS_GET(0x21, ConfirmOrderPlace, VT_BOOL),
    ZOR_DISP_PUT(IZorPrefs, 0x21, ConfirmOrderPlace, VT_BOOL),
    ZOR_PREFS_GET(0x22, ConfirmWatchRemoval, VT_BOOL),
    ZOR_PREFS_GET(0x23, PriceMacro, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x24, PriceMicro, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x25, BookView, VT_I4),
    ZOR_PREFS_GET(0x26, UsePositionQty, VT_BOOL),
    ZOR_PREFS_GET(0x27, LocalToEstSeconds, VT_I4),
    ZOR_PREFS_GET(0x28, ShowConnectAlerts, VT_BOOL),
    ZOR_PREFS_GET(0x29, LiveCloseWarning, VT_BOOL),
    ZOR_PREFS_GET(0x2a, BoldFocusedRow, VT_BOOL),
    ZOR_PREFS_GET(0x2b, AlertNotification, VT_I4),
    ZOR_PREFS_GET(0x2c, InShowPropertySheet, VT_BOOL),
    ZOR_PREFS_GET(0x2d, TrailingFixed, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x2e, TrailingPercent, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x2f, TrailingFormat, VT_I4, VT_I4),
    ZOR_PREFS_GET(0x30, SyncLimitStopPrice, VT_BOOL),
    ZOR_PREFS_GET(0x31, SymbolAutoComplete, VT_BOOL),
    ZOR_PREFS_GET(0x32, BookScrollLast, VT_BOOL),
    ZOR_PREFS_GET(0x33, PosCloseWarning, VT_BOOL),
    ZOR_PREFS_GET(0x34, WatchEnterNewLine, VT_BOOL),
    ZOR_PREFS_GET(0x36, TTOUpperPercent, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x37, TTOLowerPercent, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x38, TTOUpperFixed, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x39, TTOLowerFixed, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x3a, TTOTargetPercent, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x3b, TTOStopPercent, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x3d, L2BooksCombined, VT_BOOL),
    ZOR_PREFS_GET(0x3e, L2ExcludeClosed, VT_BOOL),
    ZOR_PREFS_GET(0x3f, L2ShowRoundLots, VT_BOOL),
    ZOR_PREFS_GET(0x40, L2ShowSeconds, VT_BOOL),
    ZOR_PREFS_GET(0x42, L2Scrollbar, VT_BOOL),
    ZOR_DISP_PUT(IZorPrefs, 0x42, L2Scrollbar, VT_BOOL),
    ZOR_PREFS_GET(0x43, L2SortBySize, VT_BOOL),
    ZOR_PREFS_GET(0x44, L2UseDefEcnHighlight, VT_BOOL),
    ZOR_PREFS_GET(0x45, OptChainPutCall, VT_I4),
    ZOR_PREFS_GET(0x46, OptChainBoldPos, VT_BOOL),
    ZOR_PREFS_GET(0x47, OptChainLiveHilite, VT_BOOL),
    ZOR_PREFS_GET(0x48, ShowInCrv, VT_BOOL),
    ZOR_PREFS_GET(0x49, ZORXPriceVsSpeed, VT_I4),
    ZOR_PREFS_GET(0x4a, WatchBidAskColoring, VT_BOOL),
    ZOR_PREFS_CALL(0x4b, GetWatchlistNames, VT_BSTR),
    ZOR_PREFS_CALL(0x4c, IsCurrentWatchlist, VT_BOOL, VT_BSTR),
    ZOR_PREFS_GET(0x4d, OrderType, VT_I4, VT_BSTR),
    ZOR_PREFS_GET(0x4e, TTOFormat, VT_I4, VT_I4),
    ZOR_PREFS_GET(0x4f, TTOStopFixed, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x50, TTOTargetFixed, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x51, QuantityWarning, VT_I4, VT_I4),
    ZOR_PREFS_GET(0x52, PriceWarningPercent, VT_R8),
    ZOR_PREFS_GET(0x53, BookShowFlags, VT_I4),
    ZOR_PREFS_GET(0x54, BasketEnterNewLine, VT_BOOL),
    ZOR_PREFS_GET(0x55, ConfirmBasketRemoval, VT_BOOL),
    ZOR_PREFS_GET(0x56, TimeZone, VT_I4),
    ZOR_PREFS_CALL(0x57, GetBasketNames, VT_BSTR),
    ZOR_PREFS_CALL(0x58, IsCurrentBasket, VT_BOOL, VT_BSTR),
    ZOR_PREFS_CALL(0x59, RenameBasket, VT_EMPTY, VT_BSTR, VT_BSTR),
    ZOR_PREFS_CALL(0x5a, RemoveBasket, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_GET(0x5b, NewBasketTitle, VT_BSTR),
    ZOR_PREFS_GET(0x5c, BasketDir, VT_BSTR),
    ZOR_PREFS_CALL(0x5d, ValidateNewBasketName, VT_BOOL, VT_BSTR),
    ZOR_PREFS_GET(0x5e, ForexUseLots, VT_BOOL),
    ZOR_PREFS_CALL(0x5f, RenameFXBoard, VT_EMPTY, VT_BSTR, VT_BSTR),
    ZOR_PREFS_CALL(0x60, ValidateNewFXBoard, VT_BOOL, VT_BSTR),
    ZOR_PREFS_CALL(0x61, RemoveFXBoard, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_CALL(0x62, GetFXBoardNames, VT_BSTR),
    ZOR_PREFS_CALL(0x63, IsCurrentFXBoard, VT_BOOL, VT_BSTR),
    ZOR_PREFS_GET(0x64, FXSpreadLimit, VT_R8, VT_I4),
    ZOR_PREFS_GET(0x65, FXSMVisible, VT_BOOL),
    ZOR_PREFS_GET(0x66, FXPosVisible, VT_BOOL),
    ZOR_PREFS_GET(0x67, ConfirmFXBoardRemoval, VT_BOOL),
    ZOR_PREFS_GET(0x68, ForexStopMethod, VT_I4),
    ZOR_PREFS_GET(0x69, ForexLotSize, VT_I4),
    ZOR_PREFS_GET(0x6a, ShowConnectMat, VT_BOOL),
    ZOR_PREFS_GET(0x6b, MATLiveHilite, VT_BOOL),
    ZOR_PREFS_GET(0x6c, MATOpenAddPercent, VT_R8),
    ZOR_PREFS_GET(0x6d, MATClosePercent, VT_R8),
    ZOR_PREFS_GET(0x6e, MATOpenUseBookColors, VT_BOOL),
    ZOR_PREFS_GET(0x6f, ChartDir, VT_BSTR),
    ZOR_PREFS_GET(0x70, TickerShowBids, VT_BOOL),
    ZOR_PREFS_GET(0x71, TickerShowAsks, VT_BOOL),
    ZOR_PREFS_GET(0x72, TickerShowTrades, VT_BOOL),
    ZOR_PREFS_CALL(0x73, RemoveChart, VT_EMPTY, VT_BSTR),
    ZOR_PREFS_CALL(0x74, RenameChart, VT_EMPTY, VT_BSTR, VT_BSTR),
    ZOR_PREFS_CALL(0x75, ValidateNewChart, VT_BOOL, VT_BSTR),
};
#undef ZOR_PREFS_GET
#undef ZOR_PREFS_CALL
ZOR_DISP_INTERFACE(IZorPrefs, kDispIZorPrefsRows);

// The suite's own calls on the preferences object, in vtable order.
struct IZorPrefsPriv : IUnknown {
  // The route's permission word and exchange codes, "," separated; "" when unknown.
  virtual HRESULT GetRouteInfo(BSTR routeName, BSTR* info) = 0;
  virtual HRESULT SaveWatchlist(BSTR name, BSTR symbols) = 0;
  virtual HRESULT GetWatchlist(BSTR name, BSTR* symbols) = 0;
  // A new array of BSTR route names owned by the caller; null without route information.
  virtual HRESULT GetAllRoutes(SAFEARRAY** result) = 0;
  virtual HRESULT get_StringData(enumStringData index, BSTR* text) = 0;
  virtual HRESULT put_StringData(enumStringData index, BSTR text) = 0;
  virtual HRESULT get_AnimateNavbar(VARIANT_BOOL* animate) = 0;
  virtual HRESULT get_WatchlistOrder(BSTR* names) = 0;
  virtual HRESULT put_WatchlistOrder(BSTR names) = 0;
  virtual HRESULT get_AcctCaptionFormat(enumAcctCaptionOption* format) = 0;
  virtual HRESULT FormatAccountCaption(IZorAccount* account, BSTR* caption) = 0;
  virtual HRESULT FormatAccountCaptionSemiDelimited(BSTR account, BSTR* caption) = 0;
  virtual HRESULT get_BasketOrder(BSTR* names) = 0;
  virtual HRESULT put_BasketOrder(BSTR names) = 0;
  virtual HRESULT SaveFXBoard(BSTR name, BSTR symbols) = 0;
  virtual HRESULT GetFXBoard(BSTR name, BSTR* symbols) = 0;
  virtual HRESULT get_FXBoardOrder(BSTR* names) = 0;
  virtual HRESULT put_FXBoardOrder(BSTR names) = 0;
  // A negative percentage switches the price warning off.
  virtual HRESULT put_PriceWarningPercent(double percent) = 0;
  virtual HRESULT GetNewBasketTitle2(BSTR proposed, BSTR* name) = 0;
  virtual HRESULT SaveChartTemplate(BSTR name, BSTR text) = 0;
  virtual HRESULT GetChartTemplate(BSTR name, BSTR* text) = 0;
  virtual HRESULT GetChartTemplateNames(BSTR* names) = 0;
  virtual HRESULT RemoveChartTemplate(BSTR name) = 0;
};
ZOR_DEFINE_IID(IZorPrefsPriv, "8F09F499-495B-4649-AA48-E018E0959CC9");

// Source dispinterface of the preferences object; every argument is a BSTR.
ZOR_DEFINE_GUID(DIID_IZorPrefsEvents, "228F441E-6FCD-4716-AD82-4ADB06CD8A12");
constexpr DISPID DISPID_Prefs_OnPrefsChanged = 1;      // ()
constexpr DISPID DISPID_Prefs_OnWatchlistRemoved = 2;  // (name)
constexpr DISPID DISPID_Prefs_OnWatchlistAdded = 3;    // (name)
constexpr DISPID DISPID_Prefs_OnWatchlistRenamed = 4;  // (old, new)
constexpr DISPID DISPID_Prefs_OnBasketRemoved = 5;     // (name)
constexpr DISPID DISPID_Prefs_OnBasketAdded = 6;       // (name)
constexpr DISPID DISPID_Prefs_OnBasketRenamed = 7;     // (old, new)
constexpr DISPID DISPID_Prefs_OnFXBoardRemoved = 8;    // (name)
constexpr DISPID DISPID_Prefs_OnFXBoardAdded = 9;      // (name)
constexpr DISPID DISPID_Prefs_OnFXBoardRenamed = 10;   // (old, new)
constexpr DISPID DISPID_Prefs_OnChartRemoved = 11;     // (name)
constexpr DISPID DISPID_Prefs_OnChartAdded = 12;       // (name)
constexpr DISPID DISPID_Prefs_OnChartRenamed = 13;     // (old, new)
inline constexpr ZorDispMember kDispIZorPrefsEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_Prefs_OnPrefsChanged, OnPrefsChanged),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistRemoved, OnWatchlistRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistAdded, OnWatchlistAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistRenamed, OnWatchlistRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketRemoved, OnBasketRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketAdded, OnBasketAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketRenamed, OnBasketRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardRemoved, OnFXBoardRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardAdded, OnFXBoardAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardRenamed, OnFXBoardRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartRemoved, OnChartRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartAdded, OnChartAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartRenamed, OnChartRenamed, VT_BSTR, VT_BSTR),
};
inline constexpr ZorDispInterface kDispIZorPrefsEvents =
    ZorDispDescribe(DIID_IZorPrefsEvents, kDispIZorPrefsEventsRows);

// One entry of the alert log; its values never change once it is logged.
struct IZorAlert : IDispatch {
  virtual HRESULT get_Event(LONG* event) = 0;
  virtual HRESULT get_Severity(LONG* severity) = 0;
  virtual HRESULT get_Message(BSTR* text) = 0;
  // The alert's time and date as the user's display shows them.
  virtual HRESULT get_Time(BSTR* text) = 0;
  virtual HRESULT get_Date(BSTR* text) = 0;
  virtual HRESULT get_UTCDateTime(DATE* when) = 0;
};
ZOR_DEFINE_IID(IZorAlert, "8241063A-F493-47AE-8F9C-DB2432D72741");
inline constexpr ZorDispMember kDispIZorAlertRows[] = {
    ZOR_DISP_GET(IZorAlert, 1, Event, VT_I4),
    ZOR_DISP_GET(IZorAlert, 2, Severity, VT_I4),
    ZOR_DISP_GET(IZorAlert, 3, Message, VT_BSTR),
    ZOR_DISP_GET(IZorAlert, 4, Time, VT_BSTR),
    ZOR_DISP_GET(IZorAlert, 5, Date, VT_BSTR),
    ZOR_DISP_GET(IZorAlert, 6, UTCDateTime, VT_DATE),
};
ZOR_DISP_INTERFACE(IZorAlert, kDispIZorAlertRows);

// The session's alert log, oldest first.
struct IZorAlerts : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG outside 0..Count-1.
  virtual HRESULT get_Item(LONG index, IZorAlert** alert) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH alerts.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the log's lock (same thread, in pairs); an unlock by a
  // thread that holds none of its LockItems is refused.
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorAlerts, "31E2C5CF-D7AB-4F96-8A0D-78DEACFE033D");
inline constexpr ZorDispMember kDispIZorAlertsRows[] = {
    ZOR_DISP_GET(IZorAlerts, 0x1, Count, VT_I4),
    ZOR_DISP_GET(IZorAlerts, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorAlerts, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorAlerts, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorAlerts, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorAlerts, kDispIZorAlertsRows);

struct IZorAlertsPriv : IUnknown {
  // time 0 = now; notifies the session manager's listeners.
  virtual HRESULT AddAlert(BSTR text, LONG event, LONG severity, DATE time) = 0;
};
ZOR_DEFINE_IID(IZorAlertsPriv, "F78A2E73-96CD-4BF8-B1DD-4B3C403967E7");

// The multi-account trading groups: the collection, its groups and their
// accounts, in vtable order. Item answers E_INVALIDARG outside 0..Count-1;
// the look-ups answer null (and S_OK) when nothing matches; names compare
// exactly, case included. _NewEnum is a snapshot IEnumVARIANT of
// VT_DISPATCH items; LockItems/UnlockItems hold and release the object's
// lock (same thread, in pairs).
struct IZorMATAccount : IDispatch {
  // The account's semicolon-delimited key.
  virtual HRESULT get_Name(BSTR* name) = 0;
  // The group that added it, as named then.
  virtual HRESULT get_Group(BSTR* group) = 0;
  virtual HRESULT get_Percent(double* percent) = 0;
};
ZOR_DEFINE_IID(IZorMATAccount, "5A7CA045-194C-4826-ABB3-388EFD220B17");
inline constexpr ZorDispMember kDispIZorMATAccountRows[] = {
    ZOR_DISP_GET(IZorMATAccount, 0, Name, VT_BSTR),
    ZOR_DISP_GET(IZorMATAccount, 1, Group, VT_BSTR),
    ZOR_DISP_GET(IZorMATAccount, 2, Percent, VT_R8),
};
ZOR_DISP_INTERFACE(IZorMATAccount, kDispIZorMATAccountRows);

struct IZorMATGroup : IDispatch {
  virtual HRESULT get_Item(LONG index, IZorMATAccount** account) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  // VARIANT_FALSE for an empty key.
  virtual HRESULT IsAccountPresent(BSTR semiDelimited, VARIANT_BOOL* present) = 0;
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorMATGroup, "4CA01089-6671-40E9-8E34-ADA16C4F3280");
inline constexpr ZorDispMember kDispIZorMATGroupRows[] = {
    ZOR_DISP_GET(IZorMATGroup, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorMATGroup, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorMATGroup, 2, Name, VT_BSTR),
    ZOR_DISP_METHOD(IZorMATGroup, 3, IsAccountPresent, VT_BOOL, VT_BSTR),
    ZOR_DISP_GET(IZorMATGroup, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorMATGroup, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorMATGroup, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorMATGroup, kDispIZorMATGroupRows);

struct IZorMATGroups : IDispatch {
  virtual HRESULT get_Item(LONG index, IZorMATGroup** group) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  // Asks the session module's queue thread to show the group manager
  // window; returns at once.
  virtual HRESULT ShowGroupManagerDlg() = 0;
  virtual HRESULT FindByGroupName(BSTR name, IZorMATGroup** group) = 0;
  // The first group, in collection order, that holds the account.
  virtual HRESULT FindByAccount(BSTR semiDelimited, IZorMATGroup** group) = 0;
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorMATGroups, "4CA01089-6671-40E9-8E34-ADA16C4F3281");
inline constexpr ZorDispMember kDispIZorMATGroupsRows[] = {
    ZOR_DISP_GET(IZorMATGroups, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorMATGroups, 1, Count, VT_I4),
    ZOR_DISP_METHOD(IZorMATGroups, 2, ShowGroupManagerDlg, VT_EMPTY),
    ZOR_DISP_METHOD(IZorMATGroups, 3, FindByGroupName, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorMATGroups, 4, FindByAccount, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_GET(IZorMATGroups, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorMATGroups, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorMATGroups, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorMATGroups, kDispIZorMATGroupsRows);

// The user's hot keys, in vtable order. Described in no type library:
// clients call it through its table. Every method answers S_OK.
struct IZorHotKeys : IDispatch {
  // Carries out the action bound to the key (its code: the virtual key in
  // the low 16 bits, the modifiers 1 Shift, 2 Ctrl, 4 Alt, 8 extended above)
  // for the account and symbol of the window in focus; *dispatched tells
  // whether an action went to the order client.
  virtual HRESULT ProcessHotKey(LONG keyCode, IZorAccount* account, BSTR symbol, BSTR other,
                                VARIANT_BOOL* dispatched) = 0;
  // Every bound key code, disabled ones too; the caller owns the VT_I4 array.
  virtual HRESULT GetKeyCodeArray(SAFEARRAY** codes) = 0;
  // Loads (save VARIANT_FALSE) or saves the table; *done when carried out.
  virtual HRESULT Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) = 0;
};
ZOR_DEFINE_IID(IZorHotKeys, "BF6E456D-C56F-4551-93D0-C25F46D6F2A5");

// The order-event sounds, in vtable order. Every method answers S_OK.
struct IZorSounds : IUnknown {
  // Loads (save VARIANT_FALSE) or saves the user's sound file; *done when carried out.
  virtual HRESULT Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) = 0;
  // Plays sound n when sounds are enabled and 0 <= n < 8; *played tells whether it did.
  virtual HRESULT Play(enumSound n, VARIANT_BOOL* played) = 0;
  // The switch of every event sound.
  virtual HRESULT get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL enabled) = 0;
};
ZOR_DEFINE_IID(IZorSounds, "CC5CC879-F467-483E-BEF4-42B850C52C07");

// One kind of symbol's list of recent entries, most recent first, which
// attached edit controls offer as the user types. hWnd: a window handle.
struct IZorAutoComplete : IUnknown {
  // Completes the edit from the list with the shell's auto-complete options
  // (ACO_*); a second Attach of an edit changes nothing. OLE_E_INVALIDHWND
  // for a handle that is no window.
  virtual HRESULT Attach(LONG hWnd, LONG options) = 0;
  // Puts the text at the front (moving it there when listed).
  virtual HRESULT AddItem(BSTR text) = 0;
  virtual HRESULT RemoveItem(BSTR text) = 0;
  // An attached edit's options; E_FAIL (options 0) for one never attached.
  virtual HRESULT GetOptions(LONG hWnd, LONG* options) = 0;
  virtual HRESULT SetOptions(LONG hWnd, LONG options) = 0;
};
ZOR_DEFINE_IID(IZorAutoComplete, "AFE78189-0B08-4D99-8225-032C48F06BBD");
// Attaches a new auto-completion object to its per-user list
// ("Software\Ravelin\ZOR Corvintal\SettingsGlobal\<listName>", HKCU).
struct IZorAutoCompletePriv : IUnknown {
  virtual HRESULT Init(enumAutoCompleteType type, BSTR listName, LONG maxItems) = 0;
};
ZOR_DEFINE_IID(IZorAutoCompletePriv, "42D99D9E-43E6-4465-AA15-649FD56DAC33");

ZOR_DEFINE_GUID(CLSID_ZorPrefs, "D511D37B-6A4D-41BB-8F8E-BED0D2141BEC");
ZOR_DEFINE_GUID(CLSID_ZorAlert, "CD987625-121D-4FD4-9436-09180F4F5001");
ZOR_DEFINE_GUID(CLSID_ZorAlerts, "39BDB371-6F95-4557-A6F4-C9103290EAEE");
ZOR_DEFINE_GUID(CLSID_ZorHotKeys, "D0A3F762-B12E-4223-A3F5-5FF454867C1F");
ZOR_DEFINE_GUID(CLSID_ZorSounds, "0EFAD5B0-7206-4EEA-BA97-34EF44DBF6D7");
ZOR_DEFINE_GUID(CLSID_ZorAutoComplete, "34B69A63-3B1D-4B93-A446-EBCC1E8A549A");
ZOR_DEFINE_GUID(CLSID_ZorMATGroups, "4CA01089-6671-40E9-8E34-ADA16C4F3283");
ZOR_DEFINE_GUID(CLSID_ZorMATGroup, "4CA01089-6671-40E9-8E34-ADA16C4F3282");
ZOR_DEFINE_GUID(CLSID_ZorMATAccount, "B1E0B98F-8744-40FA-8EA5-06EB44C7A54A");
