// CProxy_IZorHistEvents<T>: fires _IZorHistEvents synchronously on the
// calling thread (the requesting thread's window) to every advised sink.
// Nothing is fired once T's final release has begun.
#pragma once
#include "CEventProxyMT.h"
#include "idl/zorhist.h"

template <class T>
class CProxy_IZorHistEvents : public CEventProxyMT<T, &DIID__IZorHistEvents, &kDispIZorHistEvents> {
 public:
  void Fire_OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) {
    this->template Fire<DISPID_Hist_OnDataEvent>(requestId, hist, static_cast<LONG>(evt));
  }
  void Fire_OnError(LONG requestId, IDispatch* hist, enumHistErrorType err) {
    this->template Fire<DISPID_Hist_OnError>(requestId, hist, static_cast<LONG>(err));
  }
};
