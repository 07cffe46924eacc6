// COrdersSink2<T>: receives the order client's _IZorOrderClientEvents (sink
// id 1002) and forwards each to T's OrderClientEvents handlers; order,
// history, position and account arguments arrive as their own interfaces.
// OrderClientEvents: the receiving side's handlers, one per event; each does
// nothing unless the owner overrides it. Called on the delivering thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zororders.h"

class OrderClientEvents {
 public:
  virtual void OrderClient_OnConnect(LONG) {}
  virtual void OrderClient_OnClose(LONG) {}
  virtual void OrderClient_OnLogonSucceed() {}
  virtual void OrderClient_OnSubmit(IZorOpenOrder*) {}
  virtual void OrderClient_OnAcknowledge(IZorOpenOrder*) {}
  virtual void OrderClient_OnExecute(IZorOpenOrder*) {}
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
  ~OrderClientEvents() = default;
};

template <class T>
class COrdersSink2 : public CZorDispEventSimpleImpl<1002, COrdersSink2<T>, &DIID__IZorOrderClientEvents> {
 public:
  COrdersSink2(T* owner, BOOL useFreeThreadedMarshaler)
      : CZorDispEventSimpleImpl<1002, COrdersSink2<T>, &DIID__IZorOrderClientEvents>(useFreeThreadedMarshaler),
        m_pOwner(owner) {}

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

  static inline _ATL_FUNC_INFO s_infoLong = {CC_STDCALL, VT_EMPTY, 1, {VT_I4}};
  static inline _ATL_FUNC_INFO s_infoNone = {CC_STDCALL, VT_EMPTY, 0, {}};
  static inline _ATL_FUNC_INFO s_infoOpenOrder = {CC_STDCALL, VT_EMPTY, 1, {0x8109}};
  static inline _ATL_FUNC_INFO s_infoHistory = {CC_STDCALL, VT_EMPTY, 1, {0x8209}};
  static inline _ATL_FUNC_INFO s_infoPosition = {CC_STDCALL, VT_EMPTY, 1, {0x8309}};
  static inline _ATL_FUNC_INFO s_infoAccount = {CC_STDCALL, VT_EMPTY, 1, {0x8409}};

#define ZOR_ORDERS_SINK_ENTRY(dispid, fn, info) SINK_ENTRY_INFO(1002, DIID__IZorOrderClientEvents, dispid, fn, &info)
  BEGIN_SINK_MAP(COrdersSink2)
  ZOR_ORDERS_SINK_ENTRY(1, OrderClient_OnConnect, s_infoLong)
  ZOR_ORDERS_SINK_ENTRY(2, OrderClient_OnClose, s_infoLong)
  ZOR_ORDERS_SINK_ENTRY(3, OrderClient_OnLogonSucceed, s_infoNone)
  ZOR_ORDERS_SINK_ENTRY(4, OrderClient_OnSubmit, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(5, OrderClient_OnAcknowledge, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(6, OrderClient_OnExecute, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(10, OrderClient_OnRemove, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(11, OrderClient_OnHistoryAdded, s_infoHistory)
  ZOR_ORDERS_SINK_ENTRY(12, OrderClient_OnPositionAdded, s_infoPosition)
  ZOR_ORDERS_SINK_ENTRY(13, OrderClient_OnPositionUpdated, s_infoPosition)
  ZOR_ORDERS_SINK_ENTRY(14, OrderClient_OnBalanceUpdate, s_infoAccount)
  ZOR_ORDERS_SINK_ENTRY(16, OrderClient_OnDefaultAccountChanged, s_infoAccount)
  ZOR_ORDERS_SINK_ENTRY(17, OrderClient_OnAccountLoading, s_infoAccount)
  ZOR_ORDERS_SINK_ENTRY(18, OrderClient_OnAccountLoaded, s_infoAccount)
  ZOR_ORDERS_SINK_ENTRY(19, OrderClient_OnCancelPlaced, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(20, OrderClient_OnReplacePlaced, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(21, OrderClient_OnReplaceRejected, s_infoOpenOrder)
  ZOR_ORDERS_SINK_ENTRY(22, OrderClient_OnCancelRejected, s_infoOpenOrder)
  END_SINK_MAP()
#undef ZOR_ORDERS_SINK_ENTRY

  BEGIN_QIDISPATCH_MAP()
  QIDISPATCH_ENTRY(0x100, IID_IZorOpenOrder)
  QIDISPATCH_ENTRY(0x200, IID_IZorOrderHistory)
  QIDISPATCH_ENTRY(0x300, IID_IZorPosition)
  QIDISPATCH_ENTRY(0x400, IID_IZorAccount)
  END_QIDISPATCH_MAP()

 private:
  OrderClientEvents* H() { return m_pOwner; }
  T* m_pOwner;
};
