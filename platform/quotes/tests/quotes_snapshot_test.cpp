// Snapshots: at once from the cache, and the waiting kind that asks the feed
// (answered, refused, across the login, timed out, cut short).
#include <future>
#include <thread>
#include <vector>

#include "quotes_test_support.h"
#include "win/timer_clock.h"

namespace quotestest {
namespace {

using QuotesSnapshot = QuotesTest;

// The quote of a snapshot call; frees the record's strings.
Quote Take(QUOTERECORD& r) {
  // Reads the strings into the result before they are freed below.
  Quote q = ReadQuote(r);
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarket);
  SysFreeString(r.bstrExtra1);
  SysFreeString(r.bstrExtra2);
  // Clears the freed pointers, so the record can be filled or taken again without freeing a string
  // twice.
  r = QUOTERECORD{};
  return q;
}

// Expects S_OK even where no quote can come; callers look at symbolNull to see whether there was
// one.
Quote Wait(IZorQuotes* quotes, const char* symbol, LONG ms = 2000) {
  QUOTERECORD r{};
  EXPECT_EQ(quotes->WaitQuoteSnapshot(CComBSTR(symbol), ms, &r), S_OK);
  return Take(r);
}

Quote Cached(IZorQuotes* quotes, const char* symbol) {
  QUOTERECORD r{};
  EXPECT_EQ(quotes->GetQuoteSnapshot(CComBSTR(symbol), &r), S_OK);
  return Take(r);
}

TEST_F(QuotesSnapshot, WaitingSnapshotAsksTheFeedAndTheAnswerIsCached) {
  feed->setQuote(Ibm());
  EXPECT_TRUE(Cached(quotes, "IBM").symbolNull);
  // This returns S_OK with an empty record, just as an unanswered wait does, so a caller cannot
  // tell the two apart by the result code.
  EXPECT_TRUE(Wait(quotes, "IBM").symbolNull) << "no connection: nothing to wait for";
  ConnectAndLogOn();
  EXPECT_TRUE(Cached(quotes, "IBM").symbolNull) << "never asked for";
  Quote q = Wait(quotes, "IBM");
  EXPECT_EQ(q.symbol, "IBM");
  EXPECT_EQ(q.market, "NYSE");
  EXPECT_EQ(q.last, 101.25);
  // The first SNAP the feed received is the one for IBM, so the earlier wait without a connection
  // was not queued and sent later.
  EXPECT_EQ(feed->waitForRequest("SNAP")->line, "SNAP sym=IBM");
  Quote cached = Cached(quotes, "IBM");
  EXPECT_EQ(cached.symbol, "IBM");
  EXPECT_EQ(cached.ask, 101.3);

  Quote none = Wait(quotes, "NONE");
  EXPECT_TRUE(none.symbolNull) << "the feed has none";
  QUOTERECORD r{};
  // A missing record is an error, while a null symbol merely finds no quote and leaves the record
  // empty.
  EXPECT_EQ(quotes->GetQuoteSnapshot(CComBSTR("IBM"), nullptr), E_POINTER);
  EXPECT_EQ(quotes->WaitQuoteSnapshot(CComBSTR("IBM"), 10, nullptr), E_POINTER);
  EXPECT_EQ(quotes->WaitQuoteSnapshot(nullptr, 10, &r), S_OK);
  EXPECT_EQ(r.bstrSymbol, nullptr);
}

TEST_F(QuotesSnapshot, LiveQuoteIsAnsweredWithoutAskingAndOptionsComeFromTheSameCache) {
  auto option = Ibm();
  option.symbol = "+IBM 250117C00100000";
  option.strike = 100;
  option.expiryMonth = 1;
  option.expiryYear = 2025;
  feed->setQuote(option);
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR(option.symbol), 1), S_OK);
  // The subscription's quote must have arrived before the snapshot is asked for; otherwise the
  // wait could rightly send a SNAP and the check on the first SNAP below would fail.
  ASSERT_TRUE(sink.WaitQuote(option.symbol));
  Quote q = Wait(quotes, option.symbol.c_str());
  EXPECT_EQ(q.strike, 100);
  EXPECT_EQ(q.expMonth, 1);
  EXPECT_EQ(q.expYear, 2025);
  // A later request on the same connection, which the feed receives in order:
  // a request for the option would have come first.
  EXPECT_TRUE(Wait(quotes, "NONE").symbolNull);
  auto snap = feed->waitForRequest("SNAP");
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->line, "SNAP sym=NONE") << "the option's quote came with its subscription, unasked";

  // The same cached quote is read through the other record type, so prices, strike and expiry must
  // match what the feed was given for the option.
  OPTIONSRECORD o{};
  ASSERT_EQ(quotes->GetOptionsSnapshot(CComBSTR(option.symbol), &o), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(o.bstrSymbol), option.symbol);
  EXPECT_EQ(o.dLast, 101.25);
  EXPECT_EQ(o.dBid, 101.2);
  EXPECT_EQ(o.dAsk, 101.3);
  EXPECT_EQ(o.dClose, 100);
  EXPECT_EQ(o.dStrikePrice, 100);
  EXPECT_EQ(o.lExpMonth, 1);
  EXPECT_EQ(o.lExpYear, 2025);
  SysFreeString(o.bstrSymbol);
  SysFreeString(o.bstrUnderlying);
  OPTIONSRECORD none{};
  ASSERT_EQ(quotes->GetOptionsSnapshot(CComBSTR("+NONE"), &none), S_OK);
  EXPECT_EQ(none.bstrSymbol, nullptr);
}

// A late-bound caller makes the record from the library's description and
// hands it by reference; the snapshot fills it as the vtable call does.
TEST_F(QuotesSnapshot, ALateBoundCallerGetsTheSnapshotInItsOwnRecord) {
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  IRecordInfo* info = nullptr;
  ASSERT_EQ(GetRecordInfoFromGuids(LIBID_ZORQUOTELib, 1, 0, 0, GUID_QUOTERECORD, &info), S_OK);
  IDispatch* dispatch = quotes;
  // Finds the method's id by name and invokes it. No result variant is passed, as the snapshot
  // comes back through the record argument.
  auto call = [&](const wchar_t* name, std::vector<CComVariant> args) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    // DISPPARAMS wants the last argument first. These are plain bitwise copies: args still owns
    // the contents, so the copies must not be cleared.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  };
  QUOTERECORD record;
  // Initialises the record before its first use, so that no stray pointer is taken for a string.
  ASSERT_EQ(info->RecordInit(&record), S_OK);
  VARIANT byRef;
  VariantInit(&byRef);
  // VT_BYREF makes the variant point at the caller's own record, which the call then fills in
  // place; pRecInfo tells the callee which structure it is.
  byRef.vt = VT_RECORD | VT_BYREF;
  byRef.record.pvRecord = &record;
  byRef.record.pRecInfo = info;
  ASSERT_EQ(call(L"WaitQuoteSnapshot", {CComVariant(L"IBM"), CComVariant(LONG{2000}), byRef}), S_OK);
  EXPECT_EQ(ReadQuote(record).symbol, "IBM");
  EXPECT_EQ(ReadQuote(record).last, 101.25);
  // Frees the strings of the first answer, which the next call would otherwise overwrite and leak.
  ASSERT_EQ(info->RecordClear(&record), S_OK);
  ASSERT_EQ(call(L"GetQuoteSnapshot", {CComVariant(L"IBM"), byRef}), S_OK);
  EXPECT_EQ(ReadQuote(record).market, "NYSE");
  ASSERT_EQ(info->RecordClear(&record), S_OK);
  // A quote record is not an options record.
  EXPECT_EQ(call(L"GetOptionsSnapshot", {CComVariant(L"IBM"), byRef}), DISP_E_TYPEMISMATCH);
  // Gives back the reference that GetRecordInfoFromGuids handed out.
  info->Release();
}

TEST_F(QuotesSnapshot, BookOfASymbolOnlyAskedAboutIsKept) {
  feed->setQuote(Ibm());
  // Side 1 is the bid, as the msBid query below shows.
  feed->setDepth(testservers::DepthRecord{"IBM", 1, 101.2, 300});
  ConnectAndLogOn();
  ASSERT_EQ(Wait(quotes, "IBM").symbol, "IBM");
  // The book follows the answer, and comes before the next answer.
  ASSERT_TRUE(Wait(quotes, "NONE").symbolNull);
  LONG size = 0;
  // No AdviseSymbol was made for level 2, yet the size is found: asking for a snapshot is enough
  // for the symbol's book to be kept.
  ASSERT_EQ(quotes->GetCachedAggregateLevel2Size(CComBSTR("IBM"), 101.2, msBid, &size), S_OK);
  EXPECT_EQ(size, 300);
}

TEST_F(QuotesSnapshot, WaitingSnapshotAskedDuringTheLoginGoesOutAfterIt) {
  ScriptedPeer peer;
  ConnectTo(peer.Address());
  ASSERT_TRUE(peer.Accept());
  auto login = peer.ReadLine();
  ASSERT_TRUE(login);
  // A search limited to position 0 is a test for the beginning of the line. The digest behind
  // "pass=" is left out of the comparison.
  EXPECT_EQ(login->rfind("LOGIN user=demo pass=", 0), 0u);
  enumConnectionState state = csNotConnected;
  ASSERT_EQ(quotes->GetConnectionState(&state), S_OK);
  // The peer has read the login but not answered it, so the state holds here until LOGON is
  // written.
  EXPECT_EQ(state, csLoginSent);
  // The wait blocks, so it runs on a thread of its own while this one plays the feed. Whether it
  // begins before or after LOGON is written, its SNAP must be the next line the peer reads.
  auto waiting = std::async(std::launch::async, [&] { return Wait(quotes, "XYZ", 10000); });
  ASSERT_TRUE(peer.Write("LOGON\n"));
  auto snap = peer.ReadLine();
  ASSERT_TRUE(snap);
  EXPECT_EQ(*snap, "SNAP sym=XYZ");
  ASSERT_TRUE(peer.Write("S sym=XYZ mkt=ARCA last=5.5\n"));
  Quote q = waiting.get();
  EXPECT_EQ(q.symbol, "XYZ");
  EXPECT_EQ(q.market, "ARCA");
  EXPECT_EQ(q.last, 5.5);
}

TEST_F(QuotesSnapshot, UnansweredWaitEndsAtItsTimeOrWithTheConnection) {
  ScriptedPeer peer;
  ConnectTo(peer.Address());
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(peer.ReadLine());
  ASSERT_TRUE(peer.Write("LOGON\n"));
  ASSERT_TRUE(events->WaitFor(DISPID_Quotes_OnLogonSucceed));
  // The peer does not answer, so the wait runs out after 50 ms and gives an empty quote.
  EXPECT_TRUE(Wait(quotes, "SLOW", 50).symbolNull);
  EXPECT_EQ(peer.ReadLine(), "SNAP sym=SLOW");

  // Ten minutes is far longer than the test may take, so an early end can only come from
  // Disconnect.
  auto waiting = std::async(std::launch::async, [&] { return Wait(quotes, "SLOW", 600000); });
  // The request timed out above does not stand in for this one: SNAP is sent again. Reading it
  // also shows that the wait has begun before the connection is closed.
  EXPECT_EQ(peer.ReadLine(), "SNAP sym=SLOW");
  ASSERT_EQ(quotes->Disconnect(), S_OK);
  EXPECT_TRUE(waiting.get().symbolNull) << "a closed connection answers nothing";
}

// The wait's time runs on the timer clock, also for a thread of a
// single-threaded apartment: a 2000 ms wait ends when the clock has moved
// 2000 ms on, not a moment before.
TEST_F(QuotesSnapshot, AnApartmentThreadsWaitEndsByTheTimerClock) {
  auto clock = std::make_shared<ManualTimerClock>();
  // Installed before the thread starts, so the wait below is timed by this clock from its
  // beginning.
  SetTimerClock(clock);
  const uint64_t start = clock->NowMs();
  ScriptedPeer peer;
  std::promise<Quote> answer;
  std::thread ui([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    {
      // The inner block releases the interface pointers before CoUninitialize; releasing them
      // afterwards would call into an apartment that is gone.
      CComPtr<IZorQuotes> q;
      ASSERT_EQ(q.CoCreateInstance(CLSID_ZorQuotes), S_OK);
      CComQIPtr<IZorQuotesPriv> priv(q.p);
      priv->put_RemoteAddress(CComBSTR(peer.Address().c_str()));
      priv->put_UserName(CComBSTR("demo"));
      priv->put_Password(CComBSTR("secret"));
      VARIANT_BOOL started;
      ASSERT_EQ(q->Connect(&started), S_OK);
      answer.set_value(Wait(q, "SLOW", 2000));  // asked while the login is under way
      q->Disconnect();
    }
    CoUninitialize();
  });
  std::future<Quote> waiting = answer.get_future();
  // The peer accepts but writes no LOGON, so no answer can end the wait and only the clock is left
  // to do it.
  EXPECT_TRUE(peer.Accept());
  // The clock may move only once the wait's timer is set. Moved earlier, it would shift the wait's
  // start, and start + 2000 would no longer be its end.
  EXPECT_TRUE(clock->WaitForArmed([&](uint64_t due) { return due == start + 2000; }, kWait));
  // Takes the clock to start + 1999, one short of the due time; the real 100 ms below give a wait
  // that ends too early the chance to show itself.
  clock->Advance(1999);
  EXPECT_TRUE(clock->Settle(10000));
  EXPECT_EQ(waiting.wait_for(milliseconds(100)), std::future_status::timeout) << "1 ms is left";
  clock->Advance(1);
  ASSERT_EQ(waiting.wait_for(kWait), std::future_status::ready);
  EXPECT_TRUE(waiting.get().symbolNull);
  // The thread uses the peer, the promise and the clock, so it is joined before the clock is taken
  // away and the locals are destroyed.
  ui.join();
  SetTimerClock(nullptr);
}

}  // namespace
}  // namespace quotestest
