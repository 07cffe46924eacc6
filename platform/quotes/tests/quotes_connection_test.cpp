// The quote server from a fresh registry against the test feed: activation,
// connecting and logging on with its states and events, refusals and
// failures, the feed going away, a move to another feed, and final release.
#include "CQuoteSink2.h"
#include "com/marshal.h"
#include "quotes_test_support.h"
#include <zortest/mapped.h>

namespace quotestest {
namespace {

std::string RemoteAddress(IZorQuotes* quotes) {
  CComBSTR address;
  EXPECT_EQ(quotes->GetRemoteAddress(&address), S_OK);
  return address.ToUtf8();
}

enumConnectionState State(IZorQuotes* quotes) {
  // Starts from a state that no test expects, so a call that succeeds without writing the state
  // still fails the caller's comparison.
  enumConnectionState state = csReserved5;
  EXPECT_EQ(quotes->GetConnectionState(&state), S_OK);
  return state;
}

using QuotesConnection = QuotesTest;

TEST_F(QuotesConnection, ActivatesAsAFreeThreadedObjectAndCreatesSeparateOnes) {
  // SetUp registered the module into an empty registry and created one.
  EXPECT_TRUE(ZorIsFreeThreaded(quotes));
  CComPtr<IZorQuotes> second;
  ASSERT_EQ(second.CoCreateInstance(CLSID_ZorQuotes), S_OK);
  // Each activation must make its own object; a shared one would mix the callers' addresses,
  // logins and subscriptions.
  EXPECT_NE(second.p, quotes.p);
  EXPECT_EQ(State(quotes), csNotConnected);
  EXPECT_EQ(RemoteAddress(quotes), "");
}

// A caller built against the interface's binary layout reaches each method
// at its slot: called here through the table of function pointers itself.
TEST_F(QuotesConnection, PrivateInterfaceMethodsSitAtTheirSlots) {
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  ASSERT_TRUE(priv);
  // A COM interface pointer points to an object whose first word is the address of its method
  // table. Slots 0 to 2 are those of IUnknown, so the interface's own methods start at slot 3.
  void* const* slots = *reinterpret_cast<void* const* const*>(priv.p);
  auto text = [&](int slot, const std::string& value) {
    // The interface pointer goes first, as the hidden object argument of a method call. The
    // temporary CComBSTR lives until the call has returned.
    return reinterpret_cast<HRESULT (*)(IZorQuotesPriv*, BSTR)>(slots[slot])(priv, CComBSTR(value));
  };
  auto borrow = reinterpret_cast<HRESULT (*)(IZorQuotesPriv*, BSTR, double)>(slots[3]);
  // Set before there is a connection or a quote; the value is looked for again in the quote
  // delivered at the end of this test.
  EXPECT_EQ(borrow(priv, CComBSTR("IBM"), -1.0), S_OK);
  EXPECT_EQ(text(4, feed->endpoint()), S_OK);  // put_RemoteAddress
  EXPECT_EQ(text(7, "secret"), S_OK);          // put_Password
  EXPECT_EQ(text(9, "demo"), S_OK);            // put_UserName
  // These slots must stay filled although they do nothing, because removing one would shift each
  // method behind it.
  for (int unused : {5, 6, 8})
    EXPECT_EQ(reinterpret_cast<HRESULT (*)(IZorQuotesPriv*)>(slots[unused])(priv), E_NOTIMPL) << unused;

  EXPECT_EQ(RemoteAddress(quotes), feed->endpoint());
  feed->setQuote(Ibm());
  VARIANT_BOOL started = VARIANT_FALSE;
  ASSERT_EQ(quotes->Connect(&started), S_OK);
  ASSERT_TRUE(events->WaitFor(DISPID_Quotes_OnLogonSucceed)) << "user and password each reached its own setter";
  auto login = feed->waitForRequest("LOGIN");
  ASSERT_TRUE(login && login->parsed);
  EXPECT_EQ(login->parsed->text("user"), "demo");
  // The digest is worked out again from the plain password, so the test fails if slots 7 and 9 are
  // swapped.
  EXPECT_EQ(login->parsed->text("pass"), testservers::feedPasswordDigest("secret"));
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  auto quote = sink.WaitQuote("IBM");
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote->borrow, -1.0);
  EXPECT_EQ(quotes->UnadviseAll(&sink), S_OK);
}

TEST_F(QuotesConnection, ConnectReturnsAtOnceAndEventsReportEachState) {
  // The blanks around the endpoint are deliberate: the address read back below must be without
  // them.
  ConnectTo(" " + feed->endpoint() + " ");
  auto connected = events->WaitFor(DISPID_Quotes_OnConnect);
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->error, 0);
  // The state stored with the event is compared. Asking the server here could already give
  // csLoggedOn, since the login goes on meanwhile.
  EXPECT_EQ(connected->state, csConnected);
  auto logon = events->WaitFor(DISPID_Quotes_OnLogonSucceed);
  ASSERT_TRUE(logon);
  EXPECT_EQ(logon->state, csLoggedOn);
  EXPECT_EQ(State(quotes), csLoggedOn);
  EXPECT_EQ(RemoteAddress(quotes), feed->endpoint()) << "trimmed, as set";

  auto login = feed->waitForRequest("LOGIN");
  ASSERT_TRUE(login && login->parsed);
  EXPECT_EQ(login->parsed->text("user"), "demo");
  EXPECT_EQ(login->parsed->text("pass"), testservers::feedPasswordDigest("secret"));
  EXPECT_EQ(login->line.find("secret"), std::string::npos) << "only the digest travels";
  // Events of the quote server's own thread, not the caller's.
  EXPECT_NE(connected->thread, GetCurrentThreadId());

  VARIANT_BOOL again = VARIANT_FALSE;
  // A second Connect answers VARIANT_TRUE as well, so the answer alone does not show whether a new
  // connection was begun. The count of OnConnect events after Disconnect settles that.
  EXPECT_EQ(quotes->Connect(&again), S_OK);
  EXPECT_EQ(again, VARIANT_TRUE);
  EXPECT_EQ(State(quotes), csLoggedOn) << "a standing connection is kept";

  EXPECT_EQ(quotes->Disconnect(), S_OK);
  EXPECT_EQ(State(quotes), csNotConnected);
  // Every connection's thread has ended once Disconnect returned: a second
  // one would have reported itself by now.
  EXPECT_EQ(events->Count(DISPID_Quotes_OnConnect), 1u) << "a standing connection is kept";
  auto closed = events->WaitFor(DISPID_Quotes_OnClose);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->error, 0);
  EXPECT_EQ(closed->state, csNotConnected);
  EXPECT_TRUE(feed->waitForClosed(1));
  // Disconnect without a connection succeeds and raises no second OnClose.
  EXPECT_EQ(quotes->Disconnect(), S_OK);
  EXPECT_EQ(events->Count(DISPID_Quotes_OnClose), 1u) << "nothing more to close";
}

TEST_F(QuotesConnection, DeniedLoginClosesWithAccessDenied) {
  ConnectTo(feed->endpoint(), "wrong");
  auto closed = events->WaitFor(DISPID_Quotes_OnClose);
  ASSERT_TRUE(closed);
  // 10013 is the Windows Sockets code for access denied. A refused login is thus told apart from
  // an orderly close, which reports 0.
  EXPECT_EQ(closed->error, 10013);
  EXPECT_EQ(closed->state, csNotConnected);
  EXPECT_EQ(events->Count(DISPID_Quotes_OnLogonSucceed), 0u);
  EXPECT_EQ(events->WaitFor(DISPID_Quotes_OnConnect)->error, 0) << "the connection itself was made";
}

TEST_F(QuotesConnection, FailedConnectionsAreReportedByOnConnect) {
  struct Case {
    std::string address;
    // The first three addresses do not parse and give 10022, invalid argument. The last one is
    // well formed and fails only when its name is looked up, with 11001, host not found; names
    // under .invalid are reserved and do not resolve.
    LONG error;
  } cases[] = {{"", 10022}, {"127.0.0.1:0", 10022}, {"127.0.0.1:x", 10022}, {"no-such-host.invalid", 11001}};
  size_t n = 0;
  for (const Case& c : cases) {
    ConnectTo(c.address);
    // Events pile up over the cases, so each round waits for one more OnConnect than the last;
    // waiting for the first again would return the event of an earlier case.
    auto e = events->WaitFor(DISPID_Quotes_OnConnect, ++n);
    ASSERT_TRUE(e) << c.address;
    EXPECT_EQ(e->error, c.error) << c.address;
    EXPECT_EQ(e->state, csNotConnected) << c.address;
  }
  EXPECT_EQ(events->Count(DISPID_Quotes_OnClose), 0u) << "no connection, nothing closed";
  EXPECT_EQ(State(quotes), csNotConnected);
}

TEST_F(QuotesConnection, RefusedPortIsReported) {
  std::string address;
  {
    // The peer lives only in this block. Its address names a port that was just in use and has no
    // listener once the block ends, which makes the connection refused (10061).
    ScriptedPeer gone;
    address = gone.Address();
  }
  ConnectTo(address);
  auto e = events->WaitFor(DISPID_Quotes_OnConnect);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->error, 10061);
}

TEST_F(QuotesConnection, FeedGoingAwayClosesAndForgetsItsQuotes) {
  feed->setQuote(Ibm());
  ConnectAndLogOn();
  QUOTERECORD r{};
  // Puts the quote into the cache first. Without this the empty answer after the feed has stopped
  // would prove nothing.
  ASSERT_EQ(quotes->WaitQuoteSnapshot(CComBSTR("IBM"), 2000, &r), S_OK);
  EXPECT_EQ(ReadQuote(r).symbol, "IBM");
  // The strings in a filled record belong to the caller.
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarket);

  feed->stop();
  auto closed = events->WaitFor(DISPID_Quotes_OnClose);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->error, 0) << "an orderly close";
  EXPECT_EQ(State(quotes), csNotConnected);
  QUOTERECORD none{};
  // A missing quote is no error: the call answers S_OK and leaves the symbol null, which is how
  // callers tell the difference.
  EXPECT_EQ(quotes->GetQuoteSnapshot(CComBSTR("IBM"), &none), S_OK);
  EXPECT_EQ(none.bstrSymbol, nullptr) << "a dead feed's quote is not served";

  // Nothing reconnects by itself; a new Connect does.
  feed->start();
  VARIANT_BOOL started;
  ASSERT_EQ(quotes->Connect(&started), S_OK);
  // Waits for the second logon, because the first one is still in the recorded events.
  EXPECT_TRUE(events->WaitFor(DISPID_Quotes_OnLogonSucceed, 2));
}

TEST_F(QuotesConnection, OverlongFeedLineEndsTheConnection) {
  ScriptedPeer peer;
  ConnectTo(peer.Address());
  ASSERT_TRUE(peer.Accept());
  // Takes the login line off the connection before answering it.
  ASSERT_TRUE(peer.ReadLine());
  // The LOGON line is complete and within the limit, so it is the second line that ends the
  // connection: 5000 letters exceed the 4096 bytes a line may have. The close then carries 10040,
  // message too long.
  ASSERT_TRUE(peer.Write("LOGON\nQ sym=" + std::string(5000, 'X') + "\n"));
  auto closed = events->WaitFor(DISPID_Quotes_OnClose);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->error, 10040);
  EXPECT_TRUE(peer.WaitClosed());
}

TEST_F(QuotesConnection, MovesToAnotherFeedAndSubscribesThereAgain) {
  ConnectAndLogOn();
  // Flags 5 are 1 and 4 together, level-1 quotes and time-and-sales prints. Both must turn up at
  // the second feed.
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 5), S_OK);
  ASSERT_TRUE(feed->waitForSubscription("IBM", 5));

  testservers::QuoteFeed second(FeedOptions());
  second.start();
  second.setQuote(Ibm());
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  // The new address is readable at once but the standing connection stays on the old feed.
  // Disconnect has to come before Connect, which would otherwise keep that connection.
  ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(second.endpoint())), S_OK);
  EXPECT_EQ(RemoteAddress(quotes), second.endpoint());
  ASSERT_EQ(quotes->Disconnect(), S_OK);
  VARIANT_BOOL started;
  ASSERT_EQ(quotes->Connect(&started), S_OK);
  ASSERT_TRUE(events->WaitFor(DISPID_Quotes_OnLogonSucceed, 2));
  // AdviseSymbol is not called again here, so the request can only come from the subscriptions the
  // quote server kept.
  EXPECT_TRUE(second.waitForSubscription("IBM", 5)) << "subscriptions outlive their connection";
  EXPECT_TRUE(sink.WaitQuote("IBM"));
  EXPECT_EQ(quotes->UnadviseAll(&sink), S_OK);
  second.stop();
}

TEST_F(QuotesConnection, FinalReleaseClosesTheFeedLetsGoOfEverySinkAndTheModuleUnloads) {
  ConnectAndLogOn();
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("IBM"), 1), S_OK);
  ASSERT_EQ(quotes->AdviseSymbol(&sink, CComBSTR("MSFT"), 4), S_OK);
  // One reference is held per sink and symbol, so two symbols make two.
  EXPECT_EQ(sink.refs.load(), 2u);
  // The event subscription holds references of its own and is ended by hand. The cookie is cleared
  // because it no longer stands for a subscription.
  AtlUnadvise(quotes, DIID__IZorQuotesEvents, cookie);
  cookie = 0;
  // Neither Disconnect nor UnadviseAll was called: the last release itself has to close the
  // connection and give back both sink references.
  quotes.Release();
  EXPECT_EQ(sink.refs.load(), 0u);
  EXPECT_TRUE(feed->waitForClosed(1));
  EXPECT_EQ(events->refs.load(), 0u);
  // Asks COM to unload the modules that report themselves unused. One object or reference left
  // behind in the module would keep it mapped and fail the check below.
  CoFreeUnusedLibraries();
  EXPECT_FALSE(zortest::IsMapped(std::string(ZOR_LIB_DIR) + "/libZorQuote.so"))
      << "nothing of the module is in use any more";
}

// The session manager's receiver: the suite's sink template with the
// free-threaded marshaler, asking the state inside each handler.
class SessionHandlers : public QuotesEvents {
 public:
  // The pointer is kept without a reference, so the quote server must outlive this object.
  explicit SessionHandlers(IZorQuotes* quotes) : m_quotes(quotes) {}
  void Quotes_OnConnect(LONG code) override { Record(DISPID_Quotes_OnConnect, code); }
  void Quotes_OnClose(LONG code) override { Record(DISPID_Quotes_OnClose, code); }
  void Quotes_OnLogonSucceed() override { Record(DISPID_Quotes_OnLogonSucceed, 0); }
  testservers::Recorder<Event> events;

 private:
  // Runs inside the handler, on the thread that raised the event, so the state belongs to that
  // event. If the call fails, csReserved5 remains and shows up in the comparison.
  void Record(DISPID dispid, LONG code) {
    Event e{dispid, code, csReserved5, GetCurrentThreadId()};
    m_quotes->GetConnectionState(&e.state);
    events.add(e);
  }
  IZorQuotes* m_quotes;
};

TEST_F(QuotesConnection, SessionManagersSinkHearsEveryEventWithItsState) {
  SessionHandlers handlers(quotes);
  // Declared after the handlers it points to, and therefore destroyed before them.
  CQuoteSink2<SessionHandlers> quoteSink(&handlers, TRUE);
  // Advised before connecting, or the first OnConnect could be missed and the positions checked
  // below would shift.
  ASSERT_EQ(quoteSink.DispEventAdvise(quotes), S_OK);
  ConnectAndLogOn();
  auto all = [](const Event&) { return true; };
  // Both events must be in before Disconnect, which could otherwise cut off the login and leave no
  // logon event to check.
  ASSERT_TRUE(handlers.events.waitFor(all, 2, kWait));
  ASSERT_EQ(quotes->Disconnect(), S_OK);
  ASSERT_TRUE(handlers.events.waitFor(all, 3, kWait));
  auto seen = handlers.events.all();
  EXPECT_EQ(seen[0].dispid, DISPID_Quotes_OnConnect);
  EXPECT_EQ(seen[0].error, 0);
  EXPECT_EQ(seen[0].state, csConnected);
  EXPECT_EQ(seen[1].dispid, DISPID_Quotes_OnLogonSucceed);
  EXPECT_EQ(seen[1].state, csLoggedOn);
  EXPECT_EQ(seen[2].dispid, DISPID_Quotes_OnClose);
  EXPECT_EQ(seen[2].state, csNotConnected);
  // Ended while the sink and its handlers still exist, since both are local to this test.
  EXPECT_EQ(quoteSink.DispEventUnadvise(quotes), S_OK);
}

}  // namespace
}  // namespace quotestest
