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

struct IZorHistTick;
struct IZorHistMinBar;
struct IZorHistDayBar;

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
