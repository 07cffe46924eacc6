// Level-1, level-2 and time-and-sales subscriptions against the test feed:
// what reaches the notify callbacks, on which thread, and what the feed is
// asked for as subscribers come and go.
#include <thread>

#include "quotes_test_support.h"

namespace quotestest {
namespace {

using QuotesSubscription = QuotesTest;
using testservers::DepthRecord;
using testservers::PrintRecord;

// Compares whole lines and counts what has arrived up to now. A count of 0 means something only
// after a later message is known to have come through.
size_t Requests(const testservers::QuoteFeed& feed, const std::string& line) {
  size_t n = 0;
  for (auto& r : feed.received()) n += r.line == line ? 1 : 0;
  return n;
}

TEST_F(QuotesSubscription, Level1QuotesReachTheCallbackWithEveryField) {
  feed->setQuote(Ibm());
  // Made before the connection: sent once the login is accepted.
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  ConnectAndLogOn();
  auto q = sink.WaitQuote("IBM");
  ASSERT_TRUE(q);
  EXPECT_FALSE(q->symbolNull);
  EXPECT_EQ(q->market, "NYSE");
  EXPECT_EQ(q->last, 101.25);
  EXPECT_EQ(q->bid, 101.2);
  EXPECT_EQ(q->ask, 101.3);
  EXPECT_EQ(q->close, 100);
  EXPECT_EQ(q->high, 102);
  EXPECT_EQ(q->low, 99.5);
  EXPECT_EQ(q->open, 100.1);
  EXPECT_EQ(q->bidSize, 300);
  EXPECT_EQ(q->askSize, 500);
  EXPECT_EQ(q->lastSize, 100);
  EXPECT_EQ(q->volume, 120000);
  EXPECT_EQ(q->flags, 2);
  // The feed sends seconds since 1970, the callback gets days since 30 December 1899, and 25569
  // days lie between the two. Here 1700000000.5 / 86400 is about 19675.926, which gives 45244.926.
  EXPECT_DOUBLE_EQ(q->time, 25569.0 + 1700000000.5 / 86400.0);
  EXPECT_NE(q->thread, GetCurrentThreadId()) << "advised outside an apartment: the quote server's thread";

  auto next = Ibm();
  next.last = 101.5;
  next.tick = 0;
  feed->setQuote(next);
  // Asks for the second IBM quote, since the first one is still recorded and would satisfy a plain
  // wait.
  auto update = sink.WaitQuote("IBM", 2);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->last, 101.5);
}

TEST_F(QuotesSubscription, LaterSubscriberGetsTheCurrentQuoteAtOnce) {
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  // Once the first sink has its quote the server knows the current one. The feed's quote does not
  // change after that, so the other sink can only be given what is already there.
  ASSERT_TRUE(sink.WaitQuote("IBM"));
  ASSERT_EQ(quotes->AdviseSymbol(&other, CComBSTR("IBM"), 1), S_OK);
  EXPECT_TRUE(other.WaitQuote("IBM")) << "without waiting for the next change";
}

TEST_F(QuotesSubscription, UnadvisedSinksHearNothingAndTheFeedIsToldWhenNobodyListens) {
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("MSFT"), 1), S_OK);
  ASSERT_EQ(quotes->AdviseSymbol(&other, CComBSTR("IBM"), 1), S_OK);
  // Both subscriptions must have reached the feed before one is taken back, so that the later
  // counts of UNSUB rest on a settled state.
  ASSERT_TRUE(feed->waitForSubscription("MSFT", 1));
  ASSERT_TRUE(feed->waitForSubscription("IBM", 1));
  ASSERT_EQ(quotes->UnadviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  EXPECT_EQ(sink.refs.load(), 1u) << "its MSFT subscription alone holds it";

  feed->setQuote(Ibm());
  auto msft = Ibm();
  msft.symbol = "MSFT";
  feed->setQuote(msft);
  ASSERT_TRUE(other.WaitQuote("IBM"));
  ASSERT_TRUE(sink.WaitQuote("MSFT"));  // came after the IBM quote, on the same thread
  // The MSFT quote has already arrived behind the IBM one, so an IBM quote for this sink would be
  // here by now.
  EXPECT_EQ(sink.quotes.count([](const Quote& q) { return q.symbol == "IBM"; }), 0u);
  // The feed is asked for the union of the flags of a symbol's sinks. The other sink still has
  // flag 1 on IBM, so the union is unchanged and nothing is sent.
  EXPECT_EQ(Requests(*feed, "UNSUB sym=IBM flags=1"), 0u) << "another sink still listens";

  // With the last IBM sink gone the union falls from 1 to 0, and that difference is what UNSUB
  // names.
  ASSERT_EQ(quotes->UnadviseAll(&other), S_OK);
  ASSERT_TRUE(feed->waitForRequest("UNSUB"));
  EXPECT_EQ(feed->waitForRequest("UNSUB")->line, "UNSUB sym=IBM flags=1");
  ASSERT_EQ(quotes->UnadviseAll(&sink), S_OK);
  ASSERT_TRUE(feed->waitForRequest("UNSUB", 2));
  // The second UNSUB is for MSFT alone: the sink's IBM subscription had ended before and is not
  // reported again.
  EXPECT_EQ(feed->waitForRequest("UNSUB", 2)->line, "UNSUB sym=MSFT flags=1");
  EXPECT_EQ(sink.refs.load(), 0u);
  EXPECT_EQ(other.refs.load(), 0u);
}

TEST_F(QuotesSubscription, TimeAndSalesPrintsReachOnTSData) {
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("EUR/USD"), 4), S_OK);
  // Waits until the feed has the subscription, so the print added next finds a subscriber.
  ASSERT_TRUE(feed->waitForSubscription("EUR/USD", 4));
  feed->addPrint(PrintRecord{"EUR/USD", "FX", 1.1025, 250000, 2, 112, 100, 3, 1700000001.5});
  auto p = sink.prints.waitFor([](const Print&) { return true; }, 1, kWait);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->symbol, "EUR/USD");
  EXPECT_EQ(p->market, "FX");
  EXPECT_EQ(p->price, 1.1025);
  EXPECT_EQ(p->size, 250000);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->condition, 112);
  EXPECT_EQ(p->conditionEx, 100);
  EXPECT_EQ(p->status, 3);
  EXPECT_DOUBLE_EQ(p->time, 25569.0 + 1700000001.5 / 86400.0);
  // Checked after the print has arrived, when the subscription is known to be delivering.
  EXPECT_EQ(sink.quotes.all().size(), 0u) << "flag 4 carries no level-1 quotes";
}

TEST_F(QuotesSubscription, Level2SizesAreDeliveredAndCachedByPriceAndSide) {
  feed->setDepth(DepthRecord{"/ESZ5", 1, 4500.25, 30});
  feed->setDepth(DepthRecord{"/ESZ5", 2, 4500.5, 12});
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("/ESZ5"), 2), S_OK);
  // Waits for both levels, bid and ask, as the sizes below are read from the cache without
  // waiting.
  ASSERT_TRUE(sink.depths.waitFor([](const Depth&) { return true; }, 2, kWait));
  auto size = [&](double price, enumMarketSide side) {
    // Starts at -1 because 0 is a real answer: it stands for a price and side with no level.
    LONG n = -1;
    EXPECT_EQ(quotes->GetCachedAggregateLevel2Size(CComBSTR("/ESZ5"), price, side, &n), S_OK);
    return n;
  };
  EXPECT_EQ(size(4500.25, msBid), 30);
  EXPECT_EQ(size(4500.5, msAsk), 12);
  // The same price on the other side is a level of its own, so the bid's 30 must not be answered
  // here.
  EXPECT_EQ(size(4500.25, msAsk), 0);
  // Doubles near 4500 lie about 9.1e-13 apart, so this sum is a different number from 4500.25, and
  // a lookup by exact equality would miss the level.
  EXPECT_EQ(size(4500.25 + 1e-12, msBid), 30) << "a price computed elsewhere still finds its level";
  // Size 0 takes the level away. Subscribers still hear of it, with side and price, so that they
  // can drop the level too.
  feed->setDepth(DepthRecord{"/ESZ5", 1, 4500.25, 0});
  auto removed = sink.depths.waitFor([](const Depth& d) { return d.size == 0; }, 1, kWait);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->side, msBid);
  EXPECT_EQ(removed->price, 4500.25);
  EXPECT_EQ(size(4500.25, msBid), 0);
  LONG n = 0;
  // A side outside the enumeration is refused rather than answered with size 0, which would look
  // like an empty level.
  EXPECT_EQ(quotes->GetCachedAggregateLevel2Size(CComBSTR("/ESZ5"), 1, static_cast<enumMarketSide>(7), &n),
            E_INVALIDARG);
  EXPECT_EQ(quotes->GetCachedAggregateLevel2Size(CComBSTR("/ESZ5"), 1, msBid, nullptr), E_POINTER);
}

TEST_F(QuotesSubscription, BadSubscriptionsAreRefused) {
  // The flags are the bits 1, 2 and 4, so a valid value lies between 1 and 7. 0 asks for nothing,
  // 8 is outside the three bits, and -1 has them all set along with others.
  struct Case {
    IZorQuotesNotify* sink;
    const char* symbol;
    LONG flags;
    HRESULT hr;
  } cases[] = {{nullptr, "IBM", 1, E_POINTER}, {&sink, "", 1, E_INVALIDARG},  {&sink, nullptr, 1, E_INVALIDARG},
               {&sink, "IBM", 0, E_INVALIDARG}, {&sink, "IBM", 8, E_INVALIDARG}, {&sink, "IBM", -1, E_INVALIDARG}};
  for (const Case& c : cases) {
    // Stays a null BSTR when the case has no symbol, which keeps the null case apart from the
    // empty string.
    CComBSTR symbol;
    if (c.symbol) symbol = c.symbol;
    EXPECT_EQ(quotes->AdviseSymbol(c.sink, symbol, c.flags), c.hr) << (c.symbol ? c.symbol : "null") << c.flags;
  }
  // A refused call must not keep a reference, or the sink would be held with no subscription to
  // end.
  EXPECT_EQ(sink.refs.load(), 0u);
  EXPECT_EQ(quotes->UnadviseAll(nullptr), E_POINTER);
  EXPECT_EQ(quotes->UnadviseAll(&sink), S_OK) << "nothing to end is no error";
  // Ending takes flags the sink never had, here 7 for a symbol without a subscription, and still
  // succeeds.
  EXPECT_EQ(quotes->UnadviseSymbol(&sink, CComBSTR("IBM"), 7), S_OK);
}

TEST_F(QuotesSubscription, SinkMayUnadviseFromInsideItsCallback) {
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  // The callback calls back into the quote server that is calling it. Delivering a quote while
  // holding a non-recursive lock that UnadviseAll also takes would hang here.
  sink.onQuote = [&](const Quote&) { quotes->UnadviseAll(&sink); };
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  ASSERT_TRUE(sink.WaitQuote("IBM"));
  ASSERT_TRUE(feed->waitForRequest("UNSUB"));
  EXPECT_EQ(sink.refs.load(), 0u);
}

TEST_F(QuotesSubscription, IntradayBorrowTravelsWithTheSymbolsQuotes) {
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  // Set before the symbol has a subscription or a quote: the value is kept per symbol and added to
  // the quotes that come later.
  ASSERT_EQ(priv->SetIntradayBorrow(CComBSTR("IBM"), -1.0), S_OK);
  EXPECT_EQ(priv->SetIntradayBorrow(nullptr, 1.0), E_INVALIDARG);
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  auto q = sink.WaitQuote("IBM");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->borrow, -1.0);
}

// A thread of a single-threaded apartment gets its quotes and the events of
// a quote server it advised on itself, while it pumps; a free-threaded sink
// is called on the quote server's thread even when advised there.
TEST_F(QuotesSubscription, ApartmentThreadsGetTheirCallbacksOnThemselves) {
  feed->setQuote(Ibm());
  // Declared outside the thread, as the sinks must outlive their subscriptions; the thread ends
  // these before it is joined.
  FreeThreadedSink freeSink;
  DWORD staThread = 0;
  // Filled on the apartment's thread and read here only after the join, so they need no lock.
  std::optional<Event> logon, closed;
  std::thread ui([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    staThread = GetCurrentThreadId();
    {
      CComPtr<IZorQuotes> q;
      ASSERT_EQ(q.CoCreateInstance(CLSID_ZorQuotes), S_OK);
      EventSink staEvents(q);
      DWORD staCookie = 0;
      // Advised on the apartment's own thread, since the thread that advises decides where a sink
      // that is not free-threaded is called.
      ASSERT_EQ(AtlAdvise(q, &staEvents, DIID__IZorQuotesEvents, &staCookie), S_OK);
      CComQIPtr<IZorQuotesPriv> priv(q.p);
      priv->put_RemoteAddress(CComBSTR(feed->endpoint()));
      priv->put_UserName(CComBSTR("demo"));
      priv->put_Password(CComBSTR("secret"));
      ASSERT_EQ(q->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
      ASSERT_EQ(q->AdviseSymbol(&freeSink, CComBSTR("IBM"), 1), S_OK);
      // Like a dialog: the first matching quote ends its subscription.
      other.onQuote = [&](const Quote&) { q->UnadviseAll(&other); };
      ASSERT_EQ(q->AdviseSymbol(&other, CComBSTR("IBM"), 1), S_OK);
      VARIANT_BOOL started;
      ASSERT_EQ(q->Connect(&started), S_OK);
      // Calls into the apartment arrive while its thread pumps messages, so a plain blocking wait
      // here would hold up the very callbacks it waits for. All four must have come before going
      // on.
      EXPECT_TRUE(PumpUntil([&] {
        return staEvents.Count(DISPID_Quotes_OnLogonSucceed) == 1 && !sink.quotes.all().empty() &&
               !freeSink.quotes.all().empty() && !other.quotes.all().empty();
      }));
      // A wait of 0 ms only fetches what is there: the count above has already seen this event.
      logon = staEvents.WaitFor(DISPID_Quotes_OnLogonSucceed, 1, milliseconds(0));
      EXPECT_EQ(q->Disconnect(), S_OK);  // waits for the quote server's thread, pumping
      // Here too nothing is waited for, so OnClose must have been delivered while Disconnect was
      // pumping.
      closed = staEvents.WaitFor(DISPID_Quotes_OnClose, 1, milliseconds(0));
      AtlUnadvise(q, DIID__IZorQuotesEvents, staCookie);
      // The other sink is missing here because it ended its own subscription in its callback.
      q->UnadviseAll(&sink);
      q->UnadviseAll(&freeSink);
    }
    CoUninitialize();
  });
  ui.join();
  // Failed assertions inside the thread only leave its function, so the results are checked for
  // presence before they are read.
  ASSERT_TRUE(logon);
  EXPECT_EQ(logon->thread, staThread);
  EXPECT_EQ(logon->state, csLoggedOn);
  ASSERT_TRUE(closed);
  EXPECT_EQ(sink.quotes.all().front().thread, staThread);
  EXPECT_EQ(other.quotes.all().front().thread, staThread);
  // Advised on the same thread as the others and yet called elsewhere: what counts for this sink
  // is that it is free-threaded.
  EXPECT_NE(freeSink.quotes.all().front().thread, staThread);
  EXPECT_EQ(other.refs.load(), 0u);
  EXPECT_EQ(sink.refs.load(), 0u);
  EXPECT_EQ(freeSink.refs.load(), 0u);
}

}  // namespace
}  // namespace quotestest

namespace quotestest {
namespace {
// A late-bound caller: the method's id by name, arguments last first.
HRESULT CallByName(IZorQuotes* quotes, const wchar_t* name, std::vector<CComVariant> args, VARIANT* result) {
  // GetIDsOfNames takes non-const strings, hence the cast; the name is only looked up.
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = quotes->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  // An unknown name ends here with the lookup's own error, and nothing is invoked.
  if (FAILED(hr)) return hr;
  // Bitwise copies whose contents args still owns; it is a parameter and lives until Invoke has
  // returned.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  return quotes->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

TEST_F(QuotesSubscription, ALateBoundCallerSubscribesItsSinkByName) {
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  CComVariant none;
  // The sink goes in as a plain IUnknown, the way a script would hand it over, and has to be
  // recognised as a notify sink by the call.
  ASSERT_EQ(CallByName(quotes, L"AdviseSymbol", {CComVariant(static_cast<IUnknown*>(&sink)), CComVariant("IBM"),
                                                  CComVariant(LONG{1})},
                       &none),
            S_OK);
  ASSERT_TRUE(sink.WaitQuote("IBM"));
  CComVariant state;
  // The name is written in lower case on purpose: names are looked up without regard to case.
  ASSERT_EQ(CallByName(quotes, L"getconnectionstate", {}, &state), S_OK);
  // The method's out parameter comes back as the call's result, with the enumeration as a 32-bit
  // integer.
  EXPECT_EQ(state.vt, VT_I4);
  EXPECT_EQ(state.lVal, csLoggedOn);
  // A snapshot takes the record it fills besides the symbol.
  EXPECT_EQ(CallByName(quotes, L"GetQuoteSnapshot", {CComVariant("IBM")}, &state), DISP_E_BADPARAMCOUNT);
  ASSERT_EQ(CallByName(quotes, L"UnadviseAll", {CComVariant(static_cast<IUnknown*>(&sink))}, &none), S_OK);
}
}  // namespace
}  // namespace quotestest
