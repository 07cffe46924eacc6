/*
 * Runs the feed sessions. Connect makes an Attempt whose connection calls back into OnConnected,
 * OnLine and OnClosed; these ignore an attempt that is no longer m_current. The state climbs from
 * csConnecting through csConnected and csLoginSent to csLoggedOn, and only in the last are
 * subscriptions and snapshot questions sent; OnLogon sends those that piled up before. Feed lines
 * turn into cache entries, answers to waiters and notifications that Dispatch takes to the sinks.
 * Threads are joined and sinks released outside m_lock, because both can involve code that needs
 * that lock.
 */
#include "quote_service.h"


#include "com/marshal.h"
#include "com/objbase.h"
#include "quote_records.h"
#include "socket_errors.h"
#include "win/clock.h"
#include "win/handle.h"
#include "win/sync.h"
#include "win/thread.h"

namespace zorquotes {
namespace {

// The platform's wall clock, so a test's clock also stamps the quotes.
double NowSeconds() { return static_cast<double>(ZorNowUnixMs()) / 1e3; }

FeedLine SymbolLine(const char* verb, const std::string& symbol) { return FeedLine(verb).Add("sym", symbol); }

// A VT_I4 holds its value inline, so nothing needs clearing after the call.
void FireWithCode(EventsPoint* events, DISPID dispid, int32_t errorCode) {
  VARIANTARG arg;
  VariantInit(&arg);
  arg.vt = VT_I4;
  arg.lVal = errorCode;
  events->Fire(dispid, &arg, 1);
}
void FireOnConnect(EventsPoint* events, int32_t errorCode) { FireWithCode(events, DISPID_Quotes_OnConnect, errorCode); }
void FireOnClose(EventsPoint* events, int32_t errorCode) { FireWithCode(events, DISPID_Quotes_OnClose, errorCode); }

// Gives back one reference per list entry: those added by RouteOf and SinksOn, or those the table
// handed over in Remove and TakeAll. A sink listed twice is released twice.
void ReleaseAll(const std::vector<IZorQuotesNotify*>& sinks) {
  for (IZorQuotesNotify* sink : sinks) sink->Release();
}

}  // namespace

// One connection attempt: its connection and how far its events went. The
// callbacks hold the service for their duration, so a subscriber that
// releases the last reference inside one leaves nothing dangling.
struct QuoteService::Attempt final : FeedConnection::Listener {
  // The service owns its attempts by shared pointer; a shared pointer back would keep both alive
  // for good.
  explicit Attempt(std::weak_ptr<QuoteService> s) : service(std::move(s)), connection(this) {}

  void OnFeedConnected() override {
    if (auto s = service.lock()) s->OnConnected(this);
  }
  void OnFeedConnectFailed(int32_t error) override {
    if (auto s = service.lock()) s->OnConnectFailed(this, error);
  }
  void OnFeedLine(const FeedLine& line) override {
    if (auto s = service.lock()) s->OnLine(this, line);
  }
  void OnFeedClosed(int32_t error) override {
    if (auto s = service.lock()) s->OnClosed(this, error);
  }

  const std::weak_ptr<QuoteService> service;
  FeedConnection connection;
  // Under the service's lock.
  bool ended = false;        // failed, closed or stopped: a Connect starts anew
  bool closeFired = false;   // OnClose went out (or must not)
};

struct QuoteService::Waiter {
  // A manual-reset event stays set, so an answer that comes before the wait begins still ends it.
  explicit Waiter(std::string s) : symbol(std::move(s)), event(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Waiter() {
    if (event) CloseHandle(event);
  }
  const std::string symbol;
  const HANDLE event;
  // Under the service's lock.
  bool sent = false;
  // Set with quote left empty when the feed has no quote or its data ended. This is how
  // WaitSnapshot tells a negative answer from a time-out.
  bool answered = false;
  std::optional<QuoteValues> quote;
};

// Weak pointers to the service have expired by now, so feed callbacks that start from here on do
// nothing. If the owner has already called Shutdown, this call returns at once.
QuoteService::~QuoteService() { Shutdown(); }

void QuoteService::SetRemoteAddress(std::string address) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_address = std::move(address);
}

std::string QuoteService::RemoteAddress() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_address;
}

void QuoteService::SetUserName(std::string user) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_user = std::move(user);
}

void QuoteService::SetPasswordDigest(std::string digest) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_digest = std::move(digest);
}

enumConnectionState QuoteService::State() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state;
}

// Without a current attempt the line is dropped; nothing is queued for the next connection.
void QuoteService::SendLocked(const FeedLine& line) {
  if (m_current) m_current->connection.Send(line.Encode());
}

void QuoteService::AnswerWaitersLocked(const std::string& symbol, const std::optional<QuoteValues>& quote,
                                       bool sentOnly) {
  for (auto& w : m_waiters) {
    // With sentOnly, an answer to a question skips waiters whose own SNAP has not gone out yet. An
    // answered waiter is passed over, so a second line cannot replace its result.
    if (w->answered || w->symbol != symbol || (sentOnly && !w->sent)) continue;
    w->answered = true;
    w->quote = quote;
    SetEvent(w->event);
  }
}

// No answer can arrive for a connection that ended, so open waits finish now, without a quote, and
// do not run to their time-out. The waiters stay listed until their own threads remove them.
void QuoteService::EndFeedDataLocked() {
  m_cache.ClearFeedData();
  for (auto& w : m_waiters) {
    if (w->answered) continue;
    w->answered = true;
    w->quote.reset();
    SetEvent(w->event);
  }
}

void QuoteService::Connect() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_shutdown || (m_current && !m_current->ended)) return;
    // An ended attempt stays m_current until here. Its thread may still be running, and may even
    // be the caller if Connect is called from an event handler, so it is set aside to be joined.
    if (m_current) m_retired.push_back(std::move(m_current));
    m_current = std::make_shared<Attempt>(weak_from_this());
    m_state = csConnecting;
    // Started under the lock, so that a Disconnect on another thread cannot ask the attempt to
    // stop before it has started.
    m_current->connection.Start(m_address);
  }
  JoinRetired();
}

void QuoteService::Disconnect() {
  std::shared_ptr<Attempt> attempt;
  bool fire = false;
  EventsPoint* events = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Once it is out of m_current, callbacks of this attempt fail the IsCurrent test and change
    // nothing more.
    attempt = std::move(m_current);
    if (!attempt) return;
    // OnClose pairs with a successful OnConnect: an attempt stopped while still csConnecting fires
    // nothing. The test relies on the order of the state values.
    fire = m_state >= csConnected && !attempt->closeFired;
    attempt->ended = attempt->closeFired = true;
    attempt->connection.RequestStop();
    m_state = csNotConnected;
    EndFeedDataLocked();
    events = EventsLocked();
  }
  // The lock must be free here: the connection's thread may be waiting for it in a callback, and
  // joining it would then never end.
  Finish(std::move(attempt));
  JoinRetired();
  if (fire && events) FireOnClose(events, 0);
}

void QuoteService::Finish(std::shared_ptr<Attempt> attempt) {
  if (!attempt) return;
  // A thread cannot join itself. When an event handler or sink calls in on the connection's
  // thread, the attempt is parked for a later Connect, Disconnect or Shutdown to join.
  if (attempt->connection.OnConnectionThread()) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Shutdown has already emptied m_retired and will not look at it again, so nothing may be
    // parked after it.
    if (!m_shutdown) {
      m_retired.push_back(std::move(attempt));
      return;
    }
  }
  attempt->connection.Stop();
}

void QuoteService::JoinRetired() {
  std::vector<std::shared_ptr<Attempt>> done;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_retired.begin(); it != m_retired.end();) {
      // The caller's own connection thread is left in the list for the next call.
      if ((*it)->connection.OnConnectionThread()) {
        ++it;
      } else {
        done.push_back(std::move(*it));
        it = m_retired.erase(it);
      }
    }
  }
  // Joined from a private list after the lock is released, as callbacks on those threads may still
  // need it.
  for (auto& attempt : done) attempt->connection.Stop();
}

void QuoteService::Shutdown() {
  std::shared_ptr<Attempt> current;
  std::vector<std::shared_ptr<Attempt>> retired;
  std::vector<IZorQuotesNotify*> sinks;
  std::vector<std::shared_ptr<NotifyChannel>> channels;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_shutdown) return;
    // Set before anything is torn down: from here EventsLocked gives null, Advise refuses and
    // Dispatch drops its notifications.
    m_shutdown = true;
    current = std::move(m_current);
    retired.swap(m_retired);
    if (current) current->connection.RequestStop();
    m_state = csNotConnected;
    EndFeedDataLocked();
    // The table's references move to this list, so the sinks are released only after the
    // connections have been stopped and the lock is free.
    sinks = m_table.TakeAll();
    // Swapped into a local list, the channels lose the service's references at return, outside the
    // lock.
    channels.swap(m_channels);
  }
  Finish(std::move(current));
  for (auto& attempt : retired) Finish(std::move(attempt));
  ReleaseAll(sinks);
}

void QuoteService::OnConnected(Attempt* attempt) {
  EventsPoint* events;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!IsCurrent(attempt)) return;
    m_state = csConnected;
    events = EventsLocked();
  }
  if (events) FireOnConnect(events, 0);
  // The OnConnect handler ran without the lock and may have called Disconnect or Connect, so
  // attempt and state are tested again before the login goes out.
  std::lock_guard<std::mutex> guard(m_lock);
  if (!IsCurrent(attempt) || m_state != csConnected) return;
  // User and digest are read only now, so values set inside the OnConnect handler still count.
  SendLocked(FeedLine("LOGIN").Add("user", m_user).Add("pass", m_digest));
  m_state = csLoginSent;
}

void QuoteService::OnConnectFailed(Attempt* attempt, int32_t error) {
  EventsPoint* events;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!IsCurrent(attempt)) return;
    // The failure is reported through OnConnect; marking closeFired keeps an OnClose from
    // following it.
    attempt->ended = attempt->closeFired = true;
    m_state = csNotConnected;
    EndFeedDataLocked();
    events = EventsLocked();
  }
  if (events) FireOnConnect(events, error);
}

// Also the way out for a refused login, where the connection still stands and has to be told to
// stop. When that connection then reports its own end, closeFired suppresses a second OnClose. The
// attempt stays m_current, marked ended, until Connect or Disconnect takes it.
void QuoteService::OnClosed(Attempt* attempt, int32_t error) {
  EventsPoint* events;
  bool fire;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!IsCurrent(attempt)) return;
    fire = !attempt->closeFired;
    attempt->ended = attempt->closeFired = true;
    attempt->connection.RequestStop();
    m_state = csNotConnected;
    EndFeedDataLocked();
    events = EventsLocked();
  }
  if (fire && events) FireOnClose(events, error);
}

void QuoteService::OnLogon(Attempt* attempt) {
  EventsPoint* events;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // A second LOGON line finds csLoggedOn and is ignored, so subscriptions are not sent twice.
    if (!IsCurrent(attempt) || m_state != csLoginSent) return;
    m_state = csLoggedOn;
    // Subscriptions made before the login (or kept over a reconnection),
    // and the snapshots waited for meanwhile.
    for (auto& [symbol, flags] : m_table.AllFeedFlags()) {
      // Cleared before the SUB goes out, so that no level from earlier survives beside the book
      // the feed sends next.
      if (flags & kLevel2) m_cache.ClearBook(symbol);
      SendLocked(SymbolLine("SUB", symbol).Add("flags", flags));
    }
    for (auto& w : m_waiters) {
      // Marking a waiter as sent lets S and N answers reach it.
      if (w->answered || w->sent) continue;
      SendLocked(SymbolLine("SNAP", w->symbol));
      w->sent = true;
    }
    events = EventsLocked();
  }
  if (events) events->Fire(DISPID_Quotes_OnLogonSucceed, nullptr, 0);
}

void QuoteService::OnLine(Attempt* attempt, const FeedLine& line) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Lines still arriving from an attempt that was disconnected or replaced must not touch the
    // new one's cache.
    if (!IsCurrent(attempt)) return;
  }
  const std::string& verb = line.Verb();
  if (verb == "LOGON") return OnLogon(attempt);
  if (verb == "DENY") return OnClosed(attempt, kWsaEAccess);
  std::string symbol = line.Text("sym");
  if (symbol.empty()) return;  // ERR, and anything this side does not know
  Notification n{0, symbol, {}, NowSeconds()};
  if (verb == "Q") {
    QuoteValues q = QuoteValues::FromLine(line);
    {
      std::lock_guard<std::mutex> guard(m_lock);
      // Flags are read and the quote stored under one hold of m_lock. Remove clears the live flag
      // under the same lock, so a quote cannot be marked live just after its last level-1
      // subscriber left. The cache's own lock is taken inside m_lock, never the other way round.
      m_cache.StoreQuote(q, (m_table.FeedFlags(symbol) & kLevel1) != 0);
      // A streamed quote is as good as an answer, so it also ends waits whose question has not
      // been sent.
      AnswerWaitersLocked(symbol, q, false);
    }
    n.flag = kLevel1;
    n.values = std::move(q);
  } else if (verb == "S" || verb == "N") {
    std::optional<QuoteValues> q;
    // For N, q stays empty: waiters learn that there is no quote, while an older cached one is
    // kept. Neither verb is dispatched to the sinks.
    if (verb == "S") q = QuoteValues::FromLine(line);
    std::lock_guard<std::mutex> guard(m_lock);
    // The symbol's whole book follows the answer.
    m_cache.ClearBook(symbol);
    if (q) m_cache.StoreQuote(*q, (m_table.FeedFlags(symbol) & kLevel1) != 0);
    AnswerWaitersLocked(symbol, q, true);
    return;
  } else if (verb == "T") {
    n.flag = kTimeAndSales;
    n.values = PrintValues::FromLine(line);
  } else if (verb == "D") {
    DepthValues d = DepthValues::FromLine(line);
    // StoreDepth would ignore such a side, but the subscribers would still be called with it.
    if (d.side != kFeedBid && d.side != kFeedAsk) return;
    m_cache.StoreDepth(d);
    n.flag = kLevel2;
    n.values = std::move(d);
  } else {
    return;
  }
  Dispatch(std::move(n));
}

bool QuoteService::ChannelFor(IZorQuotesNotify* sink, std::shared_ptr<NotifyChannel>* channel) {
  channel->reset();
  // Free-threaded sinks, and sinks advised outside a single-threaded
  // apartment, take their calls on whatever thread makes them.
  if (ZorCurrentApartment() != ZorApartmentKind::SingleThreaded || ZorIsFreeThreaded(sink)) return true;
  const DWORD thread = GetCurrentThreadId();
  std::vector<std::shared_ptr<NotifyChannel>> dead;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_channels.begin(); it != m_channels.end();) {
      // Tested before the thread id, because the system reuses ids and a new thread could
      // otherwise match the channel of one that ended. Dead channels move to a list that is
      // destroyed after the lock is released.
      if (!(*it)->Alive()) {
        dead.push_back(std::move(*it));
        it = m_channels.erase(it);
      } else if ((*it)->ThreadId() == thread) {
        *channel = *it;
        return true;
      } else {
        ++it;
      }
    }
  }
  *channel = NotifyChannel::Create(weak_from_this());
  if (!*channel) return false;
  // The lock was free during Create, but channels are added only by the thread they belong to, so
  // no other thread can have added one for this id.
  std::lock_guard<std::mutex> guard(m_lock);
  m_channels.push_back(*channel);
  return true;
}

HRESULT QuoteService::Advise(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags) {
  if (!sink) return E_POINTER;
  if (symbol.empty() || flags <= 0 || (flags & ~kAllFlags) != 0) return E_INVALIDARG;
  std::shared_ptr<NotifyChannel> channel;
  // Done before locking, since ChannelFor takes m_lock itself.
  if (!ChannelFor(sink, &channel)) return E_OUTOFMEMORY;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_shutdown) return E_UNEXPECTED;
  // Must be read before Add, which changes the result. If one sink holds kLevel1 and a second
  // advises kLevel1 and kLevel2, carried is kLevel1 but added is both: the book is new to the feed
  // and gets cleared, and SUB names both flags.
  int32_t carried = m_table.FeedFlags(symbol);
  int32_t added = m_table.Add(sink, symbol, flags, std::move(channel));
  // Before the login nothing is sent, as OnLogon goes through the whole table.
  if (added && m_state == csLoggedOn) {
    // Sent for every new subscriber, not only for the feed's first: the
    // feed then sends the symbol's current quote (or book) again, and the
    // newcomer gets it like everyone else.
    if ((added & kLevel2) && !(carried & kLevel2)) m_cache.ClearBook(symbol);
    SendLocked(SymbolLine("SUB", symbol).Add("flags", added));
  }
  return S_OK;
}

HRESULT QuoteService::Unadvise(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags) {
  // Unknown bits are masked off here, where Advise rejects them.
  return Remove(sink, &symbol, flags & kAllFlags);
}

HRESULT QuoteService::UnadviseAll(IZorQuotesNotify* sink) { return Remove(sink, nullptr, kAllFlags); }

// A null symbol means all symbols. The result is S_OK even when the sink had no subscription.
HRESULT QuoteService::Remove(IZorQuotesNotify* sink, const std::string* symbol, int32_t flags) {
  if (!sink) return E_POINTER;
  std::vector<IZorQuotesNotify*> released;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& change : m_table.Remove(sink, symbol, flags, released)) {
      // The change lists only flags that no sink wants any more. The quote stays cached, but from
      // now on only callers that accept one that is not live get it.
      if (change.flags & kLevel1) m_cache.SetLive(change.symbol, false);
      if (m_state == csLoggedOn) SendLocked(SymbolLine("UNSUB", change.symbol).Add("flags", change.flags));
    }
  }
  // Outside the lock: a last release may run the sink's own clean-up.
  ReleaseAll(released);
  return S_OK;
}

std::optional<QuoteValues> QuoteService::WaitSnapshot(const std::string& symbol, int32_t milliseconds) {
  if (auto live = m_cache.Quote(symbol, true)) return live;
  if (milliseconds <= 0) return m_cache.Quote(symbol);
  auto waiter = std::make_shared<Waiter>(symbol);
  if (!waiter->event) return m_cache.Quote(symbol);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // State test and joining the list share one hold of the lock. If the connection ended in
    // between, EndFeedDataLocked would miss this waiter and it would sit out its full time.
    if (m_shutdown || m_state == csNotConnected) return m_cache.Quote(symbol);
    // Before the login the question goes out with the subscriptions.
    if (m_state == csLoggedOn) {
      SendLocked(SymbolLine("SNAP", symbol));
      waiter->sent = true;
    }
    m_waiters.push_back(waiter);
  }
  // The time-out runs on the timer clock, as a timer, so that a test's
  // clock ends it in any apartment; armed only now that the question is out.
  HANDLE deadline = CreateWaitableTimer(nullptr, TRUE, nullptr);
  LARGE_INTEGER due;
  // A negative due time is relative, in units of 100 nanoseconds: 250 milliseconds give -2500000.
  due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;
  if (deadline && !SetWaitableTimer(deadline, &due, 0, nullptr, nullptr, FALSE)) {
    CloseHandle(deadline);
    deadline = nullptr;
  }
  DWORD index = 0;
  if (deadline) {
    const HANDLE handles[2] = {waiter->event, deadline};
    // With no flags the call returns when either handle is signalled, so INFINITE is bounded by
    // the timer.
    CoWaitForMultipleHandles(0, INFINITE, 2, handles, &index);
    CloseHandle(deadline);
  } else {
    CoWaitForMultipleHandles(0, static_cast<DWORD>(milliseconds), 1, &waiter->event, &index);
  }
  std::lock_guard<std::mutex> guard(m_lock);
  m_waiters.remove(waiter);
  // What counts is the flag, not which handle woke the thread: an answer that arrives just after
  // the deadline, before the lock is taken, is still returned.
  if (waiter->answered) return waiter->quote;
  return m_cache.Quote(symbol, true);
}

void QuoteService::Dispatch(Notification n) {
  SubscriptionTable::Route route;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_shutdown) return;
    route = m_table.RouteOf(n.symbol, n.flag);
  }
  // A channel gets one post however many sinks it serves; DeliverOnThread looks them up on
  // arrival.
  for (auto& channel : route.channels) channel->Post(n);
  Call(route.direct, n);
  // RouteOf added these references, which keep a sink alive through the call even if it is
  // unadvised meanwhile.
  ReleaseAll(route.direct);
}

void QuoteService::DeliverOnThread(const Notification& n, const NotifyChannel* channel) {
  std::vector<IZorQuotesNotify*> sinks;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_shutdown) return;
    // Only those still subscribed when the notification arrives here.
    sinks = m_table.SinksOn(n.symbol, n.flag, channel);
  }
  Call(sinks, n);
  ReleaseAll(sinks);
}

// Each sink gets a record of its own, freed when it returns.
void QuoteService::Call(const std::vector<IZorQuotesNotify*>& sinks, const Notification& n) {
  if (sinks.empty()) return;
  if (auto* q = std::get_if<QuoteValues>(&n.values)) {
    // Read at delivery, so a value set after the quote arrived is already included.
    double borrow = m_cache.IntradayBorrow(n.symbol);
    for (IZorQuotesNotify* sink : sinks) {
      QUOTERECORD r{};
      FillQuoteRecord(*q, borrow, &r);
      sink->OnQuoteData(&r);
      FreeRecord(r);
    }
  } else if (auto* d = std::get_if<DepthValues>(&n.values)) {
    for (IZorQuotesNotify* sink : sinks) {
      LEVEL2RECORD r{};
      FillLevel2Record(*d, n.received, &r);
      sink->OnLevel2Data(&r);
      FreeRecord(r);
    }
  } else if (auto* p = std::get_if<PrintValues>(&n.values)) {
    for (IZorQuotesNotify* sink : sinks) {
      TSRECORD r{};
      FillPrintRecord(*p, &r);
      sink->OnTSData(&r);
      FreeRecord(r);
    }
  }
}

}  // namespace zorquotes
