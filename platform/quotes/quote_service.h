// The working part of the quote server, behind its COM face: the feed
// connection and its states, the subscriptions, the cache and the
// snapshot waits. Made with std::make_shared; any thread may call it.
// Connection events go out through the events point on the connection's
// thread (OnClose of a Disconnect call on the caller's thread); notifications reach a sink on
// the single-threaded-apartment thread that advised it, or on the
// connection's thread for free-threaded sinks and sinks advised outside such
// an apartment. No lock is held while an event or a sink runs.
#pragma once
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "events_point.h"
#include "feed_connection.h"
#include "idl/zorquotes.h"
#include "notify_channel.h"
#include "quote_cache.h"
#include "subscription_table.h"

namespace zorquotes {

class QuoteService : public NotifyTarget, public std::enable_shared_from_this<QuoteService> {
 public:
  // The events point belongs to the owning object and outlives Shutdown.
  explicit QuoteService(EventsPoint* events) : m_events(events) {}
  ~QuoteService();
  QuoteService(const QuoteService&) = delete;
  QuoteService& operator=(const QuoteService&) = delete;

  // Used by the next Connect.
  void SetRemoteAddress(std::string address);
  std::string RemoteAddress() const;
  void SetUserName(std::string user);
  void SetPasswordDigest(std::string digest);

  // Starts connecting unless a connection is being made or stands.
  void Connect();
  void Disconnect();
  enumConnectionState State() const;

  HRESULT Advise(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags);
  HRESULT Unadvise(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags);
  HRESULT UnadviseAll(IZorQuotesNotify* sink);

  std::optional<QuoteValues> Snapshot(const std::string& symbol) const { return m_cache.Quote(symbol); }
  // A live quote at once; otherwise asks the feed and waits up to
  // milliseconds for its answer (pumping a single-threaded apartment).
  std::optional<QuoteValues> WaitSnapshot(const std::string& symbol, int32_t milliseconds);
  QuoteCache& Cache() { return m_cache; }

  // Final release: no more events, every subscription released, the
  // connection closed and its thread ended.
  void Shutdown();

  void DeliverOnThread(const Notification& n, const NotifyChannel* channel) override;

 private:
  struct Attempt;
  struct Waiter;

  void OnConnected(Attempt* attempt);
  void OnConnectFailed(Attempt* attempt, int32_t error);
  void OnLine(Attempt* attempt, const FeedLine& line);
  void OnClosed(Attempt* attempt, int32_t error);
  void OnLogon(Attempt* attempt);
  void OnSnapshotAnswer(const FeedLine& line);

  // Under m_lock.
  bool IsCurrent(const Attempt* attempt) const { return m_current.get() == attempt; }
  void SendLocked(const FeedLine& line);
  void AnswerWaitersLocked(const std::string& symbol, const std::optional<QuoteValues>& quote, bool sentOnly);
  void EndFeedDataLocked();
  EventsPoint* EventsLocked() const { return m_shutdown ? nullptr : m_events; }

  // The channel the sink's notifications take from the calling thread (null:
  // none, they are called on the connection's thread); false when the
  // thread's channel cannot be made.
  bool ChannelFor(IZorQuotesNotify* sink, std::shared_ptr<NotifyChannel>* channel);
  HRESULT Remove(IZorQuotesNotify* sink, const std::string* symbol, int32_t flags);
  void Dispatch(Notification n);
  void Call(const std::vector<IZorQuotesNotify*>& sinks, const Notification& n);
  // Ends the attempt's thread: joins it, or leaves that for later when
  // called on that very thread.
  void Finish(std::shared_ptr<Attempt> attempt);
  void JoinRetired();

  EventsPoint* const m_events;
  QuoteCache m_cache;

  mutable std::mutex m_lock;  // everything below
  bool m_shutdown = false;
  std::string m_address, m_user, m_digest;
  enumConnectionState m_state = csNotConnected;
  std::shared_ptr<Attempt> m_current;
  std::vector<std::shared_ptr<Attempt>> m_retired;  // stopped, not yet joined
  SubscriptionTable m_table;
  std::list<std::shared_ptr<Waiter>> m_waiters;
  std::vector<std::shared_ptr<NotifyChannel>> m_channels;
};

}  // namespace zorquotes
