// CZorQuotes, coclass ZorQuotes: the quote server component. Free-threaded
// (it aggregates the free-threaded marshaler), so every caller calls it
// directly from its own thread. Its connection events come on the
// connection's thread (see QuoteService for the notify callbacks).
#pragma once
#include <memory>

#include "com/atlcom.h"
#include "com/atlconnect.h"
#include "com/atldispatch.h"
#include "events_point.h"
#include "idl/zorquotes.h"
#include "quote_service.h"

// The COM shell around a QuoteService. The multi-threaded model makes the reference count
// interlocked, as callers on several threads may hold the object. The class takes no lock of its
// own: after FinalConstruct its methods leave the member pointers alone and pass the work to the
// service, until FinalRelease. Settings such as address, user and password sit on IZorQuotesPriv,
// which a host gets by QueryInterface.
class CZorQuotes : public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorQuotes, &CLSID_ZorQuotes>,
                   public IDispatchImpl<IZorQuotes>,
                   public IZorQuotesPriv,
                   public IConnectionPointContainerImpl<CZorQuotes>,
                   public _ICPLocator<&DIID__IZorQuotesEvents> {
 public:
  // THREADFLAGS_BOTH lets COM create the object directly in the creator's apartment, single- or
  // multi-threaded, with no proxy between.
  DECLARE_REGISTRY(CZorQuotes, "ZorQuote.ZorQuotes.1", "ZorQuote.ZorQuotes", "ZorQuotes Class", THREADFLAGS_BOTH)
  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorQuotes)
  COM_INTERFACE_ENTRY(IZorQuotes)
  COM_INTERFACE_ENTRY2(IDispatch, IZorQuotes)
  COM_INTERFACE_ENTRY(IZorQuotesPriv)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CZorQuotes)
  CONNECTION_POINT_ENTRY(DIID__IZorQuotesEvents)
  END_CONNECTION_POINT_MAP()

  CZorQuotes() : m_events(static_cast<IZorQuotes*>(this), DIID__IZorQuotesEvents) {}

  // Work that can fail is done here rather than in the constructor, since a failed HRESULT makes
  // the creation fail.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IZorQuotes
  HRESULT Connect(VARIANT_BOOL* result) override;
  HRESULT AdviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) override;
  HRESULT UnadviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) override;
  HRESULT UnadviseAll(IZorQuotesNotify* sink) override;
  HRESULT Disconnect() override;
  HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) override;
  HRESULT GetConnectionState(enumConnectionState* state) override;
  HRESULT GetOptionsSnapshot(BSTR symbol, OPTIONSRECORD* record) override;
  HRESULT GetCachedAggregateLevel2Size(BSTR symbol, double price, enumMarketSide side, LONG* size) override;
  // Like GetQuoteSnapshot, answers S_OK with the record untouched when no quote is there; here
  // that is after the wait.
  HRESULT WaitQuoteSnapshot(BSTR symbol, LONG milliseconds, QUOTERECORD* record) override;
  HRESULT GetRemoteAddress(BSTR* address) override;

  // IZorQuotesPriv
  HRESULT SetIntradayBorrow(BSTR symbol, double value) override;
  HRESULT put_RemoteAddress(BSTR address) override;
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT put_Password(BSTR password) override;
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT put_UserName(BSTR user) override;

  IConnectionPoint* _LocConnectionPoint() override { return &m_events; }

 private:
  void FillQuote(const std::string& symbol, const std::optional<zorquotes::QuoteValues>& quote, QUOTERECORD* record);

  // The marshaler's inner unknown, an owned reference. The COM map answers IMarshal from it.
  IUnknown* m_pFTM = nullptr;
  zorquotes::EventsPoint m_events;
  // Declared after m_events, whose address it is given, so that on destruction this reference goes
  // first.
  std::shared_ptr<zorquotes::QuoteService> m_service;
};
