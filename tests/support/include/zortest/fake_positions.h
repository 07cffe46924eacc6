// Stand-ins for an order client's account and position whose values a test
// sets, and a quote server that records the subscriptions made with it and
// lets a test deliver quotes to a subscriber (also one already unsubscribed,
// as a late call would). The test owns each and keeps it alive while others
// hold it; test thread only.
#pragma once
#include <zortest/interface_stubs.h>

#include <string>
#include <utility>
#include <vector>

#include "com/atlbstr.h"
#include "com/atlptr.h"
#include "com/bstr.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"

namespace zortest {

// The getters read the public fields at the moment of the call, so a test may change a value
// between two reads. They write through their out pointers without a check, so callers must pass
// valid ones.
class FakeTradingAccount : public InterfaceStub<IZorAccount> {
 public:
  // In key(std::move(key)) the outer name is the field and the inner one the parameter.
  explicit FakeTradingAccount(std::string key = "B;R;C;1")
      : InterfaceStub<IZorAccount>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorAccount}), key(std::move(key)) {}
  HRESULT get_SemiDelimited(BSTR* p) override { return Text(p, key); }
  HRESULT get_BaseCurrency(BSTR* p) override { return Text(p, baseCurrency); }
  HRESULT get_RoutingID(BSTR* p) override { return Text(p, routingId); }
  HRESULT get_MMRMultiplier(double* p) override { return Put(p, mmrMultiplier); }
  HRESULT get_MMRUsed(double* p) override { return Put(p, mmrUsed); }
  HRESULT get_AcctType(LONG* p) override { return Put(p, acctType); }
  HRESULT get_MorningExcess(double* p) override { return Put(p, morningExcess); }
  HRESULT get_CurrentExcess(double* p) override { return Put(p, currentExcess); }
  HRESULT get_OvernightExcess(double* p) override { return Put(p, overnightExcess); }
  HRESULT get_CurrentEquity(double* p) override { return Put(p, currentEquity); }
  HRESULT get_DailyRealizedPL(double* p) override { return Put(p, dailyRealized); }
  HRESULT get_Credit(double* p) override { return Put(p, credit); }
  HRESULT get_TradesToday(LONG i, LONG* p) override { return Counter(trades, i, p); }
  HRESULT get_CancelsToday(LONG i, LONG* p) override { return Counter(cancels, i, p); }
  HRESULT get_SharesToday(LONG i, LONG* p) override { return Counter(shares, i, p); }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  std::string key, baseCurrency = "USD", routingId;
  double mmrMultiplier = 1, mmrUsed = 0, morningExcess = 0, currentExcess = 0, overnightExcess = 0,
         currentEquity = 0, dailyRealized = 0, credit = 0;
  LONG acctType = 2;
  // Per route, by the route's index; the total is their sum.
  std::vector<LONG> trades, cancels, shares;

 private:
  // Allocates a new string on each call, which the caller must free.
  static HRESULT Text(BSTR* p, const std::string& value) {
    *p = ZorBstrFromUtf8(value.c_str());
    return S_OK;
  }
  // Both parameters deduce the same V, so a field must have exactly the type of the getter's out
  // parameter; a LONG field behind a double getter does not compile.
  template <class V>
  static HRESULT Put(V* p, V value) {
    *p = value;
    return S_OK;
  }
  // Index -1 asks for the total. With counts 3, 0, 5 it gives 8, index 2 gives 5, and index 3 or
  // -2 gives 0, still with S_OK. *p is zeroed first because the total is summed into it.
  static HRESULT Counter(const std::vector<LONG>& counts, LONG index, LONG* p) {
    *p = 0;
    if (index == -1)
      for (LONG n : counts) *p += n;
    else if (index >= 0 && index < static_cast<LONG>(counts.size()))
      *p = counts[static_cast<size_t>(index)];
    return S_OK;
  }
};

// Holds a counted reference on its account and releases it when destroyed, so a test that owns
// both must destroy the position before the account.
class FakePosition : public InterfaceStub<IZorPosition> {
 public:
  FakePosition(IZorAccount* account, std::string symbol)
      : InterfaceStub<IZorPosition>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorPosition}),
        account(account),
        symbol(std::move(symbol)) {}
  // Adds a reference for the caller, who must release it.
  HRESULT get_Account(IZorAccount** p) override { return account.CopyTo(p); }
  HRESULT get_Symbol(BSTR* p) override {
    *p = ZorBstrFromUtf8(symbol.c_str());
    return S_OK;
  }
  HRESULT get_OvernightPosition(LONG* p) override { return Put(p, overnight); }
  HRESULT get_IntradayPosition(LONG* p) override { return Put(p, intraday); }
  HRESULT get_OvernightPrice(double* p) override { return Put(p, overnightPrice); }
  HRESULT get_IntradayPrice(double* p) override { return Put(p, intradayPrice); }
  // Adds the signed parts: 100 overnight and -40 intraday give 60. Reading the two parts through
  // their own getters does not raise aggregateReads.
  HRESULT get_AggregatePosition(LONG* p) override {
    ++aggregateReads;
    return Put(p, overnight + intraday);
  }
  HRESULT get_Commission(double* p) override { return Put(p, commission); }
  HRESULT get_RealizedPNL(double* p) override { return Put(p, realized); }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  CComPtr<IZorAccount> account;
  std::string symbol;
  LONG overnight = 0, intraday = 0;
  double overnightPrice = 0, intradayPrice = 0, commission = 0, realized = 0;
  // How often the quantity was read: each recomputation reads it once.
  int aggregateReads = 0;

 private:
  template <class V>
  static HRESULT Put(V* p, V value) {
    *p = value;
    return S_OK;
  }
};

// A quote server that only records subscriptions. Each subscriber keeps one
// counted reference while subscribed to anything.
class RecordingQuotes : public DispatchFake<IZorQuotes> {
 public:
  RecordingQuotes() : DispatchFake<IZorQuotes>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorQuotes}) {}
  ~RecordingQuotes() override {
    // Gives back the references of subscriptions that were never unadvised.
    for (auto& s : subscribed) s.first->Release();
  }

  HRESULT AdviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) override {
    calls.push_back("advise " + ZorUtf8FromBstr(symbol) + " " + std::to_string(flags));
    // One reference per entry, not per sink: advising two symbols, or one symbol twice, adds two
    // entries and two references. Drop and the destructor release them one for one.
    sink->AddRef();
    subscribed.emplace_back(sink, ZorUtf8FromBstr(symbol));
    return S_OK;
  }
  HRESULT UnadviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) override {
    calls.push_back("unadvise " + ZorUtf8FromBstr(symbol) + " " + std::to_string(flags));
    // Matches on sink and symbol and ignores the flags, which are only logged. If the same symbol
    // was advised twice, a single call drops both entries.
    Drop([&](const auto& s) { return s.first == sink && s.second == ZorUtf8FromBstr(symbol); });
    return S_OK;
  }
  HRESULT UnadviseAll(IZorQuotesNotify* sink) override {
    calls.push_back("unadvise all");
    Drop([&](const auto& s) { return s.first == sink; });
    return S_OK;
  }
  // The symbols of the sink's subscriptions, in the order made.
  std::vector<std::string> SymbolsOf(IZorQuotesNotify* sink) const {
    std::vector<std::string> out;
    for (const auto& s : subscribed)
      if (s.first == sink) out.push_back(s.second);
    return out;
  }
  // Empties the log as it returns it, so the next check sees only the calls made since.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  HRESULT Connect(VARIANT_BOOL* r) override {
    *r = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT Disconnect() override { return S_OK; }
  // Reports success without writing to the record, so the caller's record keeps what it held
  // before.
  HRESULT GetQuoteSnapshot(BSTR, QUOTERECORD*) override { return S_OK; }
  HRESULT GetConnectionState(enumConnectionState* s) override {
    *s = csLoggedOn;
    return S_OK;
  }
  HRESULT GetOptionsSnapshot(BSTR, OPTIONSRECORD*) override { return S_OK; }
  HRESULT GetCachedAggregateLevel2Size(BSTR, double, enumMarketSide, LONG* size) override {
    *size = 0;
    return S_OK;
  }
  HRESULT WaitQuoteSnapshot(BSTR, LONG, QUOTERECORD*) override { return S_OK; }
  HRESULT GetRemoteAddress(BSTR* a) override {
    *a = ZorBstrFromUtf8("");
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // These are raw pointers whose references are counted by hand, so whatever removes an entry must
  // also release its sink.
  std::vector<std::pair<IZorQuotesNotify*, std::string>> subscribed;
  std::vector<std::string> calls;

 private:
  template <class F>
  void Drop(F match) {
    for (auto it = subscribed.begin(); it != subscribed.end();) {
      if (match(*it)) {
        // Released before the erase, which invalidates the iterator. Erase returns the following
        // entry, so the loop steps forward only when it keeps one: dropping sink A from (A, x),
        // (B, x), (A, y) leaves (B, x).
        it->first->Release();
        it = subscribed.erase(it);
      } else {
        ++it;
      }
    }
  }
};

// A level-1 record as the quote server hands one over; owns its strings.
// A position collection over the test's positions, counting its item locks.
class FakePositionList : public DispatchFake<IZorPositions> {
 public:
  FakePositionList() : DispatchFake<IZorPositions>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorPositions}) {}
  HRESULT get_Count(LONG* n) override {
    *n = static_cast<LONG>(items.size());
    return S_OK;
  }
  HRESULT get_Item(LONG i, IZorPosition** p) override {
    // With two items, 0 and 1 are valid. For any other index *p is left untouched, so the caller
    // must check the result first.
    if (i < 0 || i >= static_cast<LONG>(items.size())) return E_INVALIDARG;
    *p = items[i];
    (*p)->AddRef();
    return S_OK;
  }
  HRESULT get_OpenCount(LONG*) override { return E_NOTIMPL; }
  HRESULT Find(IZorAccount*, BSTR, IZorPosition**) override { return E_NOTIMPL; }
  HRESULT CloseAll(IZorAccount*) override { return E_NOTIMPL; }
  HRESULT get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  // Here locks is a balance, not a total: it is back at 0 once each lock has been undone, and an
  // extra unlock makes it negative.
  HRESULT LockItems() override {
    ++locks;
    return S_OK;
  }
  HRESULT UnlockItems() override {
    --locks;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  std::vector<IZorPosition*> items;  // the test's, kept alive by it
  int locks = 0;
};

// Starts from a zeroed record and fills in only the symbol; the test sets the other fields through
// operator->. The destructor frees bstrSymbol and nothing else.
class QuoteRecordFor {
 public:
  explicit QuoteRecordFor(const std::string& symbol) : record{} {
    record.bstrSymbol = ZorBstrFromUtf8(symbol.c_str());
  }
  ~QuoteRecordFor() { SysFreeString(record.bstrSymbol); }
  // A copy would hold the same bstrSymbol, and both destructors would free it.
  QuoteRecordFor(const QuoteRecordFor&) = delete;
  QuoteRecordFor& operator=(const QuoteRecordFor&) = delete;
  QUOTERECORD* operator->() { return &record; }
  // Points into this object, so it is valid only while the object lives.
  QUOTERECORD* get() { return &record; }

  QUOTERECORD record;
};

}  // namespace zortest
