// CHistSink<T>: receives the history objects' _IZorHistEvents (sink id 1001)
// and forwards them to T's HistEvents handlers, which do nothing unless the
// owner overrides them. Called on the delivering thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zorhist.h"

class HistEvents {
 public:
  virtual void Hist_OnDataEvent(LONG /*requestId*/, IDispatch* /*hist*/, LONG /*enumHistEventType*/) {}
  virtual void Hist_OnError(LONG /*requestId*/, IDispatch* /*hist*/, LONG /*enumHistErrorType*/) {}

 protected:
  ~HistEvents() = default;
};

template <class T>
class CHistSink : public CZorDispEventSimpleImpl<1001, CHistSink<T>, &DIID__IZorHistEvents> {
 public:
  CHistSink(T* owner, BOOL useFreeThreadedMarshaler)
      : CZorDispEventSimpleImpl<1001, CHistSink<T>, &DIID__IZorHistEvents>(useFreeThreadedMarshaler),
        m_pOwner(owner) {}

  void Hist_OnDataEvent(LONG id, IDispatch* hist, LONG evt) { H()->Hist_OnDataEvent(id, hist, evt); }
  void Hist_OnError(LONG id, IDispatch* hist, LONG err) { H()->Hist_OnError(id, hist, err); }

  BEGIN_SINK_MAP(CHistSink)
  SINK_ENTRY_DESC(1001, kDispIZorHistEvents, DISPID_Hist_OnDataEvent, Hist_OnDataEvent)
  SINK_ENTRY_DESC(1001, kDispIZorHistEvents, DISPID_Hist_OnError, Hist_OnError)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  HistEvents* H() { return m_pOwner; }
  T* m_pOwner;
};
