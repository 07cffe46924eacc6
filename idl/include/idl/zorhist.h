// The history module's type library (ZORHISTLib): what the session manager
// and the history sinks use of it.
#pragma once
#include "com/oleauto.h"
#include "idl/zorquotes.h"

enum enumHistEventType : int32_t { hetInitial = 0, hetNew = 1, hetUpdate = 2 };

enum enumHistErrorType : int32_t {
  errNoError = 0,
  errClientSideConnect = 1,
  errClientSideTimeout = 2,
  errClientSideSend = 3,
  errClientSideRecv = 4,
  errClientSideMemoryAlloc = 5,
  errClientSideDecompress = 6,
  errClientSideParsing = 7,
  errServerSideMaintInProgress = 11,
  errServerSideInvalidRequest = 12,
  errServerSideDataLoad = 13,
  errServerSideMemoryAlloc = 14,
  errServerSideNoRequestData = 15,
  errServerSideCompress = 16,
  errServerSideFormatting = 17,
  errServerSideInvalidUserOrPwd = 18,
  errServerSideLockedOut = 19,
  errServerSideInternalDatabaseError = 20,
  errServerSideNotEntitled = 21,
};

// Kinds of ticks a tick request asks for.
enum enumTickRequestFilter : int32_t {
  trfAllTicks = 0,
  trfTradesTicks = 1,
  trfBidAskTicks = 2,
  trfBidTicks = 3,
  trfAskTicks = 4,
};
using enumTickTypeFilter = enumTickRequestFilter;

// Direct callback of a history data object, on the requesting thread (as
// are _IZorHistEvents). hetInitial: the reply's records are in (Count 0 for
// an empty answer). Live records come one event each: hetNew counts one
// more record, the newest; hetUpdate says the newest counted record
// changed. A record a live tick stored is counted only from its hetNew on,
// so reading the newest record at each event reads every record.
struct IZorHistNotify : IUnknown {
  virtual HRESULT OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) = 0;
  virtual HRESULT OnError(LONG requestId, IDispatch* hist, enumHistErrorType err) = 0;
};
ZOR_DEFINE_IID(IZorHistNotify, "5C5674C1-29F0-42DE-9147-58B63A916C28");

// One history record set with its cursor. "First" is the newest record;
// Next walks towards older ones. Count and the cursor cover the records
// announced so far (see IZorHistNotify).
struct IZorHistBase : IDispatch {
  virtual HRESULT Next() = 0;
  virtual HRESULT Previous() = 0;
  virtual HRESULT First() = 0;
  virtual HRESULT Last() = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT put_Index(LONG index) = 0;
  virtual HRESULT get_Index(LONG* index) = 0;
  virtual HRESULT get_Bof(VARIANT_BOOL* bof) = 0;
  virtual HRESULT get_Eof(VARIANT_BOOL* eof) = 0;
  virtual HRESULT get_RequestId(LONG* id) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT get_LastErrorCode(LONG* code) = 0;
  // Events of this object go to notify instead of _IZorHistEvents; null: back to the events.
  virtual HRESULT SetNotifyInterface(IZorHistNotify* notify) = 0;
  virtual HRESULT StopUpdates() = 0;
  virtual HRESULT Clear() = 0;
  // Hold the object's lock across several reads: no live tick is added meanwhile.
  virtual HRESULT LockObject() = 0;
  virtual HRESULT UnlockObject() = 0;
};
ZOR_DEFINE_IID(IZorHistBase, "5C5674C1-29F0-42DE-9147-58B63A916C01");
#define ZOR_HIST_BASE_ROWS(I)                                                 \
  ZOR_DISP_METHOD(I, 1, Next, VT_EMPTY), ZOR_DISP_METHOD(I, 2, Previous, VT_EMPTY), \
      ZOR_DISP_METHOD(I, 3, First, VT_EMPTY), ZOR_DISP_METHOD(I, 4, Last, VT_EMPTY),  \
      ZOR_DISP_GET(I, 5, Count, VT_I4), ZOR_DISP_PUT(I, 6, Index, VT_I4),               \
      ZOR_DISP_GET(I, 6, Index, VT_I4), ZOR_DISP_GET(I, 7, Bof, VT_BOOL),               \
      ZOR_DISP_GET(I, 8, Eof, VT_BOOL), ZOR_DISP_GET(I, 9, RequestId, VT_I4),           \
      ZOR_DISP_GET(I, 10, Symbol, VT_BSTR), ZOR_DISP_GET(I, 11, LastErrorCode, VT_I4),  \
      ZOR_DISP_METHOD(I, 12, SetNotifyInterface, VT_EMPTY, VT_UNKNOWN),                 \
      ZOR_DISP_METHOD(I, 13, StopUpdates, VT_EMPTY), ZOR_DISP_METHOD(I, 14, Clear, VT_EMPTY), \
      ZOR_DISP_METHOD(I, 0xd0, LockObject, VT_EMPTY), ZOR_DISP_METHOD(I, 0xd1, UnlockObject, VT_EMPTY)
inline constexpr ZorDispMember kDispIZorHistBaseRows[] = {ZOR_HIST_BASE_ROWS(IZorHistBase)};
ZOR_DISP_INTERFACE(IZorHistBase, kDispIZorHistBaseRows);

// Each object's request (dispid 0x14) of its kind: the period (bars) or the
// tick filter (enumTickRequestFilter), start and stop, at most maxRecords
// records, live updates when update is set.
#define ZOR_HIST_SEND_REQUEST(periodOrFilter)                                                             \
  virtual HRESULT SendRequest(BSTR symbol, LONG requestId, LONG periodOrFilter, DATE start, DATE stop, \
                              LONG maxRecords, VARIANT_BOOL update) = 0;
#define ZOR_HIST_SEND_REQUEST_ROW(I) \
  ZOR_DISP_METHOD(I, 0x14, SendRequest, VT_EMPTY, VT_BSTR, VT_I4, VT_I4, VT_DATE, VT_DATE, VT_I4, VT_BOOL)

// Record getters read the record under the cursor; off the records they
// answer 0 (an empty text). A request replaces the object's records.
struct IZorHistTick : IZorHistBase {
  ZOR_HIST_SEND_REQUEST(tickFilter)
  virtual HRESULT get_LocalDateTime(DATE* time) = 0;
  virtual HRESULT get_Exchange(BSTR* exchange) = 0;
  virtual HRESULT get_TickType(LONG* type) = 0;
  virtual HRESULT get_TickStatus(LONG* status) = 0;
  virtual HRESULT get_TickCondition(LONG* condition) = 0;
  virtual HRESULT get_Price(double* price) = 0;
  virtual HRESULT get_Volume(LONG* volume) = 0;
  virtual HRESULT get_UTCDateTime(DATE* time) = 0;
  virtual HRESULT get_EpochTime(LONG* seconds) = 0;
};
ZOR_DEFINE_IID(IZorHistTick, "5C5674C1-29F0-42DE-9147-58B63A916C02");
inline constexpr ZorDispMember kDispIZorHistTickRows[] = {
    ZOR_HIST_BASE_ROWS(IZorHistTick),
    ZOR_HIST_SEND_REQUEST_ROW(IZorHistTick),
    ZOR_DISP_GET(IZorHistTick, 0x15, LocalDateTime, VT_DATE),
    ZOR_DISP_GET(IZorHistTick, 0x16, Exchange, VT_BSTR),
    ZOR_DISP_GET(IZorHistTick, 0x17, TickType, VT_I4),
    ZOR_DISP_GET(IZorHistTick, 0x18, TickStatus, VT_I4),
    ZOR_DISP_GET(IZorHistTick, 0x19, TickCondition, VT_I4),
    ZOR_DISP_GET(IZorHistTick, 0x1a, Price, VT_R8),
    ZOR_DISP_GET(IZorHistTick, 0x1b, Volume, VT_I4),
    ZOR_DISP_GET(IZorHistTick, 0x1c, UTCDateTime, VT_DATE),
    ZOR_DISP_GET(IZorHistTick, 0x1d, EpochTime, VT_I4),
};
ZOR_DISP_INTERFACE(IZorHistTick, kDispIZorHistTickRows);

// The prices, volumes and tick counts of the bar under the cursor, shared by
// minute and day bars (dispids 0x16 to 0x1f).
#define ZOR_HIST_BAR_MEMBERS                                   \
  virtual HRESULT get_Open(double* price) = 0;                 \
  virtual HRESULT get_High(double* price) = 0;                 \
  virtual HRESULT get_Low(double* price) = 0;                  \
  virtual HRESULT get_Close(double* price) = 0;                \
  virtual HRESULT get_TotalVolume(LONG* volume) = 0;           \
  virtual HRESULT get_UpVolume(LONG* volume) = 0;              \
  virtual HRESULT get_DownVolume(LONG* volume) = 0;            \
  virtual HRESULT get_TotalTicks(LONG* ticks) = 0;             \
  virtual HRESULT get_UpTicks(LONG* ticks) = 0;                \
  virtual HRESULT get_DownTicks(LONG* ticks) = 0;
#define ZOR_HIST_BAR_ROWS(I)                                                                               \
  ZOR_DISP_GET(I, 0x16, Open, VT_R8), ZOR_DISP_GET(I, 0x17, High, VT_R8), ZOR_DISP_GET(I, 0x18, Low, VT_R8), \
      ZOR_DISP_GET(I, 0x19, Close, VT_R8), ZOR_DISP_GET(I, 0x1a, TotalVolume, VT_I4),                      \
      ZOR_DISP_GET(I, 0x1b, UpVolume, VT_I4), ZOR_DISP_GET(I, 0x1c, DownVolume, VT_I4),                    \
      ZOR_DISP_GET(I, 0x1d, TotalTicks, VT_I4), ZOR_DISP_GET(I, 0x1e, UpTicks, VT_I4),                     \
      ZOR_DISP_GET(I, 0x1f, DownTicks, VT_I4)

struct IZorHistMinBar : IZorHistBase {
  // period: the bar length in seconds, 0 for one minute.
  ZOR_HIST_SEND_REQUEST(period)
  virtual HRESULT get_LocalDateTime(DATE* time) = 0;
  ZOR_HIST_BAR_MEMBERS
  virtual HRESULT get_BidAskTickCount(LONG* ticks) = 0;
  virtual HRESULT get_UTCDateTime(DATE* time) = 0;
  virtual HRESULT get_EpochTime(LONG* seconds) = 0;
};
ZOR_DEFINE_IID(IZorHistMinBar, "5C5674C1-29F0-42DE-9147-58B63A916C03");
inline constexpr ZorDispMember kDispIZorHistMinBarRows[] = {
    ZOR_HIST_BASE_ROWS(IZorHistMinBar),
    ZOR_HIST_SEND_REQUEST_ROW(IZorHistMinBar),
    ZOR_DISP_GET(IZorHistMinBar, 0x15, LocalDateTime, VT_DATE),
    ZOR_HIST_BAR_ROWS(IZorHistMinBar),
    ZOR_DISP_GET(IZorHistMinBar, 0x20, BidAskTickCount, VT_I4),
    ZOR_DISP_GET(IZorHistMinBar, 0x21, UTCDateTime, VT_DATE),
    ZOR_DISP_GET(IZorHistMinBar, 0x22, EpochTime, VT_I4),
};
ZOR_DISP_INTERFACE(IZorHistMinBar, kDispIZorHistMinBarRows);

struct IZorHistDayBar : IZorHistBase {
  ZOR_HIST_SEND_REQUEST(period)
  virtual HRESULT get_CloseDate(DATE* date) = 0;
  ZOR_HIST_BAR_MEMBERS
  virtual HRESULT get_OpenInterest(LONG* interest) = 0;
};
ZOR_DEFINE_IID(IZorHistDayBar, "5C5674C1-29F0-42DE-9147-58B63A916C04");
inline constexpr ZorDispMember kDispIZorHistDayBarRows[] = {
    ZOR_HIST_BASE_ROWS(IZorHistDayBar),
    ZOR_HIST_SEND_REQUEST_ROW(IZorHistDayBar),
    ZOR_DISP_GET(IZorHistDayBar, 0x15, CloseDate, VT_DATE),
    ZOR_HIST_BAR_ROWS(IZorHistDayBar),
    ZOR_DISP_GET(IZorHistDayBar, 0x20, OpenInterest, VT_I4),
};
ZOR_DISP_INTERFACE(IZorHistDayBar, kDispIZorHistDayBarRows);

struct IZorHistMgr : IDispatch {
  virtual HRESULT CreateHistTick(IZorHistTick** out) = 0;
  virtual HRESULT CreateHistMinBar(IZorHistMinBar** out) = 0;
  virtual HRESULT CreateHistDayBar(IZorHistDayBar** out) = 0;
};
ZOR_DEFINE_IID(IZorHistMgr, "5C5674C1-29F0-42DE-9147-58B63A916C06");
inline constexpr ZorDispMember kDispIZorHistMgrRows[] = {
    ZOR_DISP_METHOD(IZorHistMgr, 1, CreateHistTick, VT_DISPATCH),
    ZOR_DISP_METHOD(IZorHistMgr, 2, CreateHistMinBar, VT_DISPATCH),
    ZOR_DISP_METHOD(IZorHistMgr, 3, CreateHistDayBar, VT_DISPATCH),
};
ZOR_DISP_INTERFACE(IZorHistMgr, kDispIZorHistMgrRows);

// Private interface of the history manager, for the session manager.
struct IZorHistMgrPriv : IUnknown {
  virtual HRESULT get_RemoteAddress(BSTR* address) = 0;
  // "host:port" sets the port too; the address is trimmed.
  virtual HRESULT put_RemoteAddress(BSTR address) = 0;
  virtual HRESULT get_RemotePort(LONG* port) = 0;
  virtual HRESULT put_RemotePort(LONG port) = 0;
  virtual HRESULT put_Password(BSTR password) = 0;
  virtual HRESULT get_UserName(BSTR* user) = 0;
  virtual HRESULT put_UserName(BSTR user) = 0;
  // Keeps one reference to the quote server; null allowed.
  virtual HRESULT SetQuotes(IZorQuotes* quotes) = 0;
};
ZOR_DEFINE_IID(IZorHistMgrPriv, "695C41B5-8141-433A-85E8-BCDDFFAB6899");

// Source dispinterface of the history manager's data objects.
ZOR_DEFINE_GUID(DIID__IZorHistEvents, "5C5674C1-29F0-42DE-9147-58B63A916C05");
constexpr DISPID DISPID_Hist_OnDataEvent = 1;  // (long requestId, IDispatch* hist, enumHistEventType)
constexpr DISPID DISPID_Hist_OnError = 2;      // (long requestId, IDispatch* hist, enumHistErrorType)
inline constexpr ZorDispMember kDispIZorHistEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_Hist_OnDataEvent, OnDataEvent, VT_I4, VT_DISPATCH, VT_I4),
    ZOR_DISP_EVENT(DISPID_Hist_OnError, OnError, VT_I4, VT_DISPATCH, VT_I4),
};
inline constexpr ZorDispInterface kDispIZorHistEvents = ZorDispDescribe(DIID__IZorHistEvents, kDispIZorHistEventsRows);

ZOR_DEFINE_GUID(LIBID_ZORHISTLib, "5C5674C1-29F0-42DE-9147-58B63A916C00");
ZOR_DEFINE_GUID(CLSID_ZorHistMgr, "5C5674C1-29F0-42DE-9147-58B63A916C07");
ZOR_DEFINE_GUID(CLSID_ZorHistTick, "5C5674C1-29F0-42DE-9147-58B63A916C08");
ZOR_DEFINE_GUID(CLSID_ZorHistMinBar, "5C5674C1-29F0-42DE-9147-58B63A916C09");
ZOR_DEFINE_GUID(CLSID_ZorHistDayBar, "5C5674C1-29F0-42DE-9147-58B63A916C0A");
