// OrderEventPrinter: the host's sink of the order client's events
// (_IZorOrderClientEvents), every one of them. Each event is printed as one
// line that starts with the event's name and client=orders (the session
// manager has an OnLogonSucceed too); a code as code=N; an account,
// position, open order or history record with its values
// (TradingObjectText.h).
// Without the free-threaded marshaler, so events fired on the order module's
// queue thread reach the host thread that advised it, while that thread
// pumps. The owner advises, unadvises and destroys it on that thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zororders.h"

class OrderEventPrinter : public CZorDispEventSimpleImpl<2, OrderEventPrinter, &DIID__IZorOrderClientEvents> {
 public:
  template <DISPID id>
  void Code(LONG code) {
    PrintCode(id, code);
  }
  void LogonSucceed();
  // The open order, history record, position or account of the event.
  template <DISPID id>
  void Object(IDispatch* object) {
    PrintObject(id, object);
  }

#define ZOR_ORDER_EVENT(name, handler) \
  SINK_ENTRY_DESC(2, kDispIZorOrderClientEvents, DISPID_OrderClient_##name, handler<DISPID_OrderClient_##name>)
  BEGIN_SINK_MAP(OrderEventPrinter)
  ZOR_ORDER_EVENT(OnConnect, Code)
  ZOR_ORDER_EVENT(OnClose, Code)
  SINK_ENTRY_DESC(2, kDispIZorOrderClientEvents, DISPID_OrderClient_OnLogonSucceed, LogonSucceed)
  ZOR_ORDER_EVENT(OnSubmit, Object)
  ZOR_ORDER_EVENT(OnAcknowledge, Object)
  ZOR_ORDER_EVENT(OnExecute, Object)
  ZOR_ORDER_EVENT(OnRemove, Object)
  ZOR_ORDER_EVENT(OnHistoryAdded, Object)
  ZOR_ORDER_EVENT(OnPositionAdded, Object)
  ZOR_ORDER_EVENT(OnPositionUpdated, Object)
  ZOR_ORDER_EVENT(OnBalanceUpdate, Object)
  ZOR_ORDER_EVENT(OnDefaultAccountChanged, Object)
  ZOR_ORDER_EVENT(OnAccountLoading, Object)
  ZOR_ORDER_EVENT(OnAccountLoaded, Object)
  ZOR_ORDER_EVENT(OnCancelPlaced, Object)
  ZOR_ORDER_EVENT(OnReplacePlaced, Object)
  ZOR_ORDER_EVENT(OnReplaceRejected, Object)
  ZOR_ORDER_EVENT(OnCancelRejected, Object)
  ZOR_ORDER_EVENT(OnAccountUnavailable, Object)
  END_SINK_MAP()
#undef ZOR_ORDER_EVENT

  // The objects are printed as they come, not as their own interfaces.
  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  static void PrintCode(DISPID id, LONG code);
  static void PrintObject(DISPID id, IDispatch* object);
};
