/*
 * Records which sinks want which flags of a symbol and works out what the feed has to be told. The
 * feed's flags for a symbol are the union over its sinks. The table holds one reference per pair
 * of symbol and sink: Add takes it, and Remove and TakeAll pass it to the caller for release.
 * There is no lock here, so callers must serialise their calls.
 */
#include "subscription_table.h"

#include <algorithm>

namespace zorquotes {

int32_t SubscriptionTable::Union(const Sinks& sinks) {
  int32_t flags = 0;
  for (auto& [sink, entry] : sinks) flags |= entry.flags;
  return flags;
}

// Returns the flags new to this sink, whatever others hold: with 1 held and 3 asked for, 3 & ~1
// gives 2. The new channel also replaces the one used for earlier flags.
int32_t SubscriptionTable::Add(IZorQuotesNotify* sink, const std::string& symbol, int32_t flags,
                               std::shared_ptr<NotifyChannel> channel) {
  auto [it, added] = m_symbols[symbol].try_emplace(sink);
  if (added) sink->AddRef();
  int32_t before = it->second.flags;
  it->second.flags |= flags;
  it->second.channel = std::move(channel);
  return flags & ~before;
}

std::vector<SubscriptionTable::FeedChange> SubscriptionTable::Remove(IZorQuotesNotify* sink,
                                                                     const std::string* symbol, int32_t flags,
                                                                     std::vector<IZorQuotesNotify*>& released) {
  std::vector<FeedChange> changes;
  auto removeFrom = [&](std::map<std::string, Sinks>::iterator s) {
    auto it = s->second.find(sink);
    if (it == s->second.end()) return std::next(s);
    int32_t before = Union(s->second);
    it->second.flags &= ~flags;
    if (it->second.flags == 0) {
      s->second.erase(it);
      // Only handed over, since Release may run foreign code and the caller holds a lock.
      released.push_back(sink);
    }
    // With sinks at 3 and 1, removing 3 from the first takes the union from 3 to 1, so gone is 2.
    int32_t gone = before & ~Union(s->second);
    if (gone) changes.push_back({s->first, gone});
    // Erased only after its name was copied into changes; the iterator returned keeps the loop
    // over all symbols valid.
    return s->second.empty() ? m_symbols.erase(s) : std::next(s);
  };
  if (symbol) {
    auto s = m_symbols.find(*symbol);
    if (s != m_symbols.end()) removeFrom(s);
  } else {
    for (auto s = m_symbols.begin(); s != m_symbols.end();) s = removeFrom(s);
  }
  return changes;
}

std::vector<IZorQuotesNotify*> SubscriptionTable::TakeAll() {
  std::vector<IZorQuotesNotify*> sinks;
  for (auto& [symbol, entries] : m_symbols)
    for (auto& [sink, entry] : entries) sinks.push_back(sink);
  m_symbols.clear();
  return sinks;
}

int32_t SubscriptionTable::FeedFlags(const std::string& symbol) const {
  auto s = m_symbols.find(symbol);
  return s == m_symbols.end() ? 0 : Union(s->second);
}

std::vector<SubscriptionTable::FeedChange> SubscriptionTable::AllFeedFlags() const {
  std::vector<FeedChange> all;
  for (auto& [symbol, sinks] : m_symbols) all.push_back({symbol, Union(sinks)});
  return all;
}

SubscriptionTable::Route SubscriptionTable::RouteOf(const std::string& symbol, int32_t flag) const {
  Route route;
  auto s = m_symbols.find(symbol);
  if (s == m_symbols.end()) return route;
  for (auto& [sink, entry] : s->second) {
    if ((entry.flags & flag) == 0) continue;
    if (!entry.channel) {
      sink->AddRef();
      route.direct.push_back(sink);
    } else if (std::find(route.channels.begin(), route.channels.end(), entry.channel) == route.channels.end()) {
      route.channels.push_back(entry.channel);
    }
  }
  return route;
}

std::vector<IZorQuotesNotify*> SubscriptionTable::SinksOn(const std::string& symbol, int32_t flag,
                                                          const NotifyChannel* channel) const {
  std::vector<IZorQuotesNotify*> sinks;
  auto s = m_symbols.find(symbol);
  if (s == m_symbols.end()) return sinks;
  for (auto& [sink, entry] : s->second) {
    // Channels are compared by identity, so a sink that has since moved to another channel is
    // skipped.
    if ((entry.flags & flag) == 0 || entry.channel.get() != channel) continue;
    sink->AddRef();
    sinks.push_back(sink);
  }
  return sinks;
}

}  // namespace zorquotes
