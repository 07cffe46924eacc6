// CQuoteSink2<T>: receives the quote server's _IZorQuotesEvents (sink id
// 1000) and forwards them to T's QuotesEvents handlers, which do nothing
// unless the owner overrides them. Called on the delivering thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zorquotes.h"

class QuotesEvents {
 public:
  virtual void Quotes_OnConnect(LONG) {}
  virtual void Quotes_OnClose(LONG) {}
  virtual void Quotes_OnLogonSucceed() {}

 protected:
  ~QuotesEvents() = default;
};

template <class T>
class CQuoteSink2 : public CZorDispEventSimpleImpl<1000, CQuoteSink2<T>, &DIID__IZorQuotesEvents> {
 public:
  CQuoteSink2(T* owner, BOOL useFreeThreadedMarshaler)
      : CZorDispEventSimpleImpl<1000, CQuoteSink2<T>, &DIID__IZorQuotesEvents>(useFreeThreadedMarshaler),
        m_pOwner(owner) {}

  void Quotes_OnConnect(LONG code) { H()->Quotes_OnConnect(code); }
  void Quotes_OnClose(LONG code) { H()->Quotes_OnClose(code); }
  void Quotes_OnLogonSucceed() { H()->Quotes_OnLogonSucceed(); }

  BEGIN_SINK_MAP(CQuoteSink2)
  SINK_ENTRY_DESC(1000, kDispIZorQuotesEvents, DISPID_Quotes_OnConnect, Quotes_OnConnect)
  SINK_ENTRY_DESC(1000, kDispIZorQuotesEvents, DISPID_Quotes_OnClose, Quotes_OnClose)
  SINK_ENTRY_DESC(1000, kDispIZorQuotesEvents, DISPID_Quotes_OnLogonSucceed, Quotes_OnLogonSucceed)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  QuotesEvents* H() { return m_pOwner; }
  T* m_pOwner;
};
