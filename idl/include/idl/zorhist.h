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

struct IZorHistNotify;

// The record set with a cursor that every history data object offers
// (dual). The record getters are on each object's own interface.
struct IZorHistBase : IDispatch {
  virtual HRESULT Next() = 0;                          // dispid 1
  virtual HRESULT Previous() = 0;                      // dispid 2
  virtual HRESULT First() = 0;                         // dispid 3
  virtual HRESULT Last() = 0;                          // dispid 4
  virtual HRESULT get_Count(LONG* count) = 0;          // dispid 5
  virtual HRESULT put_Index(LONG index) = 0;           // dispid 6
  virtual HRESULT get_Index(LONG* index) = 0;          // dispid 6
  virtual HRESULT get_Bof(VARIANT_BOOL* bof) = 0;      // dispid 7
  virtual HRESULT get_Eof(VARIANT_BOOL* eof) = 0;      // dispid 8
  virtual HRESULT get_RequestId(LONG* id) = 0;         // dispid 9
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;        // dispid 10
  virtual HRESULT get_LastErrorCode(LONG* code) = 0;   // dispid 11
  virtual HRESULT SetNotifyInterface(IZorHistNotify* notify) = 0;  // dispid 12
  virtual HRESULT StopUpdates() = 0;                   // dispid 13
  virtual HRESULT Clear() = 0;                         // dispid 14
  virtual HRESULT LockObject() = 0;                    // dispid 0xd0
  virtual HRESULT UnlockObject() = 0;                  // dispid 0xd1
};
ZOR_DEFINE_IID(IZorHistBase, "5C5674C1-29F0-42DE-9147-58B63A916C01");

// Each object's request (dispid 0x14): kind by object, period or tick
// filter, start and stop, at most lMaxRecs records, live updates on bUpdate.
#define ZOR_HIST_SEND_REQUEST                                                                         \
  virtual HRESULT SendRequest(BSTR bstrSymbol, LONG lRequestId, LONG lPeriodOrFilter, DATE timeStart, \
                              DATE timeStop, LONG lMaxRecs, VARIANT_BOOL bUpdate) = 0;

struct IZorHistTick : IZorHistBase {
  ZOR_HIST_SEND_REQUEST
};
ZOR_DEFINE_IID(IZorHistTick, "5C5674C1-29F0-42DE-9147-58B63A916C02");

struct IZorHistMinBar : IZorHistBase {
  ZOR_HIST_SEND_REQUEST
};
ZOR_DEFINE_IID(IZorHistMinBar, "5C5674C1-29F0-42DE-9147-58B63A916C03");

struct IZorHistDayBar : IZorHistBase {
  ZOR_HIST_SEND_REQUEST
};
ZOR_DEFINE_IID(IZorHistDayBar, "5C5674C1-29F0-42DE-9147-58B63A916C04");

struct IZorHistMgr : IDispatch {
  virtual HRESULT CreateHistTick(IZorHistTick** out) = 0;     // dispid 1
  virtual HRESULT CreateHistMinBar(IZorHistMinBar** out) = 0; // dispid 2
  virtual HRESULT CreateHistDayBar(IZorHistDayBar** out) = 0; // dispid 3
};
ZOR_DEFINE_IID(IZorHistMgr, "5C5674C1-29F0-42DE-9147-58B63A916C06");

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

// Direct callback of a history data object, on the requesting thread.
struct IZorHistNotify : IUnknown {
  virtual HRESULT OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) = 0;
  virtual HRESULT OnError(LONG requestId, IDispatch* hist, enumHistErrorType err) = 0;
};
ZOR_DEFINE_IID(IZorHistNotify, "5C5674C1-29F0-42DE-9147-58B63A916C28");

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
