// COrdersSink2<T>: receives the order client's _IZorOrderClientEvents (sink
// id 1002) and forwards each to T's OrderClientEvents handlers; order,
// history, position and account arguments arrive as their own interfaces.
// OrderClientEvents: the receiving side's handlers, one per event; each does
// nothing unless the owner overrides it. Called on the delivering thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zororders.h"

// Carries order client events from a COM dispatch sink to virtual functions on an owner object. An
// incoming event is matched by its dispatch id in the sink map, its interface argument is given
// its type through the code in that entry and the QIDISPATCH map, and the forwarder of the same
// name then calls the owner through H(). The owner derives from OrderClientEvents and overrides
// what it needs. A new event therefore needs a handler, a forwarder and a map entry that agree on
// name and argument type.
class OrderClientEvents {
 public:
  // Mark overrides with the override keyword: a function whose signature differs only hides this
  // one, and the event then ends silently in the empty body.
  virtual void OrderClient_OnConnect(LONG) {}
  virtual void OrderClient_OnClose(LONG) {}
  virtual void OrderClient_OnLogonSucceed() {}
  // The pointer is passed on as received, with no extra reference taken here. By the COM rules, an
  // owner that keeps it beyond the call needs its own AddRef.
  virtual void OrderClient_OnSubmit(IZorOpenOrder*) {}
  virtual void OrderClient_OnAcknowledge(IZorOpenOrder*) {}
  virtual void OrderClient_OnExecute(IZorOpenOrder*) {}
  // COrdersSink2 has neither a forwarder nor a map entry for this one, so an override compiles but
  // is not reached through the sink.
  virtual void OrderClient_OnReject(IZorOpenOrder*) {}  // no event calls it
  virtual void OrderClient_OnRemove(IZorOpenOrder*) {}
  virtual void OrderClient_OnHistoryAdded(IZorOrderHistory*) {}
  virtual void OrderClient_OnPositionAdded(IZorPosition*) {}
  virtual void OrderClient_OnPositionUpdated(IZorPosition*) {}
  virtual void OrderClient_OnBalanceUpdate(IZorAccount*) {}
  virtual void OrderClient_OnDefaultAccountChanged(IZorAccount*) {}
  virtual void OrderClient_OnAccountLoading(IZorAccount*) {}
  virtual void OrderClient_OnAccountLoaded(IZorAccount*) {}
  virtual void OrderClient_OnCancelPlaced(IZorOpenOrder*) {}
  virtual void OrderClient_OnReplacePlaced(IZorOpenOrder*) {}
  virtual void OrderClient_OnReplaceRejected(IZorOpenOrder*) {}
  virtual void OrderClient_OnCancelRejected(IZorOpenOrder*) {}

 protected:
  // Protected and not virtual, so an owner cannot be deleted through an OrderClientEvents pointer.
  ~OrderClientEvents() = default;
};

// Passes itself to its base as a template argument, which lets the base work with this class's
// maps and forwarders without virtual functions.
template <class T>
class COrdersSink2 : public CZorDispEventSimpleImpl<1002, COrdersSink2<T>, &DIID__IZorOrderClientEvents> {
 public:
  // Only stores the owner and hands the flag to the base. The owner has to stay alive for as long
  // as events can still arrive.
  COrdersSink2(T* owner, BOOL useFreeThreadedMarshaler)
      : CZorDispEventSimpleImpl<1002, COrdersSink2<T>, &DIID__IZorOrderClientEvents>(useFreeThreadedMarshaler),
        m_pOwner(owner) {}

  // Calling through H() uses the access rules of OrderClientEvents, so an owner may keep its
  // overrides private.
  void OrderClient_OnConnect(LONG code) { H()->OrderClient_OnConnect(code); }
  void OrderClient_OnClose(LONG code) { H()->OrderClient_OnClose(code); }
  void OrderClient_OnLogonSucceed() { H()->OrderClient_OnLogonSucceed(); }
  void OrderClient_OnSubmit(IZorOpenOrder* p) { H()->OrderClient_OnSubmit(p); }
  void OrderClient_OnAcknowledge(IZorOpenOrder* p) { H()->OrderClient_OnAcknowledge(p); }
  void OrderClient_OnExecute(IZorOpenOrder* p) { H()->OrderClient_OnExecute(p); }
  void OrderClient_OnRemove(IZorOpenOrder* p) { H()->OrderClient_OnRemove(p); }
  void OrderClient_OnHistoryAdded(IZorOrderHistory* p) { H()->OrderClient_OnHistoryAdded(p); }
  void OrderClient_OnPositionAdded(IZorPosition* p) { H()->OrderClient_OnPositionAdded(p); }
  void OrderClient_OnPositionUpdated(IZorPosition* p) { H()->OrderClient_OnPositionUpdated(p); }
  void OrderClient_OnBalanceUpdate(IZorAccount* p) { H()->OrderClient_OnBalanceUpdate(p); }
  void OrderClient_OnDefaultAccountChanged(IZorAccount* p) { H()->OrderClient_OnDefaultAccountChanged(p); }
  void OrderClient_OnAccountLoading(IZorAccount* p) { H()->OrderClient_OnAccountLoading(p); }
  void OrderClient_OnAccountLoaded(IZorAccount* p) { H()->OrderClient_OnAccountLoaded(p); }
  void OrderClient_OnCancelPlaced(IZorOpenOrder* p) { H()->OrderClient_OnCancelPlaced(p); }
  void OrderClient_OnReplacePlaced(IZorOpenOrder* p) { H()->OrderClient_OnReplacePlaced(p); }
  void OrderClient_OnReplaceRejected(IZorOpenOrder* p) { H()->OrderClient_OnReplaceRejected(p); }
  void OrderClient_OnCancelRejected(IZorOpenOrder* p) { H()->OrderClient_OnCancelRejected(p); }

  // Codes of the typed interface arguments (the table below).
  static constexpr VARTYPE kOpenOrder = 0x100, kHistory = 0x200, kPosition = 0x300, kAccount = 0x400;

// Builds the dispatch id and the handler from one name, so they cannot drift apart: OnSubmit gives
// DISPID_OrderClient_OnSubmit and OrderClient_OnSubmit. Code 0 marks events without an interface
// argument.
#define ZOR_ORDERS_SINK_ENTRY(name, code) \
  SINK_ENTRY_DESC_TYPED(1002, kDispIZorOrderClientEvents, DISPID_OrderClient_##name, OrderClient_##name, code)
  // Each code has to match the pointer type of its forwarder. OnHistoryAdded, for example, uses
  // kHistory, which the QIDISPATCH map ties to IID_IZorOrderHistory, and its forwarder takes an
  // IZorOrderHistory*.
  BEGIN_SINK_MAP(COrdersSink2)
  ZOR_ORDERS_SINK_ENTRY(OnConnect, 0)
  ZOR_ORDERS_SINK_ENTRY(OnClose, 0)
  ZOR_ORDERS_SINK_ENTRY(OnLogonSucceed, 0)
  ZOR_ORDERS_SINK_ENTRY(OnSubmit, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnAcknowledge, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnExecute, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnRemove, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnHistoryAdded, kHistory)
  ZOR_ORDERS_SINK_ENTRY(OnPositionAdded, kPosition)
  ZOR_ORDERS_SINK_ENTRY(OnPositionUpdated, kPosition)
  ZOR_ORDERS_SINK_ENTRY(OnBalanceUpdate, kAccount)
  ZOR_ORDERS_SINK_ENTRY(OnDefaultAccountChanged, kAccount)
  ZOR_ORDERS_SINK_ENTRY(OnAccountLoading, kAccount)
  ZOR_ORDERS_SINK_ENTRY(OnAccountLoaded, kAccount)
  ZOR_ORDERS_SINK_ENTRY(OnCancelPlaced, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnReplacePlaced, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnReplaceRejected, kOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(OnCancelRejected, kOpenOrder)
  END_SINK_MAP()
#undef ZOR_ORDERS_SINK_ENTRY

  BEGIN_QIDISPATCH_MAP()
  QIDISPATCH_ENTRY(kOpenOrder, IID_IZorOpenOrder)
  QIDISPATCH_ENTRY(kHistory, IID_IZorOrderHistory)
  QIDISPATCH_ENTRY(kPosition, IID_IZorPosition)
  QIDISPATCH_ENTRY(kAccount, IID_IZorAccount)
  END_QIDISPATCH_MAP()

 private:
  // The implicit conversion makes a T that does not derive from OrderClientEvents fail to compile.
  OrderClientEvents* H() { return m_pOwner; }
  // A plain pointer that is not owned: the sink neither counts a reference on it nor deletes it.
  T* m_pOwner;
};
