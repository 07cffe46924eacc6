/*
 * Gives the quote server tests their recording sinks, a scripted feed peer and a fixture. What the
 * server calls back is copied into plain structs with the id of the calling thread and added to a
 * recorder, so a test can wait for it from another thread. The fixture brings up registry, module,
 * COM, feed, server and event sink in that order and takes them down from the server's side first.
 * ScriptedPeer stands in for the feed: Accept has to succeed before its reading, writing or
 * waiting for a close can work, as these use the accepted connection.
 */
#include "quotes_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zortest/registration.h>

#include "com/marshal.h"
#include "win/message.h"

namespace quotestest {

bool PumpUntil(const std::function<bool()>& done, milliseconds timeout) { return zortest::PumpUntil(done, timeout); }

HRESULT EventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  Event e;
  e.dispid = dispid;
  // Only an event with exactly one VT_I4 argument carries an error code here; with other arguments
  // e.error stays 0.
  if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_I4) e.error = params->rgvarg[0].lVal;
  // As the session manager does: the state is asked inside the handler.
  m_quotes->GetConnectionState(&e.state);
  e.thread = GetCurrentThreadId();
  events.add(e);
  return S_OK;
}

Quote ReadQuote(const QUOTERECORD& r) {
  Quote q;
  // Kept apart from the text, since a std::string cannot tell a null BSTR from an empty one, and a
  // null symbol is how a snapshot says there is no quote.
  q.symbolNull = r.bstrSymbol == nullptr;
  q.symbol = ZorUtf8FromBstr(r.bstrSymbol);
  q.market = ZorUtf8FromBstr(r.bstrMarket);
  q.last = r.dLast;
  q.bid = r.dBid;
  q.ask = r.dAsk;
  q.close = r.dClose;
  q.high = r.dHigh;
  q.low = r.dLow;
  q.open = r.dOpen;
  q.strike = r.dStrikePrice;
  q.borrow = r.dReserved;
  q.bidSize = r.lBidSize;
  q.askSize = r.lAskSize;
  q.lastSize = r.lLastTradeSize;
  q.volume = r.lTotalVolume;
  q.flags = r.lFlags;
  q.expMonth = r.lExpMonth;
  q.expYear = r.lExpYear;
  q.tick = r.lTick;
  q.time = r.dtTradeTime;
  return q;
}

HRESULT NotifySink::OnQuoteData(QUOTERECORD* record) {
  Quote q = ReadQuote(*record);
  q.thread = GetCurrentThreadId();
  quotes.add(q);
  // The quote is recorded before the hook runs, so a test waiting in WaitQuote may go on while the
  // hook is still busy on the callback's thread.
  if (onQuote) onQuote(q);
  return S_OK;
}

HRESULT NotifySink::OnLevel2Data(LEVEL2RECORD* r) {
  depths.add(Depth{ZorUtf8FromBstr(r->bstrSymbol), r->dPrice, r->lSize, r->side, GetCurrentThreadId()});
  return S_OK;
}

HRESULT NotifySink::OnTSData(TSRECORD* r) {
  prints.add(Print{ZorUtf8FromBstr(r->bstrSymbol), ZorUtf8FromBstr(r->bstrMarket), r->dPrice, r->lSize,
                   r->lCondition, r->lType, r->lStatus, r->lConditionEx, r->dtTime, GetCurrentThreadId()});
  return S_OK;
}

FreeThreadedSink::FreeThreadedSink() {
  // The marshaler is aggregated with this sink as its outer object. The inner reference it hands
  // back is owned here and released in the destructor.
  CoCreateFreeThreadedMarshaler(static_cast<IZorQuotesNotify*>(this), &m_ftm);
}

FreeThreadedSink::~FreeThreadedSink() {
  if (m_ftm) m_ftm->Release();
}

HRESULT FreeThreadedSink::QueryInterface(REFIID riid, void** ppv) {
  // Only IMarshal goes to the marshaler, which makes COM pass the sink's direct pointer between
  // apartments of the process. Without a marshaler the base class answers.
  if (riid == IID_IMarshal && m_ftm) return m_ftm->QueryInterface(riid, ppv);
  return NotifySink::QueryInterface(riid, ppv);
}

ScriptedPeer::ScriptedPeer() {
  m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port in the address is still 0, so the system picks a free one; getsockname then reads
  // back which, for Address().
  if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(m_listen, 4) != 0 ||
      getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    ADD_FAILURE() << "scripted peer cannot listen";
  m_port = ntohs(a.sin_port);
}

ScriptedPeer::~ScriptedPeer() {
  if (m_conn >= 0) close(m_conn);
  if (m_listen >= 0) close(m_listen);
}

bool ScriptedPeer::Accept(milliseconds timeout) {
  pollfd p{m_listen, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(timeout.count())) != 1) return false;
  m_conn = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
  return m_conn >= 0;
}

std::optional<std::string> ScriptedPeer::ReadLine(milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Text left from an earlier read is used first. If "A\nB\n" comes in one read, this call
    // returns "A" and keeps "B\n", and the next returns "B" without touching the socket.
    size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    // The time left is worked out anew on each round, so a line that trickles in byte by byte
    // cannot stretch the wait past the deadline.
    auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{m_conn, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1) return std::nullopt;
    char buf[4096];
    ssize_t n = read(m_conn, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    m_buffer.append(buf, static_cast<size_t>(n));
  }
}

bool ScriptedPeer::Write(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a SIGPIPE
  // that would end the test process. A partial send is false too.
  return send(m_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool ScriptedPeer::WaitClosed(milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{m_conn, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1) return false;
    char buf[4096];
    // Bytes that still arrive are thrown away; end of stream (0) or a read error (-1) both count
    // as closed.
    if (read(m_conn, buf, sizeof buf) <= 0) return true;
  }
}

testservers::QuoteFeedOptions QuotesTest::FeedOptions() const {
  testservers::QuoteFeedOptions o;
  o.accounts["demo"] = "secret";
  return o;
}

void QuotesTest::SetUp() {
  dir.UseForRegistry();
  ASSERT_TRUE(zortest::Register("libZorQuote.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  feed = std::make_unique<testservers::QuoteFeed>(FeedOptions());
  feed->start();
  ASSERT_EQ(quotes.CoCreateInstance(CLSID_ZorQuotes), S_OK);
  events = std::make_unique<EventSink>(quotes);
  ASSERT_EQ(AtlAdvise(quotes, events.get(), DIID__IZorQuotesEvents, &cookie), S_OK);
}

void QuotesTest::TearDown() {
  // Unadvised while the server is still held, and the server is released before CoUninitialize.
  // The checks let this run after a SetUp that stopped half way.
  if (quotes && cookie) AtlUnadvise(quotes, DIID__IZorQuotesEvents, cookie);
  quotes.Release();
  if (feed) feed->stop();
  CoUninitialize();
}

void QuotesTest::ConnectTo(const std::string& address, const char* password) {
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  ASSERT_TRUE(priv);
  ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(address)), S_OK);
  // The blanks are deliberate input: put_UserName trims them, so the log-on is for the account
  // "demo".
  ASSERT_EQ(priv->put_UserName(CComBSTR(" demo ")), S_OK);
  ASSERT_EQ(priv->put_Password(CComBSTR(password)), S_OK);
  VARIANT_BOOL started = VARIANT_FALSE;
  ASSERT_EQ(quotes->Connect(&started), S_OK);
  EXPECT_EQ(started, VARIANT_TRUE);
}

void QuotesTest::ConnectAndLogOn() {
  ConnectTo(feed->endpoint());
  // Connect only starts the connection, so the log-on is awaited as an event.
  ASSERT_TRUE(events->WaitFor(DISPID_Quotes_OnLogonSucceed));
}

}  // namespace quotestest
