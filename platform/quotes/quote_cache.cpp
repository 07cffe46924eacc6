/*
 * Keeps quotes, books and borrow values in three maps under one mutex. Methods lock it for their
 * whole body and hand out copies, so no reference into a map outlives the lock. The mutex is not
 * recursive, so a method here must not call another that locks. StoreDepth changes one price level
 * at a time, so ClearBook has to come before a book that is sent afresh.
 */
#include "quote_cache.h"

#include <algorithm>
#include <cmath>

namespace zorquotes {

void QuoteCache::StoreQuote(const QuoteValues& quote, bool live) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Replaces the whole entry, the live flag included.
  m_quotes[quote.symbol] = Entry{quote, live};
}

std::optional<QuoteValues> QuoteCache::Quote(const std::string& symbol, bool liveOnly) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_quotes.find(symbol);
  if (it == m_quotes.end() || (liveOnly && !it->second.live)) return std::nullopt;
  return it->second.quote;
}

void QuoteCache::SetLive(const std::string& symbol, bool live) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_quotes.find(symbol);
  // An unknown symbol gets no entry, so a later Quote still finds nothing.
  if (it != m_quotes.end()) it->second.live = live;
}

void QuoteCache::StoreDepth(const DepthValues& depth) {
  // A NaN key would break the ordering the map relies on.
  if ((depth.side != kFeedBid && depth.side != kFeedAsk) || !std::isfinite(depth.price)) return;
  std::lock_guard<std::mutex> guard(m_lock);
  Book& book = m_books[depth.symbol];
  auto& side = depth.side == kFeedBid ? book.bid : book.ask;
  // The size replaces the level's old one and is not added to it; zero or less removes the level.
  if (depth.size <= 0)
    side.erase(depth.price);
  else
    side[depth.price] = depth.size;
}

void QuoteCache::ClearBook(const std::string& symbol) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_books.erase(symbol);
}

int32_t QuoteCache::DepthSize(const std::string& symbol, double price, int32_t side) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_books.find(symbol);
  if (it == m_books.end() || !std::isfinite(price) || (side != kFeedBid && side != kFeedAsk)) return 0;
  const auto& levels = side == kFeedBid ? it->second.bid : it->second.ask;
  // A price the caller computed may differ from the feed's text in the last
  // bits; a level within a billionth of the price is that level.
  double tolerance = 1e-9 * std::max(1.0, std::fabs(price));
  // For 250.0 the tolerance is 2.5e-7, so levels from 249.99999975 to 250.00000025 match, the
  // lowest one first. Below 1.0 the tolerance stays at 1e-9.
  auto level = levels.lower_bound(price - tolerance);
  return level != levels.end() && level->first <= price + tolerance ? level->second : 0;
}

void QuoteCache::SetIntradayBorrow(const std::string& symbol, double value) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_borrow[symbol] = value;
}

double QuoteCache::IntradayBorrow(const std::string& symbol) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_borrow.find(symbol);
  // 0.0 means either never set or set to zero.
  return it == m_borrow.end() ? 0.0 : it->second;
}

void QuoteCache::ClearFeedData() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_quotes.clear();
  m_books.clear();
}

}  // namespace zorquotes
