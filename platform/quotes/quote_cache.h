// The last quote and the level-2 book of each symbol the feed has told us
// about, and the intraday borrow values set by the order client. A quote is
// live while its symbol has a level-1 subscription on the feed, which keeps
// it current. Internally locked; any thread.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "feed_values.h"

namespace zorquotes {

class QuoteCache {
 public:
  void StoreQuote(const QuoteValues& quote, bool live);
  // The quote of the symbol; when liveOnly, only a live one.
  std::optional<QuoteValues> Quote(const std::string& symbol, bool liveOnly = false) const;
  void SetLive(const std::string& symbol, bool live);

  void StoreDepth(const DepthValues& depth);
  void ClearBook(const std::string& symbol);
  // The size at that price and side (kFeedBid, kFeedAsk); 0 when none.
  int32_t DepthSize(const std::string& symbol, double price, int32_t side) const;

  // Kept across connections: they come from the order server, not the feed.
  void SetIntradayBorrow(const std::string& symbol, double value);
  double IntradayBorrow(const std::string& symbol) const;

  // What the feed said goes stale with its connection.
  void ClearFeedData();

 private:
  struct Entry {
    QuoteValues quote;
    bool live = false;
  };
  struct Book {
    std::map<double, int32_t> bid, ask;
  };

  mutable std::mutex m_lock;
  std::map<std::string, Entry> m_quotes;
  std::map<std::string, Book> m_books;
  std::map<std::string, double> m_borrow;
};

}  // namespace zorquotes
