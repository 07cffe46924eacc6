// The order module's type library (ZORORDERSLib): the order client and the
// collection interfaces the session module calls, and the objects its
// events carry. The order module completes these declarations in place.
#pragma once
#include "com/oleauto.h"

// Load state of an account.
enum enumAcctState : int32_t { asUnloaded = 0, asLoading = 1, asReloading = 2, asLoaded = 3, asUnavailable = 4 };

// Per-route counters of an account's day, in this order.
struct ROUTESTATS {
  LONG lShares;
  LONG lCancels;
  LONG lTrades;
};

// One trading account as the order server reports it. Every member answers
// S_OK. The route-indexed counters take the index of the route collection,
// -1 for the account's total.
struct IZorAccount : IDispatch {
  virtual HRESULT get_Bank(BSTR* bank) = 0;
  virtual HRESULT get_Branch(BSTR* branch) = 0;
  virtual HRESULT get_Customer(BSTR* customer) = 0;
  virtual HRESULT get_Account(BSTR* account) = 0;
  // Bank, branch, customer and account joined by ';'.
  virtual HRESULT get_SemiDelimited(BSTR* key) = 0;
  virtual HRESULT get_MorningCash(double* value) = 0;
  virtual HRESULT get_MorningExcess(double* value) = 0;
  virtual HRESULT get_CurrentExcess(double* value) = 0;
  virtual HRESULT get_DailyRealizedPL(double* value) = 0;
  virtual HRESULT get_TradesToday(LONG lIndex, LONG* count) = 0;
  virtual HRESULT get_CancelsToday(LONG lIndex, LONG* count) = 0;
  virtual HRESULT get_SharesToday(LONG lIndex, LONG* count) = 0;
  virtual HRESULT get_MorningEquity(double* value) = 0;
  virtual HRESULT get_CurrentEquity(double* value) = 0;
  // Retired buying-power properties: always 0.
  virtual HRESULT get_MorningBP(double* value) = 0;
  virtual HRESULT get_CurrentBP(double* value) = 0;
  virtual HRESULT get_AcctType(LONG* type) = 0;
  virtual HRESULT get_MornOvernightBP(double* value) = 0;
  virtual HRESULT get_Credit(double* value) = 0;
  virtual HRESULT get_MMRMultiplier(double* value) = 0;
  virtual HRESULT get_PermedForOptions(VARIANT_BOOL* permed) = 0;
  virtual HRESULT get_PermedForFutures(VARIANT_BOOL* permed) = 0;
  virtual HRESULT get_CurrentOvernightBP(double* value) = 0;
  virtual HRESULT get_IsOmnibusAccount(VARIANT_BOOL* omnibus) = 0;
  // Starts loading an unloaded account; does nothing in any other state.
  virtual HRESULT Load() = 0;
  virtual HRESULT get_State(enumAcctState* state) = 0;
  virtual HRESULT get_PermedForForex(VARIANT_BOOL* permed) = 0;
  virtual HRESULT get_PermedForEquities(VARIANT_BOOL* permed) = 0;
  // Empty until the server names one.
  virtual HRESULT get_BaseCurrency(BSTR* currency) = 0;
  virtual HRESULT get_MMRUsed(double* value) = 0;
  virtual HRESULT get_RoutingID(BSTR* routingId) = 0;
  virtual HRESULT get_OvernightExcess(double* value) = 0;
  virtual HRESULT get_PermedForCADEquities(VARIANT_BOOL* permed) = 0;
};
// No id is published for the account interface; this one is the suite's own.
ZOR_DEFINE_IID(IZorAccount, "7AA0E65B-EDD2-4E3B-9F26-C64955D27F36");
inline constexpr ZorDispMember kDispIZorAccountRows[] = {
    ZOR_DISP_GET(IZorAccount, 1, Bank, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 2, Branch, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 3, Customer, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 4, Account, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 5, SemiDelimited, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 6, MorningCash, VT_R8),
    ZOR_DISP_GET(IZorAccount, 7, MorningExcess, VT_R8),
    ZOR_DISP_GET(IZorAccount, 8, CurrentExcess, VT_R8),
    ZOR_DISP_GET(IZorAccount, 9, DailyRealizedPL, VT_R8),
    ZOR_DISP_GET(IZorAccount, 10, TradesToday, VT_I4, VT_I4),
    ZOR_DISP_GET(IZorAccount, 11, CancelsToday, VT_I4, VT_I4),
    ZOR_DISP_GET(IZorAccount, 12, SharesToday, VT_I4, VT_I4),
    ZOR_DISP_GET(IZorAccount, 13, MorningEquity, VT_R8),
    ZOR_DISP_GET(IZorAccount, 14, CurrentEquity, VT_R8),
    ZOR_DISP_GET(IZorAccount, 16, MorningBP, VT_R8),
    ZOR_DISP_GET(IZorAccount, 17, CurrentBP, VT_R8),
    ZOR_DISP_GET(IZorAccount, 18, AcctType, VT_I4),
    ZOR_DISP_GET(IZorAccount, 19, MornOvernightBP, VT_R8),
    ZOR_DISP_GET(IZorAccount, 20, Credit, VT_R8),
    ZOR_DISP_GET(IZorAccount, 21, MMRMultiplier, VT_R8),
    ZOR_DISP_GET(IZorAccount, 22, PermedForOptions, VT_BOOL),
    ZOR_DISP_GET(IZorAccount, 23, PermedForFutures, VT_BOOL),
    ZOR_DISP_GET(IZorAccount, 24, CurrentOvernightBP, VT_R8),
    ZOR_DISP_GET(IZorAccount, 25, IsOmnibusAccount, VT_BOOL),
    ZOR_DISP_METHOD(IZorAccount, 26, Load, VT_EMPTY),
    ZOR_DISP_GET(IZorAccount, 27, State, VT_I4),
    ZOR_DISP_GET(IZorAccount, 28, PermedForForex, VT_BOOL),
    ZOR_DISP_GET(IZorAccount, 29, PermedForEquities, VT_BOOL),
    ZOR_DISP_GET(IZorAccount, 30, BaseCurrency, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 31, MMRUsed, VT_R8),
    ZOR_DISP_GET(IZorAccount, 32, RoutingID, VT_BSTR),
    ZOR_DISP_GET(IZorAccount, 33, OvernightExcess, VT_R8),
    ZOR_DISP_GET(IZorAccount, 34, PermedForCADEquities, VT_BOOL),
};
ZOR_DISP_INTERFACE(IZorAccount, kDispIZorAccountRows);

// The suite's private face of an account: commission plan and the buying
// power for a symbol (0 for an empty symbol). Slot order is the contract.
struct IZorAccountPriv : IUnknown {
  virtual HRESULT get_CommissionPlan(double* plan) = 0;
  virtual HRESULT GetSymbolBuyingPower(BSTR symbol, double* bp) = 0;
  virtual HRESULT GetSymbolBuyingPowerQuantity(BSTR symbol, double price, LONG* qty) = 0;
};
ZOR_DEFINE_IID(IZorAccountPriv, "2B8A3F69-B2A7-42B5-BEB8-B9BD514101C8");
// One order still working at the order server. Every getter answers S_OK,
// except Account on an order without one (E_FAIL, null). Time and Date are
// the placement time in the display time zone, UTCDateTime the same instant.
struct IZorOpenOrder : IDispatch {
  // The modal change-order dialog for this order; S_OK whatever it did.
  virtual HRESULT ShowChangeOrderDlg() = 0;
  virtual HRESULT get_Token(BSTR* token) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT get_Account(IZorAccount** account) = 0;
  virtual HRESULT get_Time(BSTR* time) = 0;
  virtual HRESULT get_Date(BSTR* date) = 0;
  virtual HRESULT get_OrderNumber(BSTR* number) = 0;
  virtual HRESULT get_BuySell(LONG* side) = 0;
  virtual HRESULT get_Quantity(LONG* quantity) = 0;
  virtual HRESULT get_Price(double* price) = 0;
  virtual HRESULT get_OrderType(LONG* type) = 0;
  virtual HRESULT get_Route(BSTR* route) = 0;
  virtual HRESULT get_SharesFilled(LONG* filled) = 0;
  virtual HRESULT get_TimeInForce(LONG* tif) = 0;
  virtual HRESULT get_Capacity(LONG* capacity) = 0;
  virtual HRESULT get_PrefMMID(BSTR* mmid) = 0;
  virtual HRESULT get_DiscPrice(double* price) = 0;
  virtual HRESULT get_StopLimit(double* price) = 0;
  virtual HRESULT get_DisplayQuantity(LONG* quantity) = 0;
  virtual HRESULT get_VolumeType(LONG* type) = 0;
  // Whether the order may be changed: by its type, state and route.
  virtual HRESULT get_Replaceable(VARIANT_BOOL* replaceable) = 0;
  virtual HRESULT get_CurrentEvent(BSTR* event) = 0;
  virtual HRESULT get_TraderID(BSTR* trader) = 0;
  virtual HRESULT get_Acknowledged(VARIANT_BOOL* acknowledged) = 0;
  virtual HRESULT get_RemoteID(BSTR* remote) = 0;
  virtual HRESULT get_TrailingOffset(double* offset) = 0;
  virtual HRESULT get_UTCDateTime(DATE* time) = 0;
  virtual HRESULT get_ContractsAhead(LONG* ahead) = 0;
  virtual HRESULT get_GroupEventID(BSTR* group) = 0;
};
ZOR_DEFINE_IID(IZorOpenOrder, "B0A7492B-98C1-4A1C-BC62-F611EAFF97C6");
inline constexpr ZorDispMember kDispIZorOpenOrderRows[] = {
    ZOR_DISP_METHOD(IZorOpenOrder, 1, ShowChangeOrderDlg, VT_EMPTY),
    ZOR_DISP_GET(IZorOpenOrder, 0x0a, Token, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x0b, Symbol, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x0c, Account, VT_DISPATCH),
    ZOR_DISP_GET(IZorOpenOrder, 0x0d, Time, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x0e, Date, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x0f, OrderNumber, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x10, BuySell, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x11, Quantity, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x12, Price, VT_R8),
    ZOR_DISP_GET(IZorOpenOrder, 0x13, OrderType, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x14, Route, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x15, SharesFilled, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x16, TimeInForce, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x17, Capacity, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x18, PrefMMID, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x19, DiscPrice, VT_R8),
    ZOR_DISP_GET(IZorOpenOrder, 0x1a, StopLimit, VT_R8),
    ZOR_DISP_GET(IZorOpenOrder, 0x1b, DisplayQuantity, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x1c, VolumeType, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x1d, Replaceable, VT_BOOL),
    ZOR_DISP_GET(IZorOpenOrder, 0x1e, CurrentEvent, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x1f, TraderID, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x20, Acknowledged, VT_BOOL),
    ZOR_DISP_GET(IZorOpenOrder, 0x21, RemoteID, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrder, 0x22, TrailingOffset, VT_R8),
    ZOR_DISP_GET(IZorOpenOrder, 0x23, UTCDateTime, VT_DATE),
    ZOR_DISP_GET(IZorOpenOrder, 0x24, ContractsAhead, VT_I4),
    ZOR_DISP_GET(IZorOpenOrder, 0x25, GroupEventID, VT_BSTR),
};
ZOR_DISP_INTERFACE(IZorOpenOrder, kDispIZorOpenOrderRows);
// One event of an order as the user saw it, with the order's values at that
// moment and its one-line message; never changed once recorded. Every getter
// answers S_OK; Account is null for a record without one.
struct IZorOrderHistory : IDispatch {
  virtual HRESULT get_Token(BSTR* token) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT get_Account(IZorAccount** account) = 0;
  // The event time in Eastern time: "HH:MM" and "MM/DD/YYYY".
  virtual HRESULT get_Time(BSTR* time) = 0;
  virtual HRESULT get_Date(BSTR* date) = 0;
  virtual HRESULT get_OrderNumber(BSTR* number) = 0;
  virtual HRESULT get_BuySell(LONG* side) = 0;
  virtual HRESULT get_Quantity(LONG* quantity) = 0;
  virtual HRESULT get_Price(double* price) = 0;
  virtual HRESULT get_OrderType(LONG* type) = 0;
  virtual HRESULT get_Route(BSTR* route) = 0;
  virtual HRESULT get_SharesFilled(LONG* filled) = 0;
  virtual HRESULT get_TimeInForce(LONG* tif) = 0;
  virtual HRESULT get_Capacity(LONG* capacity) = 0;
  virtual HRESULT get_PrefMMID(BSTR* mmid) = 0;
  virtual HRESULT get_DiscPrice(double* price) = 0;
  virtual HRESULT get_StopLimit(double* price) = 0;
  virtual HRESULT get_DisplayQuantity(LONG* quantity) = 0;
  virtual HRESULT get_VolumeType(LONG* type) = 0;
  virtual HRESULT get_Event(BSTR* event) = 0;
  virtual HRESULT get_Message(BSTR* message) = 0;
  virtual HRESULT get_TraderID(BSTR* trader) = 0;
  virtual HRESULT get_RemoteID(BSTR* remote) = 0;
  virtual HRESULT get_OrigTraderID(BSTR* trader) = 0;
  // The event time in UTC.
  virtual HRESULT get_UTCDateTime(DATE* time) = 0;
  virtual HRESULT get_ContractsAhead(LONG* contracts) = 0;
  virtual HRESULT get_ExecId(LONG* execId) = 0;
};
ZOR_DEFINE_IID(IZorOrderHistory, "49C938D9-22C8-4B0A-A0EB-415C04A3A9AA");
inline constexpr ZorDispMember kDispIZorOrderHistoryRows[] = {
    ZOR_DISP_GET(IZorOrderHistory, 1, Token, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 2, Symbol, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 3, Account, VT_DISPATCH),
    ZOR_DISP_GET(IZorOrderHistory, 4, Time, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 5, Date, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 6, OrderNumber, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 7, BuySell, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 8, Quantity, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 9, Price, VT_R8),
    ZOR_DISP_GET(IZorOrderHistory, 0xa, OrderType, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0xb, Route, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0xc, SharesFilled, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0xd, TimeInForce, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0xe, Capacity, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0xf, PrefMMID, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x10, DiscPrice, VT_R8),
    ZOR_DISP_GET(IZorOrderHistory, 0x11, StopLimit, VT_R8),
    ZOR_DISP_GET(IZorOrderHistory, 0x12, DisplayQuantity, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0x13, VolumeType, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0x14, Event, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x15, Message, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x16, TraderID, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x17, RemoteID, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x18, OrigTraderID, VT_BSTR),
    ZOR_DISP_GET(IZorOrderHistory, 0x19, UTCDateTime, VT_DATE),
    ZOR_DISP_GET(IZorOrderHistory, 0x1a, ContractsAhead, VT_I4),
    ZOR_DISP_GET(IZorOrderHistory, 0x1b, ExecId, VT_I4),
};
ZOR_DISP_INTERFACE(IZorOrderHistory, kDispIZorOrderHistoryRows);

// What a position reports as its kind: the side of its whole quantity.
enum enumPositionType : int32_t { ptFlat = 0, ptLong = 1, ptShort = 2 };

// The strategy of an option position with legs, as the order server codes it.
enum enumOptionStrategyCode : int32_t {
  oscNone = 0,
  oscCoveredCall = 1,
  oscCoveredPut = 2,
  oscProtectiveCall = 3,
  oscProtectivePut = 4,
  oscLongStraddle = 5,
  oscCollar = 6,
  oscCSEP = 7,
  oscDebitCallSpread = 8,
  oscDebitPutSpread = 9,
  oscCreditCallSpread = 10,
  oscCreditPutSpread = 11,
  oscLongCallButterfly = 12,
  oscLongPutButterfly = 13,
  oscLongCallCondor = 14,
  oscLongPutCondor = 15,
  oscLongIronButterfly = 16,
  oscLongIronCondor = 17,
  oscShortIronButterfly = 18,
  oscShortIronCondor = 19,
  oscLongBoxSpread = 20,
  oscShortBoxSpread = 21,
  oscShortStraddle = 22,
};

// One account's holding in one symbol. Quantities are signed (negative:
// short). Every getter answers S_OK; Account is null for a position without
// one. The closing members place orders through the order client.
struct IZorPosition : IDispatch {
  virtual HRESULT get_Account(IZorAccount** account) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT get_OvernightPrice(double* price) = 0;
  virtual HRESULT get_IntradayPrice(double* price) = 0;
  virtual HRESULT get_MMRUsed(double* used) = 0;
  virtual HRESULT get_MMRPct(double* pct) = 0;
  virtual HRESULT get_OvernightPosition(LONG* quantity) = 0;
  virtual HRESULT get_IntradayPosition(LONG* quantity) = 0;
  virtual HRESULT get_PendingBuyShares(LONG* quantity) = 0;
  virtual HRESULT get_PendingSellShares(LONG* quantity) = 0;
  virtual HRESULT get_RealizedPNL(double* pnl) = 0;
  // What closing orders may still take: positive sells, negative buys.
  virtual HRESULT get_CloseableShares(LONG* quantity) = 0;
  virtual HRESULT Close(VARIANT_BOOL* result) = 0;
  virtual HRESULT ClosePartial(LONG quantity, VARIANT_BOOL* result) = 0;
  virtual HRESULT GetClosingConfirmMsg(BSTR* text, VARIANT_BOOL* result) = 0;
  virtual HRESULT ShowClosePartDlg() = 0;
  // OvernightPosition + IntradayPosition.
  virtual HRESULT get_AggregatePosition(LONG* quantity) = 0;
  virtual HRESULT get_Commission(double* commission) = 0;
};
ZOR_DEFINE_IID(IZorPosition, "B12209AA-62AB-4D7B-95AF-80622717E4F3");
inline constexpr ZorDispMember kDispIZorPositionRows[] = {
    ZOR_DISP_GET(IZorPosition, 1, Account, VT_DISPATCH),
    ZOR_DISP_GET(IZorPosition, 2, Symbol, VT_BSTR),
    ZOR_DISP_GET(IZorPosition, 3, OvernightPrice, VT_R8),
    ZOR_DISP_GET(IZorPosition, 4, IntradayPrice, VT_R8),
    ZOR_DISP_GET(IZorPosition, 5, MMRUsed, VT_R8),
    ZOR_DISP_GET(IZorPosition, 6, MMRPct, VT_R8),
    ZOR_DISP_GET(IZorPosition, 7, OvernightPosition, VT_I4),
    ZOR_DISP_GET(IZorPosition, 8, IntradayPosition, VT_I4),
    ZOR_DISP_GET(IZorPosition, 9, PendingBuyShares, VT_I4),
    ZOR_DISP_GET(IZorPosition, 0xa, PendingSellShares, VT_I4),
    ZOR_DISP_GET(IZorPosition, 0xb, RealizedPNL, VT_R8),
    ZOR_DISP_GET(IZorPosition, 0xc, CloseableShares, VT_I4),
    ZOR_DISP_METHOD(IZorPosition, 0xd, Close, VT_BOOL),
    ZOR_DISP_METHOD(IZorPosition, 0xe, ClosePartial, VT_BOOL, VT_I4),
    ZOR_DISP_METHOD(IZorPosition, 0xf, GetClosingConfirmMsg, VT_BOOL, VT_BSTR | VT_BYREF),
    ZOR_DISP_METHOD(IZorPosition, 0x10, ShowClosePartDlg, VT_EMPTY),
    ZOR_DISP_GET(IZorPosition, 0x11, AggregatePosition, VT_I4),
    ZOR_DISP_GET(IZorPosition, 0x12, Commission, VT_R8),
};
ZOR_DISP_INTERFACE(IZorPosition, kDispIZorPositionRows);

// The suite's own reads of a position, in slot order after IUnknown.
struct IZorPositionPriv : IUnknown {
  virtual HRESULT get_AllocPosition(LONG* quantity) = 0;
  virtual HRESULT get_Type(enumPositionType* type) = 0;
  virtual HRESULT get_AveragePrice2(double* price) = 0;
  virtual HRESULT get_NumLegs(LONG* legs) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT get_OptionStrategyCode(enumOptionStrategyCode* code) = 0;
  virtual HRESULT get_Underlier(BSTR* underlier) = 0;
};
ZOR_DEFINE_IID(IZorPositionPriv, "0A87D8C8-7723-48E1-B94D-3DF16932D01D");

// Dispatch ids of these three are those of their tables below.
// One route the order server granted: what it accepts. Every member answers
// S_OK; the Allow properties are VARIANT_TRUE when the route allows it.
struct IZorRoute : IDispatch {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_AllowMarket(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowStop(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowStopLimit(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowTrailingStop(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowPref(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowDayPlus(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowIOC(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowGTC(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowReplace(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowReserve(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowDay(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowDiscretionary(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowDiscReserve(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowCoveredCalls(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowTTO(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowConditional(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowTimeTriggered(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowOptionsFutures(VARIANT_BOOL* allow) = 0;
  virtual HRESULT IsExchangeSupported(BSTR exchange, VARIANT_BOOL* supported) = 0;
  // Codes of the order parameters' order type, volume type and time in force.
  virtual HRESULT IsAllowableOrderType(LONG orderType, VARIANT_BOOL* allowed) = 0;
  virtual HRESULT IsAllowableVolType(LONG volType, VARIANT_BOOL* allowed) = 0;
  virtual HRESULT IsAllowableTif(LONG tif, VARIANT_BOOL* allowed) = 0;
  virtual HRESULT get_AllowMOC(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowMOO(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowLOC(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowLOO(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowPegged(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowVWAP(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowGTX(VARIANT_BOOL* allow) = 0;
  virtual HRESULT get_AllowForexPNP(VARIANT_BOOL* allow) = 0;
};
ZOR_DEFINE_IID(IZorRoute, "F3EB0BF8-D235-42B5-BBFD-85E6444A615C");
inline constexpr ZorDispMember kDispIZorRouteRows[] = {
    ZOR_DISP_GET(IZorRoute, 1, Name, VT_BSTR),
    ZOR_DISP_GET(IZorRoute, 2, AllowMarket, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 3, AllowStop, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 4, AllowStopLimit, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 5, AllowTrailingStop, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 6, AllowPref, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 7, AllowDayPlus, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 8, AllowIOC, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 9, AllowGTC, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 10, AllowReplace, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 11, AllowReserve, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 12, AllowDay, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 13, AllowDiscretionary, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 14, AllowDiscReserve, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 16, AllowCoveredCalls, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 17, AllowTTO, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 18, AllowConditional, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 19, AllowTimeTriggered, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 22, AllowOptionsFutures, VT_BOOL),
    ZOR_DISP_METHOD(IZorRoute, 23, IsExchangeSupported, VT_BOOL, VT_BSTR),
    ZOR_DISP_METHOD(IZorRoute, 24, IsAllowableOrderType, VT_BOOL, VT_I4),
    ZOR_DISP_METHOD(IZorRoute, 25, IsAllowableVolType, VT_BOOL, VT_I4),
    ZOR_DISP_METHOD(IZorRoute, 26, IsAllowableTif, VT_BOOL, VT_I4),
    ZOR_DISP_GET(IZorRoute, 27, AllowMOC, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 28, AllowMOO, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 29, AllowLOC, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 30, AllowLOO, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 31, AllowPegged, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 34, AllowVWAP, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 35, AllowGTX, VT_BOOL),
    ZOR_DISP_GET(IZorRoute, 36, AllowForexPNP, VT_BOOL),
};
ZOR_DISP_INTERFACE(IZorRoute, kDispIZorRouteRows);

// The user's routes, sorted: the branded house route, "ZORR", then by name.
struct IZorRoutes : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG outside 0..Count-1.
  virtual HRESULT get_Item(LONG index, IZorRoute** route) = 0;
  // The route of that exact name, null (and S_OK) when there is none.
  virtual HRESULT Find(BSTR name, IZorRoute** route) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH routes.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the collection's lock (same thread, in pairs).
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorRoutes, "A6049C98-6E53-4911-8B99-5B10C34563B9");
inline constexpr ZorDispMember kDispIZorRoutesRows[] = {
    ZOR_DISP_GET(IZorRoutes, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorRoutes, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_METHOD(IZorRoutes, 3, Find, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_GET(IZorRoutes, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorRoutes, 208, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorRoutes, 209, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorRoutes, kDispIZorRoutesRows);

// The collections the order client hands out; their members come with the
// collections themselves.
// The user's accounts in order of arrival. Look-ups answer null for an
// unknown key; Item is E_INVALIDARG outside 0..Count-1.
struct IZorAccounts : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Item(LONG index, IZorAccount** account) = 0;
  // The default account: set, else the first recently used, else the first.
  virtual HRESULT get_DefaultAccount(IZorAccount** account) = 0;
  // Fires OnDefaultAccountChanged with it (null allowed).
  virtual HRESULT put_DefaultAccount(IZorAccount* account) = 0;
  virtual HRESULT Find(BSTR bank, BSTR branch, BSTR customer, BSTR account, IZorAccount** found) = 0;
  // S_OK and the account, or S_FALSE and null.
  virtual HRESULT FindBySemiDelimited(BSTR key, IZorAccount** found) = 0;
  virtual HRESULT ShowSelectAcctDlg(IZorAccount* initial, VARIANT_BOOL bInsertAllItem, IZorAccount** selected,
                                    VARIANT_BOOL* ok) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH accounts.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the collection's lock (same thread, in pairs).
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
  // Loads every account; E_FAIL for an administrator's login.
  virtual HRESULT LoadAll() = 0;
};
ZOR_DEFINE_IID(IZorAccounts, "09E78339-1410-4CBA-BEE2-345A4927534B");
inline constexpr ZorDispMember kDispIZorAccountsRows[] = {
    ZOR_DISP_GET(IZorAccounts, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorAccounts, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorAccounts, 3, DefaultAccount, VT_DISPATCH),
    ZOR_DISP_PUT(IZorAccounts, 3, DefaultAccount, VT_DISPATCH),
    ZOR_DISP_METHOD(IZorAccounts, 4, Find, VT_DISPATCH, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR),
    ZOR_DISP_METHOD(IZorAccounts, 5, FindBySemiDelimited, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorAccounts, 6, ShowSelectAcctDlg, VT_BOOL, VT_DISPATCH, VT_BOOL, VT_DISPATCH | VT_BYREF),
    ZOR_DISP_GET(IZorAccounts, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorAccounts, 208, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorAccounts, 209, UnlockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorAccounts, 7, LoadAll, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorAccounts, kDispIZorAccountsRows);

// The recently used accounts (at most 10, most recent first) and their saved
// form, each key followed by ",". The slot order is the contract; the
// members carry an MRU prefix so that one object can implement both this
// and IZorAccounts.
struct IZorAccountsMRU : IUnknown {
  virtual HRESULT get__MRUNewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT MRULockItems() = 0;
  virtual HRESULT MRUUnlockItems() = 0;
  virtual HRESULT get_MRUCount(LONG* count) = 0;
  virtual HRESULT get_MRUItem(LONG index, IZorAccount** account) = 0;
  // Rebuilds the list from the saved list and the accounts.
  virtual HRESULT VerifySavedList() = 0;
  virtual HRESULT get_SavedList(BSTR* list) = 0;
  virtual HRESULT put_SavedList(BSTR list) = 0;
  virtual HRESULT MRUInsertHead(IZorAccount* account) = 0;
  virtual HRESULT MRUInsertAt(IZorAccount* account, LONG pos) = 0;
};
ZOR_DEFINE_IID(IZorAccountsMRU, "27E19B49-D2B8-4C36-9069-29FA9C45E73D");

// Look-up by a customer or account number (null when none or ambiguous).
struct IZorAccountsPriv : IUnknown {
  virtual HRESULT FindByCustOrAccount(BSTR number, IZorAccount** account) = 0;
};
ZOR_DEFINE_IID(IZorAccountsPriv, "1E81BE6F-649E-45E9-92D1-3DD14A2B5B92");
// Every open order of the user's accounts, in the order they were added.
// Look-ups answer null (and S_OK) for an unknown or empty text; Item is
// E_INVALIDARG outside 0..Count-1.
struct IZorOpenOrders : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Item(LONG index, IZorOpenOrder** order) = 0;
  virtual HRESULT FindByToken(BSTR token, IZorOpenOrder** order) = 0;
  virtual HRESULT FindByOrderNumber(BSTR number, IZorOpenOrder** order) = 0;
  // Cancels the account's orders in exactly that symbol, unconfirmed.
  virtual HRESULT CancelAllByAcctSymbol(IZorAccount* account, BSTR symbol) = 0;
  // Confirms and cancels every order of the account.
  virtual HRESULT CancelAll(IZorAccount* account) = 0;
  // The newest unfilled order of the account in the symbol; "XYZ (B)" and
  // "XYZ (S)" take buys only and other sides only.
  virtual HRESULT FindMostRecentByAcctSymbol(IZorAccount* account, BSTR symbol, IZorOpenOrder** order) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH orders.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the collection's lock (same thread, in pairs).
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorOpenOrders, "2397E987-F7AC-4EF1-8959-93299079FEE9");
inline constexpr ZorDispMember kDispIZorOpenOrdersRows[] = {
    ZOR_DISP_GET(IZorOpenOrders, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorOpenOrders, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_METHOD(IZorOpenOrders, 3, FindByToken, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorOpenOrders, 4, FindByOrderNumber, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorOpenOrders, 5, CancelAllByAcctSymbol, VT_EMPTY, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorOpenOrders, 6, CancelAll, VT_EMPTY, VT_DISPATCH),
    ZOR_DISP_METHOD(IZorOpenOrders, 7, FindMostRecentByAcctSymbol, VT_DISPATCH, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_GET(IZorOpenOrders, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorOpenOrders, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorOpenOrders, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorOpenOrders, kDispIZorOpenOrdersRows);

// The confirmed cancel of several accounts' or orders' orders (VT_DISPATCH
// elements; others are skipped); an empty symbol takes every symbol.
struct IZorOpenOrdersPriv : IUnknown {
  virtual HRESULT CancelAll(SAFEARRAY* items, BSTR symbol) = 0;
};
ZOR_DEFINE_IID(IZorOpenOrdersPriv, "B107C606-D8B7-46E0-B86F-CF48C202C5CC");
// The day's order events in order of arrival; records are never removed
// while the order client lives. Item is E_INVALIDARG outside 0..Count-1.
struct IZorOrderHistories : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Item(LONG index, IZorOrderHistory** history) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH records.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the collection's lock (same thread, in pairs).
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorOrderHistories, "3AB83090-6DFF-44D8-B85F-F1634E6AAAFB");
inline constexpr ZorDispMember kDispIZorOrderHistoriesRows[] = {
    ZOR_DISP_GET(IZorOrderHistories, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorOrderHistories, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorOrderHistories, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorOrderHistories, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorOrderHistories, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorOrderHistories, kDispIZorOrderHistoriesRows);

// The positions of every account of the user, in the order they were
// created; a position that goes flat stays listed.
struct IZorPositions : IDispatch {
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG outside 0..Count-1.
  virtual HRESULT get_Item(LONG index, IZorPosition** position) = 0;
  // Positions whose overnight or intraday quantity is not 0.
  virtual HRESULT get_OpenCount(LONG* count) = 0;
  // The account's position in exactly that symbol, null (and S_OK) when none.
  virtual HRESULT Find(IZorAccount* account, BSTR symbol, IZorPosition** position) = 0;
  // Confirms and closes every closeable position of the account.
  virtual HRESULT CloseAll(IZorAccount* account) = 0;
  // A snapshot IEnumVARIANT of VT_DISPATCH positions.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  // Hold and release the collection's lock (same thread, in pairs).
  virtual HRESULT LockItems() = 0;
  virtual HRESULT UnlockItems() = 0;
};
ZOR_DEFINE_IID(IZorPositions, "AD195892-60DE-4206-BFDF-C8020512EC19");
inline constexpr ZorDispMember kDispIZorPositionsRows[] = {
    ZOR_DISP_GET(IZorPositions, 1, Count, VT_I4),
    ZOR_DISP_GET(IZorPositions, DISPID_VALUE, Item, VT_DISPATCH, VT_I4),
    ZOR_DISP_GET(IZorPositions, 3, OpenCount, VT_I4),
    ZOR_DISP_METHOD(IZorPositions, 4, Find, VT_DISPATCH, VT_DISPATCH, VT_BSTR),
    ZOR_DISP_METHOD(IZorPositions, 5, CloseAll, VT_EMPTY, VT_DISPATCH),
    ZOR_DISP_GET(IZorPositions, DISPID_NEWENUM, _NewEnum, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorPositions, 0xd0, LockItems, VT_EMPTY),
    ZOR_DISP_METHOD(IZorPositions, 0xd1, UnlockItems, VT_EMPTY),
};
ZOR_DISP_INTERFACE(IZorPositions, kDispIZorPositionsRows);

// Closes the positions of the accounts and positions in the array (VT_DISPATCH
// elements) with one confirmation.
struct IZorPositionsPriv : IUnknown {
  virtual HRESULT Close(SAFEARRAY* items) = 0;
};
ZOR_DEFINE_IID(IZorPositionsPriv, "B107C606-D8B7-46E0-B86F-CF48C202C5CA");

// The order client's dual interface, in slot order. The result text of
// Submit, Cancel and Replace is an [in, out] string, by reference.
struct IZorOrderClient : IDispatch {
  virtual HRESULT Connect() = 0;
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT Submit(LONG lBuySell, LONG lVolume, BSTR bstrSymbol, double dPrice, double dStopPrice, LONG lTif,
                         LONG lCapacity, LONG lOrdType, LONG lVolType, LONG lDisplayQty, IZorAccount* pAcct,
                         BSTR bstrMarket, BSTR bstrPrefMMID, double dPriceOther, double dPriceOther2,
                         DATE timeActivate, DATE timeExpire, LONG lExpMonth, LONG lExpYear, double dStrikePrice,
                         LONG lCondType, LONG lPriceVsSpeed, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) = 0;
  virtual HRESULT Cancel(BSTR bstrOrdNum, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) = 0;
  virtual HRESULT Replace(BSTR bstrOrdNum, LONG lQuantity, LONG lDisplayQty, LONG lOrdType, LONG lTif, double dPrice,
                          double dStopLimit, double dPriceOther, double dPriceOther2, BSTR* pbstrRetMsg,
                          VARIANT_BOOL* pRet) = 0;
  virtual HRESULT IsConnected(VARIANT_BOOL* connected) = 0;
  virtual HRESULT get_Accounts(IZorAccounts** accounts) = 0;
  virtual HRESULT get_Routes(IZorRoutes** routes) = 0;
  virtual HRESULT get_OpenOrders(IZorOpenOrders** orders) = 0;
  virtual HRESULT get_OrderHistories(IZorOrderHistories** histories) = 0;
  virtual HRESULT get_Positions(IZorPositions** positions) = 0;
  virtual HRESULT GotInitialLogonSucceed(VARIANT_BOOL* succeeded) = 0;
  virtual HRESULT get_SilentMode(VARIANT_BOOL* silent) = 0;
  virtual HRESULT put_SilentMode(VARIANT_BOOL silent) = 0;
  virtual HRESULT get_OnDemandMode(VARIANT_BOOL* onDemand) = 0;
  // E_FAIL (with error information) once Connect has been called.
  virtual HRESULT put_OnDemandMode(VARIANT_BOOL onDemand) = 0;
  virtual HRESULT get_RemoteAddress(BSTR* address) = 0;
};
ZOR_DEFINE_IID(IZorOrderClient, "7B62962A-5706-438E-8D61-CF0E257E1C3E");
inline constexpr ZorDispMember kDispIZorOrderClientRows[] = {
    ZOR_DISP_METHOD(IZorOrderClient, 1, Connect, VT_EMPTY),
    ZOR_DISP_METHOD(IZorOrderClient, 2, Disconnect, VT_EMPTY),
    ZOR_DISP_METHOD(IZorOrderClient, 3, Submit, VT_BOOL, VT_I4, VT_I4, VT_BSTR, VT_R8, VT_R8, VT_I4, VT_I4, VT_I4, VT_I4,
                    VT_I4, VT_DISPATCH, VT_BSTR, VT_BSTR, VT_R8, VT_R8, VT_DATE, VT_DATE, VT_I4, VT_I4, VT_R8, VT_I4,
                    VT_I4, VT_BSTR | VT_BYREF),
    ZOR_DISP_METHOD(IZorOrderClient, 4, Cancel, VT_BOOL, VT_BSTR, VT_BSTR | VT_BYREF),
    ZOR_DISP_METHOD(IZorOrderClient, 5, Replace, VT_BOOL, VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_R8, VT_R8, VT_R8, VT_R8,
                    VT_BSTR | VT_BYREF),
    ZOR_DISP_METHOD(IZorOrderClient, 6, IsConnected, VT_BOOL),
    ZOR_DISP_GET(IZorOrderClient, 0xc, Accounts, VT_DISPATCH),
    ZOR_DISP_GET(IZorOrderClient, 0xd, Routes, VT_DISPATCH),
    ZOR_DISP_GET(IZorOrderClient, 0xe, OpenOrders, VT_DISPATCH),
    ZOR_DISP_GET(IZorOrderClient, 0xf, OrderHistories, VT_DISPATCH),
    ZOR_DISP_GET(IZorOrderClient, 0x10, Positions, VT_DISPATCH),
    ZOR_DISP_METHOD(IZorOrderClient, 0x11, GotInitialLogonSucceed, VT_BOOL),
    ZOR_DISP_GET(IZorOrderClient, 0x12, SilentMode, VT_BOOL),
    ZOR_DISP_PUT(IZorOrderClient, 0x12, SilentMode, VT_BOOL),
    ZOR_DISP_GET(IZorOrderClient, 0x13, OnDemandMode, VT_BOOL),
    ZOR_DISP_PUT(IZorOrderClient, 0x13, OnDemandMode, VT_BOOL),
    ZOR_DISP_GET(IZorOrderClient, 0x14, RemoteAddress, VT_BSTR),
};
ZOR_DISP_INTERFACE(IZorOrderClient, kDispIZorOrderClientRows);

// Private configuration interface, for the session manager; the slot order
// is the contract with it.
struct IZorOrderClientPriv : IUnknown {
  virtual HRESULT SetPrefs(IUnknown* prefs) = 0;
  virtual HRESULT SetQuotes(IUnknown* quotes) = 0;
  virtual HRESULT SetSounds(IUnknown* sounds) = 0;
  virtual HRESULT Init(BSTR target, LONG loginType, ULONG clientOptions, ULONG tradePerms) = 0;
  virtual HRESULT FillOrder(IZorOpenOrder* order) = 0;
  virtual HRESULT GiveOut(IZorOpenOrder* order) = 0;
  virtual HRESULT CreateOut(IZorOpenOrder* order) = 0;
  virtual HRESULT GivePosition(IZorAccount* account) = 0;
  virtual HRESULT GiveBalanceCredit(IZorAccount* account) = 0;
  virtual HRESULT WriteToLog(BSTR text) = 0;
  virtual HRESULT ShowAcctShortDlg(IZorAccount** account, VARIANT_BOOL* result) = 0;
  virtual HRESULT put_HostId(LONG hostId) = 0;
  virtual HRESULT Submit2(SAFEARRAY** orders, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) = 0;
  virtual HRESULT put_CheckPendingMsg(VARIANT_BOOL check) = 0;
  virtual HRESULT GiveOrderPosition(IZorAccount* account, LONG side, LONG quantity, BSTR symbol, double price,
                                    BSTR route, BSTR refOrdId, BSTR contra) = 0;
  virtual HRESULT DoAllocation(IZorAccount* from, LONG fromSide, IZorAccount* to, LONG toSide, BSTR symbol,
                               double price, LONG quantity) = 0;
  virtual HRESULT TradeBreak(IZorOrderHistory* history) = 0;
  virtual HRESULT get_UserName(BSTR* user) = 0;
  virtual HRESULT put_UserName(BSTR user) = 0;
  // Stored as given at 64 characters or more, else as its SHA-256 digest.
  virtual HRESULT put_Password(BSTR password) = 0;
  virtual HRESULT get_RemotePort(LONG* port) = 0;
  virtual HRESULT put_RemotePort(LONG port) = 0;
  // "host:port" sets the port too; the address is trimmed.
  virtual HRESULT put_RemoteAddress(BSTR address) = 0;
  virtual HRESULT Suspend(BSTR orderNumber) = 0;
  virtual HRESULT Spin(BSTR orderNumber) = 0;
};
ZOR_DEFINE_IID(IZorOrderClientPriv, "4E40F38F-2FF9-439D-9DA0-D648AD917130");

// Source dispinterface of the order client. Every event takes at most one
// argument: a long, or the object it concerns as VT_DISPATCH.
ZOR_DEFINE_GUID(DIID__IZorOrderClientEvents, "08A3886E-798F-4F9D-9130-871326590FE7");
constexpr DISPID DISPID_OrderClient_OnConnect = 1;                // (long errorCode)
constexpr DISPID DISPID_OrderClient_OnClose = 2;                  // (long errorCode)
constexpr DISPID DISPID_OrderClient_OnLogonSucceed = 3;           // ()
constexpr DISPID DISPID_OrderClient_OnSubmit = 4;                 // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnAcknowledge = 5;            // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnExecute = 6;                // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnRemove = 10;                // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnHistoryAdded = 11;          // (IZorOrderHistory*)
constexpr DISPID DISPID_OrderClient_OnPositionAdded = 12;         // (IZorPosition*)
constexpr DISPID DISPID_OrderClient_OnPositionUpdated = 13;       // (IZorPosition*)
constexpr DISPID DISPID_OrderClient_OnBalanceUpdate = 14;         // (IZorAccount*)
constexpr DISPID DISPID_OrderClient_OnDefaultAccountChanged = 16; // (IZorAccount*)
constexpr DISPID DISPID_OrderClient_OnAccountLoading = 17;        // (IZorAccount*)
constexpr DISPID DISPID_OrderClient_OnAccountLoaded = 18;         // (IZorAccount*)
constexpr DISPID DISPID_OrderClient_OnCancelPlaced = 19;          // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnReplacePlaced = 20;         // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnReplaceRejected = 21;       // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnCancelRejected = 22;        // (IZorOpenOrder*)
constexpr DISPID DISPID_OrderClient_OnAccountUnavailable = 23;    // (IZorAccount*)
inline constexpr ZorDispMember kDispIZorOrderClientEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_OrderClient_OnConnect, OnConnect, VT_I4),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnClose, OnClose, VT_I4),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnLogonSucceed, OnLogonSucceed),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnSubmit, OnSubmit, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnAcknowledge, OnAcknowledge, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnExecute, OnExecute, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnRemove, OnRemove, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnHistoryAdded, OnHistoryAdded, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnPositionAdded, OnPositionAdded, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnPositionUpdated, OnPositionUpdated, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnBalanceUpdate, OnBalanceUpdate, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnDefaultAccountChanged, OnDefaultAccountChanged, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnAccountLoading, OnAccountLoading, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnAccountLoaded, OnAccountLoaded, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnCancelPlaced, OnCancelPlaced, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnReplacePlaced, OnReplacePlaced, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnReplaceRejected, OnReplaceRejected, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnCancelRejected, OnCancelRejected, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_OrderClient_OnAccountUnavailable, OnAccountUnavailable, VT_DISPATCH),
};
inline constexpr ZorDispInterface kDispIZorOrderClientEvents =
    ZorDispDescribe(DIID__IZorOrderClientEvents, kDispIZorOrderClientEventsRows);

ZOR_DEFINE_GUID(LIBID_ZORORDERSLib, "F7EA9866-B7E4-4372-8662-B8998A4C2DEC");

// One new order as a host fills it for Submit2: a record of the type
// library, passed in one-dimensional VT_RECORD arrays. The array owns the
// strings and holds one reference on the account.
struct OrderParams {
  LONG lBuySell;
  LONG lVolume;
  BSTR bstrSymbol;
  double dPrice;
  double dStopPrice;
  LONG lTif;
  LONG lCapacity;
  LONG lOrdType;
  LONG lVolType;
  LONG lDisplayQty;
  IZorAccount* pAcct;
  BSTR bstrMarket;
  BSTR bstrPrefMMID;
  double dPriceOther;
  double dPriceOther2;
  DATE timeActivate;
  DATE timeExpire;
  LONG lExpMonth;
  LONG lExpYear;
  double dStrikePrice;
  LONG lCondType;
  LONG lPriceVsSpeed;
};
ZOR_DEFINE_RECORD(OrderParams, "3D584755-77C5-43B6-B781-57B4BAEE616C");
ZOR_DEFINE_GUID(CLSID_ZorOrderClient, "5EA1AF13-222C-46DF-B8BA-3786B1E8C28E");
ZOR_DEFINE_GUID(CLSID_ZorOpenOrder, "93454591-EE41-4FF3-9190-33361AF304C4");
ZOR_DEFINE_GUID(CLSID_ZorOpenOrders, "40B906F2-4BFB-47C7-94F6-C9D30A802A43");
ZOR_DEFINE_GUID(CLSID_ZorPosition, "39F70D39-AB76-4031-BF93-B7B5BAB787CF");
ZOR_DEFINE_GUID(CLSID_ZorPositions, "BBB04963-ABB3-4269-BC30-6B45D5171B6F");
ZOR_DEFINE_GUID(CLSID_ZorOrderHistory, "8FF7D576-82BA-4108-BBD0-BF9F326BC0C0");
ZOR_DEFINE_GUID(CLSID_ZorOrderHistories, "7DC2CC4B-4EF4-4673-A3DB-94BCD84693D6");
