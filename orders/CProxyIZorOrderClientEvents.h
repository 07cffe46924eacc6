// CProxy_IZorOrderClientEvents<T>: fires the order client's
// _IZorOrderClientEvents synchronously on the calling thread (the queue
// thread for all but OnDefaultAccountChanged) to every advised sink, each in
// its own apartment. Nothing is fired once T's final release has begun; the
// conditions of the object events (account loaded, order sendable) are the
// caller's to test before firing.
#pragma once
#include "CEventProxyMT.h"
#include "idl/zororders.h"

template <class T>
class CProxy_IZorOrderClientEvents
    : public CEventProxyMT<T, &DIID__IZorOrderClientEvents, &kDispIZorOrderClientEvents> {
 public:
  void Fire_OnConnect(LONG errorCode) { this->template Fire<DISPID_OrderClient_OnConnect>(errorCode); }
  void Fire_OnClose(LONG errorCode) { this->template Fire<DISPID_OrderClient_OnClose>(errorCode); }
  void Fire_OnLogonSucceed() { this->template Fire<DISPID_OrderClient_OnLogonSucceed>(); }
  void Fire_OnSubmit(IZorOpenOrder* order) { this->template Fire<DISPID_OrderClient_OnSubmit>(Disp(order)); }
  void Fire_OnAcknowledge(IZorOpenOrder* order) {
    this->template Fire<DISPID_OrderClient_OnAcknowledge>(Disp(order));
  }
  void Fire_OnExecute(IZorOpenOrder* order) { this->template Fire<DISPID_OrderClient_OnExecute>(Disp(order)); }
  void Fire_OnRemove(IZorOpenOrder* order) { this->template Fire<DISPID_OrderClient_OnRemove>(Disp(order)); }
  void Fire_OnHistoryAdded(IZorOrderHistory* history) {
    this->template Fire<DISPID_OrderClient_OnHistoryAdded>(Disp(history));
  }
  void Fire_OnPositionAdded(IZorPosition* position) {
    this->template Fire<DISPID_OrderClient_OnPositionAdded>(Disp(position));
  }
  void Fire_OnPositionUpdated(IZorPosition* position) {
    this->template Fire<DISPID_OrderClient_OnPositionUpdated>(Disp(position));
  }
  void Fire_OnBalanceUpdate(IZorAccount* account) {
    this->template Fire<DISPID_OrderClient_OnBalanceUpdate>(Disp(account));
  }
  void Fire_OnDefaultAccountChanged(IZorAccount* account) {
    this->template Fire<DISPID_OrderClient_OnDefaultAccountChanged>(Disp(account));
  }
  void Fire_OnAccountLoading(IZorAccount* account) {
    this->template Fire<DISPID_OrderClient_OnAccountLoading>(Disp(account));
  }
  void Fire_OnAccountLoaded(IZorAccount* account) {
    this->template Fire<DISPID_OrderClient_OnAccountLoaded>(Disp(account));
  }
  void Fire_OnCancelPlaced(IZorOpenOrder* order) {
    this->template Fire<DISPID_OrderClient_OnCancelPlaced>(Disp(order));
  }
  void Fire_OnReplacePlaced(IZorOpenOrder* order) {
    this->template Fire<DISPID_OrderClient_OnReplacePlaced>(Disp(order));
  }
  void Fire_OnReplaceRejected(IZorOpenOrder* order) {
    this->template Fire<DISPID_OrderClient_OnReplaceRejected>(Disp(order));
  }
  void Fire_OnCancelRejected(IZorOpenOrder* order) {
    this->template Fire<DISPID_OrderClient_OnCancelRejected>(Disp(order));
  }
  void Fire_OnAccountUnavailable(IZorAccount* account) {
    this->template Fire<DISPID_OrderClient_OnAccountUnavailable>(Disp(account));
  }

 private:
  // Each object interface is a dual one: its pointer is its IDispatch.
  static IDispatch* Disp(IDispatch* object) { return object; }
};
