// Who is subscribed to what: per symbol, each sink's flags and the channel
// its notifications travel on (none: called on the quote server's thread).
// Holds one reference per sink and symbol. Not locked: its owner guards it,
// and releases the references it hands back only after letting go of its
// lock.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "idl/zorquotes.h"
#include "notify_channel.h"

namespace zorquotes {

class SubscriptionTable {
 public:
  // Where a notification goes: sinks called on the quote server's thread
  // (each with a reference added for the caller) and the distinct channels
  // of the others.
  struct Route {
    std::vector<IZorQuotesNotify*> direct;
    std::vector<std::shared_ptr<NotifyChannel>> channels;
  };
  struct FeedChange {
    std::string symbol;
    int32_t flags;
  };

  SubscriptionTable() = default;
  SubscriptionTable(const SubscriptionTable&) = delete;
  SubscriptionTable& operator=(const SubscriptionTable&) = delete;
  // The references still held go to the caller through TakeAll first.
  ~SubscriptionTable() = default;

  // Adds flags to the sink's subscription of the symbol (AddRef on a new
  // one); the channel of the latest call wins. Answers the flags that are
  // new for this sink.
  int32_t Add(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags, std::shared_ptr<NotifyChannel> channel);
  // Removes flags of one symbol, or every subscription of the sink when
  // symbol is null. Answers the flags the feed no longer needs per symbol;
  // references to release go to released.
  std::vector<FeedChange> Remove(IZorQuotesNotify* sink, const std::string* symbol, int32_t flags,
                                 std::vector<IZorQuotesNotify*>& released);
  std::vector<IZorQuotesNotify*> TakeAll();

  int32_t FeedFlags(const std::string& symbol) const;
  std::vector<FeedChange> AllFeedFlags() const;
  Route RouteOf(const std::string& symbol, int32_t flag) const;
  // The sinks of the symbol and flag that the channel serves, each with a
  // reference added for the caller.
  std::vector<IZorQuotesNotify*> SinksOn(const std::string& symbol, int32_t flag, const NotifyChannel* channel) const;

 private:
  struct Entry {
    int32_t flags = 0;
    std::shared_ptr<NotifyChannel> channel;
  };
  using Sinks = std::map<IZorQuotesNotify*, Entry>;
  static int32_t Union(const Sinks& sinks);

  std::map<std::string, Sinks> m_symbols;
};

}  // namespace zorquotes
