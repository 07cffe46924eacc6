// A quote server double for buying power: quote and options snapshots of
// the symbols a test lists; every other symbol has no quote.
#pragma once
#include <atomic>
#include <map>
#include <string>

#include <zortest/com_fake.h>
#include "com/bstr.h"
#include "idl/zorquotes.h"

namespace positionstest {

struct Prices {
  double last = 0.0, bid = 0.0, ask = 0.0;
  bool marginable = false;
  double close = 0.0;
};

// Quote snapshots of the symbols a test lists; others have no quote.
class SnapshotQuotes : public zortest::DispatchFake<IZorQuotes> {
 public:
  SnapshotQuotes() : DispatchFake(zortest::FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorQuotes}) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Connect(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT AdviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT UnadviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT UnadviseAll(IZorQuotesNotify*) override { return E_NOTIMPL; }
  HRESULT Disconnect() override { return E_NOTIMPL; }
  HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) override {
    ++snapshots;
    auto found = quotes.find(ZorUtf8FromBstr(symbol));
    if (found == quotes.end()) return S_OK;
    record->bstrSymbol = SysAllocString(symbol);
    record->dLast = found->second.last;
    record->dBid = found->second.bid;
    record->dAsk = found->second.ask;
    record->dClose = found->second.close;
    record->lFlags = found->second.marginable ? QR_FLAG_MARGINABLE : 0;
    return S_OK;
  }
  HRESULT GetConnectionState(enumConnectionState*) override { return E_NOTIMPL; }
  HRESULT GetOptionsSnapshot(BSTR symbol, OPTIONSRECORD* record) override {
    auto found = options.find(ZorUtf8FromBstr(symbol));
    if (found == options.end()) return S_OK;
    record->bstrSymbol = SysAllocString(symbol);
    record->dLast = found->second.last;
    record->dBid = found->second.bid;
    record->dAsk = found->second.ask;
    record->dClose = found->second.close;
    return S_OK;
  }
  HRESULT GetCachedAggregateLevel2Size(BSTR, double, enumMarketSide, LONG*) override { return E_NOTIMPL; }
  HRESULT WaitQuoteSnapshot(BSTR, LONG, QUOTERECORD*) override { return E_NOTIMPL; }
  HRESULT GetRemoteAddress(BSTR*) override { return E_NOTIMPL; }

  std::map<std::string, Prices> quotes, options;
  // Quote snapshots asked for; callers on several threads count it.
  std::atomic<int> snapshots{0};
};

}  // namespace positionstest
