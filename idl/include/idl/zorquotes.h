// The outside quote server ("ZorQuote.tlb"): the calls the suite makes and
// the records it reads. The suite only reads the records; the caller
// zero-fills one before a snapshot and frees its BSTRs afterwards. No ids
// are published for the library and its records; these are the suite's own.
#pragma once
#include "com/oleauto.h"

// Connection states 0 to 5 of the quote server, also used for the
// permission and order servers.
enum enumConnectionState : int32_t {
  csNotConnected = 0,
  csConnecting = 1,
  csConnected = 2,
  csLoginSent = 3,
  csLoggedOn = 4,
  csReserved5 = 5,  // accepted in the health cache; the suite never writes it
};

// The order client asks for the size ahead of an order with 1 for a buy and
// 2 for a sell.
enum enumMarketSide : int32_t { msBid = 1, msAsk = 2 };

// Subscription flags of AdviseSymbol.
constexpr LONG ZOR_QUOTES_LEVEL1 = 1;
constexpr LONG ZOR_QUOTES_TIMEANDSALES = 4;

struct QUOTERECORD {
  BSTR bstrSymbol;  // null: no quote
  BSTR bstrMarket;  // empty: none
  BSTR bstrExtra1;
  BSTR bstrExtra2;
  double dLast;
  double dBid;
  double dAsk;
  double dClose;
  double dHigh;
  double dLow;
  double dOpen;
  double dReserved;
  double dStrikePrice;
  LONG lBidSize;
  LONG lAskSize;
  LONG lLastTradeSize;
  LONG lTotalVolume;
  LONG lFlags;  // bit value 2: marginable
  LONG lPnlBasis;
  LONG lExpMonth;
  LONG lExpYear;
  DATE dtTradeTime;
  LONG lTick;  // 0 = up tick
};
ZOR_DEFINE_RECORD(QUOTERECORD, "8217DE0D-AD56-4073-82C1-8A97231D4F8D");
constexpr LONG QR_FLAG_MARGINABLE = 2;

struct TSRECORD {
  BSTR bstrSymbol;
  BSTR bstrMarket;  // "FX" for forex
  double dPrice;
  LONG lSize;
  LONG lCondition;
  DATE dtTime;
  LONG lType;    // 1 bid, 2 ask, other: trade
  LONG lStatus;  // 1, 2, 3 or 0
  LONG lConditionEx;  // 100 or more: a condition offset by 100
};

struct LEVEL2RECORD {
  BSTR bstrSymbol;
  BSTR bstrMarketMaker;
  double dPrice;
  LONG lSize;
  enumMarketSide side;
  DATE dtTime;
};

struct OPTIONSRECORD {
  BSTR bstrSymbol;
  BSTR bstrUnderlying;
  double dLast;
  double dBid;
  double dAsk;
  double dClose;
  double dStrikePrice;
  LONG lExpMonth;
  LONG lExpYear;
};
ZOR_DEFINE_RECORD(OPTIONSRECORD, "82A22073-AC45-4713-8231-363B39186F09");

// Implemented by the suite's subscribers; called on the quote server's threads.
struct IZorQuotesNotify : IUnknown {
  virtual HRESULT OnQuoteData(QUOTERECORD* record) = 0;
  virtual HRESULT OnLevel2Data(LEVEL2RECORD* record) = 0;
  virtual HRESULT OnTSData(TSRECORD* record) = 0;
  virtual HRESULT OnOptionsData(OPTIONSRECORD* record) = 0;
};
ZOR_DEFINE_IID(IZorQuotesNotify, "C8323838-B094-4E3C-B9BE-D08B5C06E6BE");

struct IZorQuotes : IDispatch {
  // Starts connecting and returns at once; progress comes as events.
  virtual HRESULT Connect(VARIANT_BOOL* result) = 0;
  virtual HRESULT AdviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) = 0;
  virtual HRESULT UnadviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) = 0;
  virtual HRESULT UnadviseAll(IZorQuotesNotify* sink) = 0;
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) = 0;
  virtual HRESULT GetConnectionState(enumConnectionState* state) = 0;
  virtual HRESULT GetOptionsSnapshot(BSTR symbol, OPTIONSRECORD* record) = 0;
  virtual HRESULT GetCachedAggregateLevel2Size(BSTR symbol, double price, enumMarketSide side, LONG* size) = 0;
  virtual HRESULT WaitQuoteSnapshot(BSTR symbol, LONG milliseconds, QUOTERECORD* record) = 0;
  virtual HRESULT GetRemoteAddress(BSTR* address) = 0;
};
ZOR_DEFINE_IID(IZorQuotes, "7DEAC3B3-CA70-4E48-8552-E5CCA5493B71");
// IZorQuotes as late-bound callers call it, dispatch ids in slot order. A
// snapshot fills the caller's record, passed as VT_RECORD | VT_BYREF.
inline constexpr ZorDispMember kDispIZorQuotesRows[] = {
    ZOR_DISP_METHOD(IZorQuotes, 1, Connect, VT_BOOL),
    ZOR_DISP_METHOD(IZorQuotes, 2, AdviseSymbol, VT_EMPTY, VT_UNKNOWN, VT_BSTR, VT_I4),
    ZOR_DISP_METHOD(IZorQuotes, 3, UnadviseSymbol, VT_EMPTY, VT_UNKNOWN, VT_BSTR, VT_I4),
    ZOR_DISP_METHOD(IZorQuotes, 4, UnadviseAll, VT_EMPTY, VT_UNKNOWN),
    ZOR_DISP_METHOD(IZorQuotes, 5, Disconnect, VT_EMPTY),
    ZOR_DISP_METHOD(IZorQuotes, 6, GetQuoteSnapshot, VT_EMPTY, VT_BSTR, VT_RECORD | VT_BYREF),
    ZOR_DISP_METHOD(IZorQuotes, 7, GetConnectionState, VT_I4),
    ZOR_DISP_METHOD(IZorQuotes, 8, GetOptionsSnapshot, VT_EMPTY, VT_BSTR, VT_RECORD | VT_BYREF),
    ZOR_DISP_METHOD(IZorQuotes, 9, GetCachedAggregateLevel2Size, VT_I4, VT_BSTR, VT_R8, VT_I4),
    ZOR_DISP_METHOD(IZorQuotes, 10, WaitQuoteSnapshot, VT_EMPTY, VT_BSTR, VT_I4, VT_RECORD | VT_BYREF),
    ZOR_DISP_METHOD(IZorQuotes, 11, GetRemoteAddress, VT_BSTR),
};
ZOR_DISP_INTERFACE(IZorQuotes, kDispIZorQuotesRows);

// Slots 3 to 9 in this order. The suite calls none of slots 5, 6 and 8; they
// keep the others at their places and answer E_NOTIMPL.
struct IZorQuotesPriv : IUnknown {
  virtual HRESULT SetIntradayBorrow(BSTR symbol, double value) = 0;
  virtual HRESULT put_RemoteAddress(BSTR address) = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT put_Password(BSTR password) = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT put_UserName(BSTR user) = 0;
};
ZOR_DEFINE_IID(IZorQuotesPriv, "8C3F2415-E16B-4D8D-BBAF-739C4399BFFB");

// Source dispinterface of the quote server.
ZOR_DEFINE_GUID(DIID__IZorQuotesEvents, "C13BD25A-B87F-4EFF-924C-F7109261A394");
constexpr DISPID DISPID_Quotes_OnConnect = 1;       // (long errorCode)
constexpr DISPID DISPID_Quotes_OnClose = 2;         // (long errorCode)
constexpr DISPID DISPID_Quotes_OnLogonSucceed = 3;  // ()
inline constexpr ZorDispMember kDispIZorQuotesEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_Quotes_OnConnect, OnConnect, VT_I4),
    ZOR_DISP_EVENT(DISPID_Quotes_OnClose, OnClose, VT_I4),
    ZOR_DISP_EVENT(DISPID_Quotes_OnLogonSucceed, OnLogonSucceed),
};
inline constexpr ZorDispInterface kDispIZorQuotesEvents =
    ZorDispDescribe(DIID__IZorQuotesEvents, kDispIZorQuotesEventsRows);

ZOR_DEFINE_GUID(LIBID_ZORQUOTELib, "215B27BA-E057-4A5C-A4F5-B93E3880D97E");
ZOR_DEFINE_GUID(CLSID_ZorQuotes, "A58A9CE8-7681-46FB-8064-35D6DF9CEA0C");
